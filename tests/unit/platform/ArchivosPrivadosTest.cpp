// Files the programs create show up under their final name already 0600: a watcher of the folder
// sees no change of mode on that name, even with an umask that lets every bit through.
#include "ApoyoPlataforma.h"
#include "EntornoPrueba.h"
#include "common/ArchivoTarea.h"
#include "platform/Bitacora.h"
#include "platform/Registro.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TEscritor {
    const char* psNombre;
    std::function<QString()> pArchivo;
    std::function<bool(const QString&)> pEscribir;
};

void PrintTo(const TEscritor& rEscritor, std::ostream* fSalida) {
    *fSalida << rEscritor.psNombre;
}

// The names in the folder whose mode changed while they had that name.
QStringList Cambios_De_Modo(const QString& rsCarpeta, const std::function<void()>& rAccion) {
    const int vigia = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(vigia, 0);
    EXPECT_GE(inotify_add_watch(vigia, QFile::encodeName(rsCarpeta).constData(), IN_ATTRIB), 0);
    rAccion();
    QStringList nombres;
    alignas(inotify_event) char eventos[16384];
    for (ssize_t leidos; (leidos = read(vigia, eventos, sizeof eventos)) > 0;) {
        for (char* p = eventos; p < eventos + leidos;) {
            const auto* evento = reinterpret_cast<const inotify_event*>(p);
            if (evento->len > 0)
                nombres << QFile::decodeName(evento->name);
            p += sizeof(inotify_event) + evento->len;
        }
    }
    close(vigia);
    return nombres;
}

class ArchivosPrivados : public ::testing::TestWithParam<TEscritor> {
protected:
    void SetUp() override { pMascaraAnterior = umask(0); }
    void TearDown() override { umask(pMascaraAnterior); }
    mode_t pMascaraAnterior = 0;
};

} // namespace

TEST_P(ArchivosPrivados, ElArchivoNuevoYaEs0600AlTomarSuNombre) {
    const QString archivo = GetParam().pArchivo();
    const QString carpeta = QFileInfo(archivo).absolutePath();
    // A folder that was there before, as ~/.config/autostart usually is.
    ASSERT_TRUE(QDir().mkpath(carpeta));
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);

    const QStringList cambios = Cambios_De_Modo(carpeta, [&] { ASSERT_TRUE(GetParam().pEscribir(archivo)); });

    EXPECT_EQ(Modo(archivo), 0600);
    EXPECT_FALSE(cambios.contains(QFileInfo(archivo).fileName())) << "the mode was set after the rename";
}

TEST_P(ArchivosPrivados, UnArchivoConOtroModoQuedaEn0600) {
    const QString archivo = GetParam().pArchivo();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(archivo).absolutePath()));
    ASSERT_TRUE(GetParam().pEscribir(archivo));
    QFile::setPermissions(archivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    ASSERT_TRUE(GetParam().pEscribir(archivo));
    EXPECT_EQ(Modo(archivo), 0600);
}

INSTANTIATE_TEST_SUITE_P(
    Escritores, ArchivosPrivados,
    ::testing::Values(TEscritor{"Bitacora", [] { return Carpeta_De_Prueba() + "/datos/" + ArchivoBitacora; },
                                [](const QString& rsArchivo) { return Add_To_Log(rsArchivo, "Error 206 - algo"); }},
                      TEscritor{"Autostart", [] { return TRegistro::Archivo_Autostart(); },
                                [](const QString&) {
                                    return TRegistro().Grabar(HKEY_CURRENT_USER, LlaveRun, ValorRun,
                                                              "\"/usr/bin/organizer\" silent");
                                }},
                      TEscritor{"Ajustes", [] { return TRegistro::Archivo_Usuario(); },
                                [](const QString&) {
                                    return TRegistro().Grabar(HKEY_CURRENT_USER, LlavePrograma, "Font", "Sans");
                                }},
                      TEscritor{"ArchivoTarea", [] { return Carpeta_De_Prueba() + "/tareas/data1.od"; },
                                [](const QString& rsArchivo) {
                                    Grabar_Lineas_Archivo_Tarea(rsArchivo, {QStringLiteral("TaskName1=Tarea")});
                                    return true;
                                }}),
    [](const ::testing::TestParamInfo<TEscritor>& rInfo) { return std::string(rInfo.param.psNombre); });
