// Files the programs create show up under their final name already 0600: a watcher of the folder
// sees no change of mode on that name, even with an umask that lets every bit through.
#include "ApoyoPlataforma.h"
#include "DiscoLleno.h"
#include "EntornoPrueba.h"
#include "common/ArchivoTarea.h"
#include "platform/Avisos.h"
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

// One writer under test: its name, the path of the file it writes and the call that writes it,
// which returns false on failure.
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
    // Non-blocking, so the read loop below ends once the queued events are drained instead of
    // waiting for more.
    const int vigia = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(vigia, 0);
    // IN_ATTRIB on the folder reports each entry inside it whose mode changes, with the entry's
    // current name.
    EXPECT_GE(inotify_add_watch(vigia, QFile::encodeName(rsCarpeta).constData(), IN_ATTRIB), 0);
    rAccion();
    QStringList nombres;
    alignas(inotify_event) char eventos[16384];
    // Events are read only after the action has finished; the kernel has queued them meanwhile.
    for (ssize_t leidos; (leidos = read(vigia, eventos, sizeof eventos)) > 0;) {
        // Each record is an inotify_event header followed by len bytes of name, so the next one
        // starts at sizeof(inotify_event) + len.
        for (char* p = eventos; p < eventos + leidos;) {
            const auto* evento = reinterpret_cast<const inotify_event*>(p);
            // len 0 is an event on the folder itself, which has no name to record.
            if (evento->len > 0)
                nombres << QFile::decodeName(evento->name);
            p += sizeof(inotify_event) + evento->len;
        }
    }
    close(vigia);
    return nombres;
}

class PrivateFiles : public ::testing::TestWithParam<TEscritor> {
protected:
    // With umask 0 a file created with 0644 would keep it, so only a writer that sets 0600 itself
    // passes. TearDown restores the mask.
    void SetUp() override { pMascaraAnterior = umask(0); }
    void TearDown() override { umask(pMascaraAnterior); }
    mode_t pMascaraAnterior = 0;
};

} // namespace

TEST_P(PrivateFiles, TheNewFileIsAlready0600WhenItTakesItsName) {
    const QString archivo = GetParam().pArchivo();
    const QString carpeta = QFileInfo(archivo).absolutePath();
    // A folder that was there before, as ~/.config/autostart usually is.
    ASSERT_TRUE(QDir().mkpath(carpeta));
    // The folder is 0755 before the write.
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);

    // ASSERT_TRUE inside the lambda only returns from the lambda, so events are still read and the
    // descriptor closed when the write fails.
    const QStringList cambios = Cambios_De_Modo(carpeta, [&] { ASSERT_TRUE(GetParam().pEscribir(archivo)); });

    EXPECT_EQ(Modo(archivo), 0600);
    EXPECT_FALSE(cambios.contains(QFileInfo(archivo).fileName())) << "the mode was set after the rename";
}

TEST_P(PrivateFiles, AFileWithAnotherModeEndsUp0600) {
    const QString archivo = GetParam().pArchivo();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(archivo).absolutePath()));
    ASSERT_TRUE(GetParam().pEscribir(archivo));
    // The file is made 0644 before the second write, which must bring it back to 0600.
    QFile::setPermissions(archivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    ASSERT_TRUE(GetParam().pEscribir(archivo));
    EXPECT_EQ(Modo(archivo), 0600);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, PrivateFiles,
    ::testing::Values(TEscritor{"Log", [] { return Carpeta_De_Prueba() + "/datos/" + ArchivoBitacora; },
                                [](const QString& rsArchivo) { return Add_To_Log(rsArchivo, "Error 206 - algo"); }},
                      TEscritor{"Autostart", [] { return TRegistro::Archivo_Autostart(); },
                                [](const QString&) {
                                    return TRegistro().Grabar(HKEY_CURRENT_USER, LlaveRun, ValorRun,
                                                              "\"/usr/bin/organizer\" silent");
                                }},
                      TEscritor{"Settings", [] { return TRegistro::Archivo_Usuario(); },
                                [](const QString&) {
                                    return TRegistro().Grabar(HKEY_CURRENT_USER, LlavePrograma, "Font", "Sans");
                                }},
                      TEscritor{"TaskFile", [] { return Carpeta_De_Prueba() + "/tareas/data1.od"; },
                                [](const QString& rsArchivo) {
                                    // This writer reports failure by throwing EArchivoTarea, not
                                    // by a return value, so reaching this line means it wrote.
                                    Grabar_Lineas_Archivo_Tarea(rsArchivo, {QStringLiteral("TaskName1=Tarea")});
                                    return true;
                                }}),
    [](const ::testing::TestParamInfo<TEscritor>& rInfo) { return std::string(rInfo.param.psNombre); });

