/*
 * Tests TRegistro, which stores root, key and name values in files. User values go in a settings
 * file under the user config folder, and machine values are read only from a file under the system
 * config folders. The LlaveRun value named Nombre is kept as an autostart desktop entry. For the
 * program key, Leer gives the default while the settings file is missing, and "" once the file
 * exists without the name. The tests cover file places and modes, exact round trips, rejected
 * roots and writes, reading another process's change, and launching the entry through gio. They
 * also cover FIFOs, devices and oversized files, which read as the default with one warning.
 */
#include "platform/Registro.h"

#include "ApoyoPlataforma.h"
#include "EntornoPrueba.h"
#include "platform/Avisos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>

namespace {

// The value name under LlaveRun that Grabar and Leer map to the autostart entry; other names under
// that key stay out of it.
const QString Nombre = QString::fromLatin1(ValorRun);

// Creates the parent folders first; a failed open ends only this helper through ASSERT.
void Escribir(const QString& rsArchivo, const QByteArray& rContenido) {
    QDir().mkpath(QFileInfo(rsArchivo).absolutePath());
    QFile archivo(rsArchivo);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(rContenido);
}

// The tests expect the user config folder to resolve here.
QString Carpeta_Config() {
    return Carpeta_De_Prueba() + "/config";
}

// Archivo_Sistema reports the machine file only once it exists, and is empty before that.
TEST(SettingsStore, TheFilesAreWhereTheDocumentationSays) {
    EXPECT_EQ(TRegistro::Archivo_Usuario(), Carpeta_Config() + "/Nerla Organizer/Nerla Organizer.conf");
    EXPECT_EQ(TRegistro::Archivo_Autostart(), Carpeta_Config() + "/autostart/nerla-organizer.desktop");
    EXPECT_EQ(TRegistro::Archivo_Sistema(), QString());
    Escribir(Carpeta_De_Prueba() + "/xdg-config-dirs/Nerla Organizer/Nerla Organizer.conf", "[General]\n");
    EXPECT_EQ(TRegistro::Archivo_Sistema(),
              Carpeta_De_Prueba() + "/xdg-config-dirs/Nerla Organizer/Nerla Organizer.conf");
}

TEST(SettingsStore, TheUserValuesAreStoredAsTextForTheUserOnly) {
    TRegistro registro;
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlavePrograma, "Font", "defecto"), "defecto") << "no key yet";

    // Each value holds something the INI format would otherwise escape, split or read as another
    // type: a comma, the @Variant prefix, outer spaces, non-ASCII letters, "=", ";" and "#", and
    // the empty string. Each must read back unchanged.
    const QStringList valores = {"Segoe UI", "Foo, Bar", "@Variant(x)", "  espacios ", "ñandú", "a=b;c#d", ""};
    for (const QString& valor : valores) {
        ASSERT_TRUE(registro.Grabar(HKEY_CURRENT_USER, LlavePrograma, "Font", valor));
        EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlavePrograma, "Font", "defecto"), valor);
    }
    // Any key number but 2 is the program key.
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, 7, "Font", "defecto"), "");
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlavePrograma, "NoExiste", "defecto"), "") << "key exists";

    ASSERT_TRUE(registro.Borrar(HKEY_CURRENT_USER, LlavePrograma, "Font"));
    // After Borrar the file still exists, so the name reads as "" rather than the default.
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlavePrograma, "Font", "defecto"), "");

    // The settings file is owner read-write only, and its folder is owner-only.
    EXPECT_EQ(Modo(TRegistro::Archivo_Usuario()), 0600);
    EXPECT_EQ(Modo(QFileInfo(TRegistro::Archivo_Usuario()).absolutePath()), 0700);
}

// Unquoted, "a, b" is read by QSettings as a list, not text, so Leer gives the default. Language=1
// reads as the string "1".
TEST(SettingsStore, AValueThatIsNotTextGivesTheDefault) {
    Escribir(TRegistro::Archivo_Usuario(), "[General]\nFont=a, b\nLanguage=1\n");
    TRegistro registro;
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlavePrograma, "Font", "defecto"), "defecto");
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlavePrograma, "Language", "defecto"), "1");
}

