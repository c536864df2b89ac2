#include "platform/Bitacora.h"

#include "ApoyoPlataforma.h"
#include "EntornoPrueba.h"
#include "common/FechaOle.h"
#include "common/Reloj.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString Archivo() {
    return Carpeta_De_Prueba() + "/" + ArchivoBitacora;
}

QStringList Lineas() {
    QFile archivo(Archivo());
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    QStringList lineas = QString::fromUtf8(archivo.readAll()).split('\n');
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

void Llenar(int riLineas) {
    QFile archivo(Archivo());
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    for (int i = 1; i <= riLineas; ++i)
        archivo.write("linea " + QByteArray::number(i) + "\n");
}

class Bitacora : public ::testing::Test {
protected:
    void SetUp() override { Reloj::Fijar(FechaOle::Desde(2031, 3, 4, 17, 5, 9)); }
    void TearDown() override { Reloj::Restablecer(); }
};

TEST_F(Bitacora, CadaLineaLlevaLaHoraDelRelojYElTexto) {
    ASSERT_TRUE(Add_To_Log(Archivo(), "Error 206 - algo"));
    ASSERT_TRUE(Add_To_Log(Archivo(), "Error 214 - otro"));
    const QString marca = Marca_De_Tiempo_Bitacora(Reloj::Ahora());
    EXPECT_EQ(Lineas(), (QStringList{marca + " - Error 206 - algo", marca + " - Error 214 - otro"}));
    EXPECT_TRUE(marca.contains("17:05:09")) << qPrintable(marca);
    EXPECT_FALSE(marca.contains("UTC")) << "the time zone is not part of the long time";
    EXPECT_EQ(Modo(Archivo()), 0600);
}

TEST_F(Bitacora, NuncaPasaDeCientoUnaLineas) {
    struct Caso {
        int antes;
        int despues;
    };
    for (Caso caso : {Caso{100, 101}, Caso{101, 1}, Caso{0, 1}}) {
        Llenar(caso.antes);
        ASSERT_TRUE(Add_To_Log(Archivo(), "nueva"));
        const QStringList lineas = Lineas();
        EXPECT_EQ(lineas.size(), caso.despues) << caso.antes;
        EXPECT_TRUE(lineas.last().endsWith(" - nueva"));
    }
}

TEST_F(Bitacora, UnFalloNoSeMuestraSoloSeDevuelve) {
    EXPECT_FALSE(Add_To_Log(Carpeta_De_Prueba() + "/no-existe/" + ArchivoBitacora, "x"));
}

} // namespace