namespace {

// A writer that replaces its file with one text; false when it could not.
struct TEscritorTexto {
    const char* psNombre;
    std::function<QString()> pArchivo;
    std::function<bool(const QString& rsArchivo, const QString& rsTexto)> pEscribir;
};

void PrintTo(const TEscritorTexto& rEscritor, std::ostream* fSalida) {
    *fSalida << rEscritor.psNombre;
}

class FullDisk : public ::testing::TestWithParam<TEscritorTexto> {};

} // namespace

// On a full disk the write fails and says so, the file keeps every byte it had and no temporary
// is left beside it.
TEST_P(FullDisk, TheFileStaysWholeAndTheFailureIsReturned) {
    const QString archivo = GetParam().pArchivo();
    const QString carpeta = QFileInfo(archivo).absolutePath();
    // A small disk mounted on the file's folder. The test is skipped, with the reason, where it
    // cannot be mounted.
    TDiscoPequeno disco(carpeta);
    if (!disco.Montado())
        GTEST_SKIP() << disco.Motivo();
    QStringList avisos;
    // Captures the lines the code sends to Fijar_Destino_Avisos, so the log writer's own error
    // report can be checked.
    Fijar_Destino_Avisos([&](const QString& rsLinea) { avisos << rsLinea; });

    // 2000 'a' characters are written and their bytes kept while there is still space.
    ASSERT_TRUE(GetParam().pEscribir(archivo, QString(2000, QLatin1Char('a'))));
    QFile antes(archivo);
    ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
    const QByteArray bytes = antes.readAll();
    antes.close();
    disco.Llenar();

    // 3000 'b' characters need more space than is left after Llenar, so this write must fail.
    EXPECT_FALSE(GetParam().pEscribir(archivo, QString(3000, QLatin1Char('b'))));
    QFile despues(archivo);
    ASSERT_TRUE(despues.open(QIODevice::ReadOnly));
    EXPECT_EQ(despues.readAll(), bytes);
    // The folder may hold only the file and Llenar's "relleno"; hidden files are listed too, so a
    // leftover dot-temporary would show.
    QStringList esperados{QFileInfo(archivo).fileName(), QStringLiteral("relleno")};
    esperados.sort();
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name), esperados) << "a temporary was left";
    // The destination is cleared before the ASSERT below, which could leave the test early while
    // the callback still refers to the local list.
    Fijar_Destino_Avisos({});
    // Only the log writer is expected to report exactly one line, carrying the system's error
    // text.
    if (QByteArray(GetParam().psNombre) == "Log") {
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos[0].contains(QLatin1String("No space left on device"))) << qPrintable(avisos[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, FullDisk,
    ::testing::Values(
        TEscritorTexto{"Log", [] { return Carpeta_De_Prueba() + "/datos/" + ArchivoBitacora; },
                       [](const QString& rsArchivo, const QString& rsTexto) { return Add_To_Log(rsArchivo, rsTexto); }},
        TEscritorTexto{"Autostart", [] { return TRegistro::Archivo_Autostart(); },
                       [](const QString&, const QString& rsTexto) {
                           return TRegistro().Grabar(HKEY_CURRENT_USER, LlaveRun, ValorRun,
                                                     "\"/usr/bin/" + rsTexto + "\" silent");
                       }},
        TEscritorTexto{"TaskFile", [] { return Carpeta_De_Prueba() + "/tareas/data1.od"; },
                       [](const QString& rsArchivo, const QString& rsTexto) {
                           // Turns the task file writer's exception into false after checking that
                           // its message ends with the disk-full error.
                           try {
                               Grabar_Lineas_Archivo_Tarea(rsArchivo, {"TaskName1=" + rsTexto});
                               return true;
                           } catch (const EArchivoTarea& e) {
                               EXPECT_TRUE(e.Texto().endsWith(": No space left on device")) << e.what();
                               return false;
                           }
                       }},
        TEscritorTexto{"PrivateFile", [] { return Carpeta_De_Prueba() + "/sonidos/s1.mp3"; },
                       [](const QString& rsArchivo, const QString& rsTexto) {
                           QString error;
                           const bool escrito = Grabar_Archivo_Privado(rsArchivo, rsTexto.toUtf8(), &error);
                           // The error text must be empty after a successful write and exactly the
                           // system's disk-full text after a failed one.
                           EXPECT_EQ(error, escrito ? QString() : QStringLiteral("No space left on device"));
                           return escrito;
                       }}),
    [](const ::testing::TestParamInfo<TEscritorTexto>& rInfo) { return std::string(rInfo.param.psNombre); });