TEST(SettingsStore, TheMachineIsOnlyReadAndOnlyFromItsFile) {
    const QString sistema = Carpeta_De_Prueba() + "/xdg-config-dirs";
    // An organisation-wide file is a QSettings fallback; it must not count.
    Escribir(sistema + "/Nerla Organizer.conf", "[General]\nLanguage=0\nDefaultSound=x.mp3\n");
    TRegistro registro;
    EXPECT_EQ(registro.Leer(HKEY_LOCAL_MACHINE, LlavePrograma, "Language", "defecto"), "defecto");

    Escribir(sistema + "/Nerla Organizer/Nerla Organizer.conf", "[General]\nLanguage=1\nDefaultSound=x.mp3\n");
    EXPECT_EQ(registro.Leer(HKEY_LOCAL_MACHINE, LlavePrograma, "Language", "defecto"), "1");
    // Writes to the machine root fail and leave the machine file's value unchanged.
    EXPECT_FALSE(registro.Grabar(HKEY_LOCAL_MACHINE, LlavePrograma, "Language", "0"));
    EXPECT_EQ(registro.Leer(HKEY_LOCAL_MACHINE, LlavePrograma, "Language", "defecto"), "1");

    // The user's values never fall back to the machine's.
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlavePrograma, "DefaultSound", "defecto"), "defecto");
    // Writing one user value creates the user file, so a name missing from it now reads as "",
    // while the machine file's DefaultSound still stays out.
    ASSERT_TRUE(registro.Grabar(HKEY_CURRENT_USER, LlavePrograma, "Language", "0"));
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlavePrograma, "DefaultSound", "defecto"), "");
}

TEST(SettingsStore, AnUnknownRootNeitherReadsNorWrites) {
    TRegistro registro;
    // Raiz_Valida rejects 0 and 0x80000000u. With an invalid root, Leer gives the default and
    // Grabar fails without creating the user file.
    EXPECT_FALSE(TRegistro::Raiz_Valida(0));
    EXPECT_FALSE(TRegistro::Raiz_Valida(static_cast<int>(0x80000000u)));
    EXPECT_EQ(registro.Leer(0, LlavePrograma, "Language", "defecto"), "defecto");
    EXPECT_FALSE(registro.Grabar(0, LlavePrograma, "Language", "1"));
    EXPECT_FALSE(QFile::exists(TRegistro::Archivo_Usuario()));
}

// A program path with every character the Exec quoting cares about.
QString Ruta_Rara(bool rbConPorcentaje = true) {
    // Passing false leaves out "100% " for the launch test, whose note says why GLib cannot start
    // such a path.
    return Carpeta_De_Prueba() + "/Nerla \"Org\" $HOME `id` " + (rbConPorcentaje ? "100% " : "") + "\\x/Organizer";
}

// The Run value reads "" before any write and round-trips exactly through the entry. Writing it
// never creates the settings file, and after Borrar both the entry and the value are gone.
TEST(SettingsStoreRun, TheRunValueIsStoredInTheAutostartEntryAndReadBack) {
    TRegistro registro;
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlaveRun, Nombre, "defecto"), "");

    const QString linea = "\"" + Ruta_Rara() + "\" silent";
    ASSERT_TRUE(registro.Grabar(HKEY_CURRENT_USER, LlaveRun, Nombre, linea));
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlaveRun, Nombre, "defecto"), linea);
    EXPECT_FALSE(QFile::exists(TRegistro::Archivo_Usuario())) << "the Run value is not a setting";

    QFile entrada(TRegistro::Archivo_Autostart());
    ASSERT_TRUE(entrada.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(entrada.readAll());
    // The entry must begin with the group header and type, Exec must open with a quoted path, and
    // the file is owner read-write only.
    EXPECT_TRUE(texto.startsWith("[Desktop Entry]\nType=Application\n")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("\nExec=\"")) << qPrintable(texto);
    EXPECT_EQ(Modo(TRegistro::Archivo_Autostart()), 0600);

    ASSERT_TRUE(registro.Borrar(HKEY_CURRENT_USER, LlaveRun, Nombre));
    EXPECT_FALSE(QFile::exists(TRegistro::Archivo_Autostart()));
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlaveRun, Nombre, "defecto"), "");
}

