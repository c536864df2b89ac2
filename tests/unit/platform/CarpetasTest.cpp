#include "platform/Carpetas.h"

#include "ApoyoPlataforma.h"
#include "EntornoPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// An installed tree: <base>/bin (the program) and <base>/share/nerla-organizer/sounds.
QString Instalacion(const QStringList& raSonidos) {
    const QString base = Carpeta_De_Prueba() + "/instalado";
    QDir().mkpath(base + "/bin");
    if (!raSonidos.isEmpty())
        QDir().mkpath(base + "/share/nerla-organizer/sounds");
    for (const QString& sonido : raSonidos) {
        QFile archivo(base + "/share/nerla-organizer/sounds/" + sonido);
        EXPECT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(sonido.toUtf8());
    }
    return base + "/bin";
}

TEST(Carpetas, SeCreanSoloParaElUsuarioYTerminanEnBarra) {
    const TCarpetas c = Calcular_Carpetas(Instalacion({}));
    const QString base = Carpeta_De_Prueba() + "/data/Nerla Organizer/";
    EXPECT_EQ(c.psEXEPath, Carpeta_De_Prueba() + "/instalado/bin/");
    EXPECT_EQ(c.psAppDataAllUsers, base);
    EXPECT_EQ(c.psAppDataSoundsAllUsers, base + "Sounds/");
    EXPECT_EQ(c.psAppDataDefaultAllUsers, base + "Default/");
    EXPECT_EQ(c.psAppDataLocal, base);
    EXPECT_EQ(c.psAppDataSystemLocal, base + "System/");
    EXPECT_EQ(c.psUserTempDir, QDir::tempPath() + "/");
    for (const QString& carpeta :
         {c.psAppDataAllUsers, c.psAppDataSoundsAllUsers, c.psAppDataDefaultAllUsers, c.psAppDataSystemLocal})
        EXPECT_EQ(Modo(carpeta), 0700) << qPrintable(carpeta);
    EXPECT_TRUE(QDir(c.psAppDataSoundsAllUsers).isEmpty()) << "nothing installed, nothing copied";
}

TEST(Carpetas, LosSonidosInstaladosLlenanLaCarpetaNuevaUnaSolaVez) {
    const QString programa = Instalacion({"s1.mp3", "s2.mp3"});
    const TCarpetas c = Calcular_Carpetas(programa);
    EXPECT_EQ(QDir(c.psAppDataSoundsAllUsers).entryList(QDir::Files), (QStringList{"s1.mp3", "s2.mp3"}));
    EXPECT_EQ(Modo(c.psAppDataSoundsAllUsers + "s1.mp3"), 0600);

    // A sound the user deleted stays deleted at the next start.
    ASSERT_TRUE(QFile::remove(c.psAppDataSoundsAllUsers + "s2.mp3"));
    Calcular_Carpetas(programa);
    EXPECT_EQ(QDir(c.psAppDataSoundsAllUsers).entryList(QDir::Files), (QStringList{"s1.mp3"}));
}

TEST(Carpetas, ElProgramaSeBuscaJuntoASiMismo) {
    EXPECT_TRUE(Carpeta_Del_Programa().endsWith("/"));
    EXPECT_TRUE(QFile::exists(Carpeta_Del_Programa() + QCoreApplication::applicationName()));
    EXPECT_EQ(Carpeta_Sonidos_Instalados("/usr/bin"), "/usr/bin/../share/nerla-organizer/sounds/");
}

} // namespace
