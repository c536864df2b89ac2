#include "platform/linux/ExecEscritorio.h"

#include <gtest/gtest.h>

namespace {

struct CasoExec {
    const char* nombre;
    QStringList argumentos;
    QString exec; // as written in the file
};

void PrintTo(const CasoExec& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

class ExecEscritorio : public ::testing::TestWithParam<CasoExec> {};

TEST_P(ExecEscritorio, SeEscribeComoDiceElFormatoYSeLeeIgual) {
    const CasoExec& caso = GetParam();
    EXPECT_EQ(Codificar_Exec(caso.argumentos), caso.exec);
    EXPECT_EQ(Decodificar_Exec(caso.exec), caso.argumentos);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ExecEscritorio,
    ::testing::Values(
        CasoExec{"sencillo", {"/usr/bin/Organizer", "silent"}, "/usr/bin/Organizer silent"},
        CasoExec{"blancos", {"/opt/Nerla Organizer/Organizer", "silent"}, "\"/opt/Nerla Organizer/Organizer\" silent"},
        CasoExec{"comillas", {"/a\"b/x"}, "\"/a\\\\\"b/x\""},
        CasoExec{"dolar_y_acento_grave", {"/a$HOME`id`"}, "\"/a\\\\$HOME\\\\`id\\\\`\""},
        // A literal backslash inside quotes takes four in the file.
        CasoExec{"barra_invertida", {"/a\\b"}, "\"/a\\\\\\\\b\""}, CasoExec{"porcentaje", {"/100%/x%f"}, "/100%%/x%%f"},
        CasoExec{"porcentaje_citado", {"/a b/50%"}, "\"/a b/50%%\""}, CasoExec{"vacio", {"x", ""}, "x \"\""},
        CasoExec{"salto_de_linea", {"/a\nb"}, "\"/a\\nb\""}),
    [](const auto& rFila) { return std::string(rFila.param.nombre); });

TEST(ExecEscritorioLectura, AceptaLoQueOtrosEscribenYRechazaComillasSinCerrar) {
    EXPECT_EQ(Decodificar_Exec("'/a b/x' silent"), (QStringList{"/a b/x", "silent"}));
    EXPECT_EQ(Decodificar_Exec("/a\\\\ b   silent"), (QStringList{"/a b", "silent"}));
    // \s is a space of the file format: outside quotes it still separates arguments.
    EXPECT_EQ(Decodificar_Exec("/a\\sb"), (QStringList{"/a", "b"}));
    EXPECT_EQ(Decodificar_Exec("\"/a\\sb\""), (QStringList{"/a b"}));
    EXPECT_EQ(Decodificar_Exec("\"/a b silent"), std::nullopt);
    EXPECT_EQ(Decodificar_Exec("'/a b silent"), std::nullopt);
}

TEST(LineaRun, SeParteYSeUneSinPerderComillasDelCamino) {
    struct Caso {
        QString linea;
        QStringList argumentos;
    };
    const Caso casos[] = {
        {"\"/opt/Nerla Organizer/Organizer\" silent", {"/opt/Nerla Organizer/Organizer", "silent"}},
        {"\"/a\"b\" c/x\" silent", {"/a\"b\" c/x", "silent"}},
        {"\"/a/x\"", {"/a/x"}},
        {"\"/sin/cierre", {"/sin/cierre"}},
        {"/usr/bin/x silent", {"/usr/bin/x", "silent"}},
        {"", {}},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(Partir_Linea_Run(caso.linea), caso.argumentos) << qPrintable(caso.linea);
        if (caso.linea.startsWith('"') && caso.linea.count('"') > 1) {
            EXPECT_EQ(Unir_Linea_Run(caso.argumentos), caso.linea);
        }
    }
}

} // namespace