TEST(SettingsStoreRun, TheSessionStartsTheProgramWithTheExactArguments) {
    // The desktop's own launcher reads the entry: the program must get its path and "silent".
    // (GLib looks for the program before it undoes "%%", so it cannot start a path with "%".)
    const QString gio = QStandardPaths::findExecutable("gio");
    // The test needs gio on PATH and fails rather than skips without it.
    ASSERT_FALSE(gio.isEmpty()) << "gio (libglib2.0-bin) is needed";
    const QString programa = Ruta_Rara(false);
    const QString salida = Carpeta_De_Prueba() + "/argumentos.txt";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(programa).absolutePath()));
    // The script writes $0 and then each argument, one per line, to the file named by
    // NERLA_SALIDA. The launched program inherits that variable from this process through gio.
    Escribir(programa, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$NERLA_SALIDA\"\n");
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("NERLA_SALIDA", salida.toUtf8());

    ASSERT_TRUE(TRegistro().Grabar(HKEY_CURRENT_USER, LlaveRun, Nombre, "\"" + programa + "\" silent"));
    QProcess lanzador;
    lanzador.start(gio, {"launch", TRegistro::Archivo_Autostart()});
    // gio may return before the program has written, so the output is polled afterwards; gio's
    // stderr is shown if the launch fails.
    ASSERT_TRUE(lanzador.waitForFinished(20000));
    EXPECT_EQ(lanzador.exitCode(), 0) << lanzador.readAllStandardError().constData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(salida).size() > 0; }, 10000));
    QFile archivo(salida);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // Expected: the exact path, then "silent". This shows that the quotes, $, backtick and
    // backslash in the Exec line were undone just as written.
    EXPECT_EQ(QString::fromUtf8(archivo.readAll()), programa + "\nsilent\n");
}

// Rules for hand-written entries: spaces around "=" are allowed and only Exec in [Desktop Entry]
// counts. The path is given back in quotes. Hidden=true or no Exec reads as "", and an unclosed
// quote gives the default.
TEST(SettingsStoreRun, EntriesWrittenByHand) {
    TRegistro registro;
    struct Caso {
        QByteArray contenido;
        QString esperado;
    };
    const Caso casos[] = {
        {"[Desktop Entry]\nExec = /usr/bin/Organizer silent\n", "\"/usr/bin/Organizer\" silent"},
        {"# c\n[Other]\nExec=/x\n[Desktop Entry]\nName=N\nExec=/y silent\n", "\"/y\" silent"},
        {"[Desktop Entry]\nExec=/usr/bin/Organizer silent\nHidden=true\n", ""},
        {"[Desktop Entry]\nName=Sin Exec\n", ""},
        {"[Desktop Entry]\nExec=\"/roto silent\n", "defecto"},
    };
    for (const Caso& caso : casos) {
        Escribir(TRegistro::Archivo_Autostart(), caso.contenido);
        EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlaveRun, Nombre, "defecto"), caso.esperado)
            << caso.contenido.constData();
    }
}

// A Run name other than Nombre is kept apart: no entry is written, and it reads back under
// LlaveRun but not under LlavePrograma. The machine root gives the default for Nombre.
TEST(SettingsStoreRun, OtherRunValuesLeaveTheAutostartEntryAlone) {
    TRegistro registro;
    ASSERT_TRUE(registro.Grabar(HKEY_CURRENT_USER, LlaveRun, "Otro", "\"/x\" y"));
    EXPECT_FALSE(QFile::exists(TRegistro::Archivo_Autostart()));
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlaveRun, "Otro", "defecto"), "\"/x\" y");
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlavePrograma, "Otro", "defecto"), "");
    EXPECT_EQ(registro.Leer(HKEY_LOCAL_MACHINE, LlaveRun, Nombre, "defecto"), "defecto");
}

// What another program writes to the settings file is read, even when it has the size the
// old content had (the file is read once and again only when it changed). The other write is
// dated a second later, as any write after ours is: within one tick of the file system's clock
// two writes of the same size cannot be told apart.
TEST(SettingsStore, AChangeMadeByAnotherIsRead) {
    TRegistro registro;
    ASSERT_TRUE(registro.Grabar(HKEY_CURRENT_USER, LlavePrograma, "Language", "0"));
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlavePrograma, "Language", "defecto"), "0");
    // Our write's time is kept so the other write can be dated one second later.
    const QDateTime nuestra = QFileInfo(TRegistro::Archivo_Usuario()).lastModified();
    Escribir(TRegistro::Archivo_Usuario(), "[General]\nLanguage=1\n");
    QFile otra(TRegistro::Archivo_Usuario());
    ASSERT_TRUE(otra.open(QIODevice::ReadWrite));
    // The content has the same size as before, so only this later time tells TRegistro the file
    // changed.
    ASSERT_TRUE(otra.setFileTime(nuestra.addSecs(1), QFileDevice::FileModificationTime));
    otra.close();
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlavePrograma, "Language", "defecto"), "1");
    // Writing Font afterwards keeps the other process's Language=1, so the write starts from the
    // changed file, not the old content.
    ASSERT_TRUE(registro.Grabar(HKEY_CURRENT_USER, LlavePrograma, "Font", "Sans"));
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlavePrograma, "Language", "defecto"), "1");
    EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, LlavePrograma, "Font", "defecto"), "Sans");
}

