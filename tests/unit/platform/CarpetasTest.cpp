/*
 * Tests how the program's folders are worked out from the program's location and prepared on disk.
 * Instalacion builds an installed tree under the test folder and returns its bin folder, which
 * Calcular_Carpetas takes as the program folder. The results are checked for paths, trailing
 * slashes, 0700 modes and a one-time copy of the installed sounds. A second group plants old
 * writer temporaries and user files, then checks that Borrar_Temporales_Del_Programa removes only
 * the temporaries older than a minute.
 */
#include "platform/Carpetas.h"

#include "ApoyoPlataforma.h"
#include "EntornoPrueba.h"

#include "platform/Registro.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// An installed tree: <base>/bin (the program) and <base>/share/nerla-organizer/sounds.
QString Instalacion(const QStringList& raSonidos) {
    // The sounds folder is only made when there are sounds, so an empty list gives an install with
    // no sounds folder.
    const QString base = Carpeta_De_Prueba() + "/instalado";
    QDir().mkpath(base + "/bin");
    if (!raSonidos.isEmpty())
        QDir().mkpath(base + "/share/nerla-organizer/sounds");
    for (const QString& sonido : raSonidos) {
        QFile archivo(base + "/share/nerla-organizer/sounds/" + sonido);
        EXPECT_TRUE(archivo.open(QIODevice::WriteOnly));
        // Each sound's content is its own name, which keeps the file from being empty.
        archivo.write(sonido.toUtf8());
    }
    return base + "/bin";
}

TEST(Folders, AreMadeForTheUserOnlyAndEndInASlash) {
    const TCarpetas c = Calcular_Carpetas(Instalacion({}));
    const QString base = Carpeta_De_Prueba() + "/data/Nerla Organizer/";
    EXPECT_EQ(c.psEXEPath, Carpeta_De_Prueba() + "/instalado/bin/");
    EXPECT_EQ(c.psAppDataAllUsers, base);
    EXPECT_EQ(c.psAppDataSoundsAllUsers, base + "Sounds/");
    EXPECT_EQ(c.psAppDataDefaultAllUsers, base + "Default/");
    // The local data folder is the all-users one; only System/ lies below it.
    EXPECT_EQ(c.psAppDataLocal, base);
    EXPECT_EQ(c.psAppDataSystemLocal, base + "System/");
    EXPECT_EQ(c.psUserTempDir, QDir::tempPath() + "/");
    for (const QString& carpeta :
         {c.psAppDataAllUsers, c.psAppDataSoundsAllUsers, c.psAppDataDefaultAllUsers, c.psAppDataSystemLocal})
        EXPECT_EQ(Modo(carpeta), 0700) << qPrintable(carpeta);
    // Even with nothing installed, the user's Sounds folder is created, but it stays empty.
    EXPECT_TRUE(QDir(c.psAppDataSoundsAllUsers).isEmpty()) << "nothing installed, nothing copied";
}

TEST(Folders, TheInstalledSoundsFillTheNewFolderOnlyOnce) {
    const QString programa = Instalacion({"s1.mp3", "s2.mp3"});
    const TCarpetas c = Calcular_Carpetas(programa);
    EXPECT_EQ(QDir(c.psAppDataSoundsAllUsers).entryList(QDir::Files), (QStringList{"s1.mp3", "s2.mp3"}));
    EXPECT_EQ(Modo(c.psAppDataSoundsAllUsers + "s1.mp3"), 0600);

    // A sound the user deleted stays deleted at the next start.
    ASSERT_TRUE(QFile::remove(c.psAppDataSoundsAllUsers + "s2.mp3"));
    // A second start with the same install copies nothing again, so s2.mp3 stays deleted.
    Calcular_Carpetas(programa);
    EXPECT_EQ(QDir(c.psAppDataSoundsAllUsers).entryList(QDir::Files), (QStringList{"s1.mp3"}));
}

TEST(Folders, TheProgramIsLookedForBesideItself) {
    EXPECT_TRUE(Carpeta_Del_Programa().endsWith("/"));
    EXPECT_TRUE(QFile::exists(Carpeta_Del_Programa() + QCoreApplication::applicationName()));
    // Installed sounds are looked for under ../share relative to the program folder, with the ..
    // left unresolved. For example, /usr/bin gives /usr/bin/../share/.../sounds/.
    EXPECT_EQ(Carpeta_Sonidos_Instalados("/usr/bin"), "/usr/bin/../share/nerla-organizer/sounds/");
}

} // namespace

namespace {

// What a writer killed between its first byte and its rename leaves where the file system has no
// unnamed temporaries (O_TMPFILE): QSaveFile's "<file>.XXXXXX", here with a fixed suffix.
QString Temporal_De_Escritor_Muerto(const QString& rsArchivo) {
    const QString temporal = rsArchivo + QStringLiteral(".Ab12Cd");
    QDir().mkpath(QFileInfo(rsArchivo).absolutePath());
    QFile archivo(temporal);
    EXPECT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("a medio escribir");
    return temporal;
}

// Sets the modification time riSegundos in the past. 120 seconds puts a file past the one-minute
// age.
void Envejecer(const QString& rsArchivo, int riSegundos) {
    QFile archivo(rsArchivo);
    ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        archivo.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-riSegundos), QFileDevice::FileModificationTime));
}

void Crear(const QString& rsArchivo) {
    QDir().mkpath(QFileInfo(rsArchivo).absolutePath());
    QFile archivo(rsArchivo);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("x");
}

} // namespace

// Temporaries of the program's writers older than a minute go; a fresh one (a write in progress
// elsewhere) and everything the user keeps there stay.
TEST(Folders, TemporariesOfDeadWritersAreDeletedAtTheStart) {
    const TCarpetas c = Calcular_Carpetas(Instalacion({}));
    QStringList viejos;
    for (const QString& archivo :
         {c.psAppDataSystemLocal + "data1.od", c.psAppDataAllUsers + "prueba.tmp",
          c.psAppDataAllUsers + "systemlog.txt", TRegistro::Archivo_Usuario(), TRegistro::Archivo_Autostart()}) {
        viejos << Temporal_De_Escritor_Muerto(archivo);
        Envejecer(viejos.last(), 120);
    }
    // Left fresh, so it is younger than a minute and must stay.
    const QString reciente = Temporal_De_Escritor_Muerto(c.psAppDataSystemLocal + "data2.od");
    // Files the user may keep: a note with a suffix, a plain data file, a backup and a suffixed
    // copy in Sounds. They are aged like the leftovers, so age alone does not decide what goes.
    QStringList delUsuario = {c.psAppDataSystemLocal + "notas.txt.abc123", c.psAppDataSystemLocal + "data3.od",
                              c.psAppDataSystemLocal + "data4.od.bak", c.psAppDataAllUsers + "Sounds/s1.mp3.abc123"};
    for (const QString& archivo : delUsuario) {
        Crear(archivo);
        Envejecer(archivo, 120);
    }

    Borrar_Temporales_Del_Programa(c);

    for (const QString& archivo : viejos)
        EXPECT_FALSE(QFile::exists(archivo)) << qPrintable(archivo);
    EXPECT_TRUE(QFile::exists(reciente)) << "a write may still be going on";
    for (const QString& archivo : delUsuario)
        EXPECT_TRUE(QFile::exists(archivo)) << qPrintable(archivo);
}