// archivo and crear are functions so that paths are resolved, and the odd file made, when the case
// runs. llave chooses which file Leer touches, and causa is the text expected after the path in
// the warning.
struct CasoAjusteRaro {
    const char* nombre;
    std::function<QString()> archivo; // where the odd thing is put
    std::function<void(const QString&)> crear;
    int llave;
    const char* causa;
};
void PrintTo(const CasoAjusteRaro& rCaso, std::ostream* fSalida) {
    *fSalida << rCaso.nombre;
}
class OddSettingsFile : public ::testing::TestWithParam<CasoAjusteRaro> {};

// mkfifo fails if anything is already at the path.
void Crear_Fifo(const QString& rsArchivo) {
    QDir().mkpath(QFileInfo(rsArchivo).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(rsArchivo).constData(), 0600), 0);
}

// A FIFO (or a file far too large) where a setting is kept is never read, so nothing waits for
// a writer: the value reads as its default, and the problem is reported once.
TEST_P(OddSettingsFile, TheDefaultIsReadWithoutWaitingAndSaidOnce) {
    const CasoAjusteRaro& caso = GetParam();
    caso.crear(caso.archivo());
    QStringList avisos;
    // Warnings go to this local list until the destination is reset below, before the list goes
    // out of scope.
    Fijar_Destino_Avisos([&](const QString& rsLinea) { avisos << rsLinea; });
    TRegistro registro;
    // Three reads give the default each time but only one warning.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(registro.Leer(HKEY_CURRENT_USER, caso.llave, Nombre, "defecto"), "defecto");
    Fijar_Destino_Avisos({});
    ASSERT_EQ(avisos.size(), 1);
    // The warning must hold the path, a colon and space, then the cause.
    EXPECT_TRUE(avisos[0].contains(caso.archivo() + ": " + caso.causa)) << qPrintable(avisos[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddSettingsFile,
    ::testing::Values(CasoAjusteRaro{"settings_fifo", [] { return TRegistro::Archivo_Usuario(); }, Crear_Fifo,
                                     LlavePrograma, "it is a FIFO, not a regular file"},
                      CasoAjusteRaro{"settings_huge", [] { return TRegistro::Archivo_Usuario(); },
                                     [](const QString& rsArchivo) {
                                         // 2 << 20 is 2097152 bytes of ";" after the header, which
                                         // is what the "larger than" warning is expected for.
                                         Escribir(rsArchivo, "[General]\n" + QByteArray(2 << 20, ';'));
                                     },
                                     LlavePrograma, "larger than"},
                      CasoAjusteRaro{"autostart_fifo", [] { return TRegistro::Archivo_Autostart(); }, Crear_Fifo,
                                     LlaveRun, "it is a FIFO, not a regular file"},
                      CasoAjusteRaro{"autostart_link_to_dev_zero", [] { return TRegistro::Archivo_Autostart(); },
                                     [](const QString& rsArchivo) {
                                         QDir().mkpath(QFileInfo(rsArchivo).absolutePath());
                                         // A symlink to /dev/zero. The expected cause names a
                                         // character device, so the check follows the link;
                                         // reading /dev/zero would never end.
                                         ASSERT_TRUE(QFile::link("/dev/zero", rsArchivo));
                                     },
                                     LlaveRun, "it is a character device, not a regular file"}),
    [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

// A settings file that is a FIFO is not written through either: nothing waits, the write fails.
TEST(SettingsStore, AFifoAsTheSettingsFileIsNotWritten) {
    // The FIFO is made where the settings file goes, and the warnings are discarded.
    Crear_Fifo(TRegistro::Archivo_Usuario());
    Fijar_Destino_Avisos([](const QString&) {});
    EXPECT_FALSE(TRegistro().Grabar(HKEY_CURRENT_USER, LlavePrograma, "Font", "Sans"));
    Fijar_Destino_Avisos({});
    // The path is still not a regular file, so Grabar did not replace the FIFO.
    EXPECT_FALSE(QFileInfo(TRegistro::Archivo_Usuario()).isFile());
}

} // namespace
