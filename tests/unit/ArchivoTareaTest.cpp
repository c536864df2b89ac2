#include "ArchivoTarea.h"
#include "CarpetaTemporal.h"
#include "Cifrado.h"
#include "Reloj.h"

#include <QDir>
#include <QRegularExpression>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {
class ArchivoTarea : public CarpetaTemporal {};

const QFile::Permissions k0600 = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
const QFile::Permissions k0700 = k0600 | QFile::ExeOwner | QFile::ExeUser;
} // namespace

TEST_F(ArchivoTarea, StoresOneEncipheredLinePerPlainLineEachEndedByCrLf) {
    const QStringList lineas{QStringLiteral("TaskName1=Mañana"), QString(), QStringLiteral("Mensaje1=a=b")};
    const QString ruta = Ruta(QStringLiteral("data1.od"));
    Grabar_Lineas_Archivo_Tarea(ruta, lineas);

    const QByteArray esperado = Encriptar(lineas[0]).toLatin1() + "\r\n" + Encriptar(lineas[1]).toLatin1() + "\r\n" +
                                Encriptar(lineas[2]).toLatin1() + "\r\n";
    EXPECT_EQ(Bytes(ruta), esperado);
    EXPECT_EQ(Leer_Lineas_Archivo_Tarea(ruta), lineas);
}

TEST_F(ArchivoTarea, ReadsLinesBrokenByCrLfCrOrLf) {
    const QString ruta = Ruta(QStringLiteral("mezcla.od"));
    Escribir_Bytes(ruta, Encriptar(QStringLiteral("A=1")).toLatin1() + "\r" +
                             Encriptar(QStringLiteral("B=2")).toLatin1() + "\n" +
                             Encriptar(QStringLiteral("C=3")).toLatin1());
    EXPECT_THAT(Leer_Lineas_Archivo_Tarea(ruta), ElementsAre("A=1", "B=2", "C=3"));
}

TEST_F(ArchivoTarea, ReplacesAtomicallyWithAPrivateFileAndFolders) {
    const QString carpeta = Ruta(QStringLiteral("Nerla Organizer/System"));
    const QString ruta = carpeta + QStringLiteral("/data1.od");
    Grabar_Lineas_Archivo_Tarea(ruta, {QStringLiteral("A=1")});
    QFile::setPermissions(ruta, k0600 | QFile::ReadGroup | QFile::ReadOther);
    Grabar_Lineas_Archivo_Tarea(ruta, {QStringLiteral("A=2")});

    EXPECT_THAT(Leer_Lineas_Archivo_Tarea(ruta), ElementsAre("A=2"));
    EXPECT_EQ(QFile::permissions(ruta), k0600);
    EXPECT_EQ(QFile::permissions(carpeta), k0700);
    EXPECT_EQ(QFile::permissions(Ruta(QStringLiteral("Nerla Organizer"))), k0700);
    // Nothing but the file itself is left behind (no temporary, least of all one ending in ".od").
    EXPECT_THAT(QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                ElementsAre("data1.od"));
}

TEST_F(ArchivoTarea, ReportsFailuresWithThePath) {
    const QString carpeta = Ruta(QStringLiteral("es-una-carpeta.od"));
    ASSERT_TRUE(QDir().mkdir(carpeta));
    try {
        Grabar_Lineas_Archivo_Tarea(carpeta, {QStringLiteral("A=1")});
        FAIL() << "writing over a folder must fail";
    } catch (const EArchivoTarea& e) {
        EXPECT_TRUE(e.Texto().contains(carpeta)) << e.what();
    }
    EXPECT_THROW(Leer_Lineas_Archivo_Tarea(carpeta), EArchivoTarea);
    EXPECT_THROW(Leer_Lineas_Archivo_Tarea(Ruta(QStringLiteral("falta.od"))), EArchivoTareaNoEncontrado);
}

TEST_F(ArchivoTarea, NewNamesFollowTheClockAndNeverTakeAnExistingFile) {
    Reloj::Fijar(40544.375);
    const QRegularExpression forma(QStringLiteral("^data40544375-(\\d{1,2})\\.od$"));
    for (int i = 0; i < 100; ++i) {
        const QString ruta = Nombre_Nuevo_Archivo_Tarea(pCarpeta.path());
        ASSERT_EQ(QFileInfo(ruta).path(), pCarpeta.path());
        ASSERT_TRUE(forma.match(QFileInfo(ruta).fileName()).hasMatch()) << ruta.toStdString();
        ASSERT_FALSE(QFile::exists(ruta));
        Escribir_Bytes(ruta, {});
    }
    const QString siguiente = Nombre_Nuevo_Archivo_Tarea(pCarpeta.path() + QLatin1Char('/'));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/data40544375-\\d{1,2}-1\\.od$")).match(siguiente).hasMatch())
        << siguiente.toStdString();
    EXPECT_FALSE(QFile::exists(siguiente));
    Reloj::Restablecer();
}

TEST_F(ArchivoTarea, RecognisesTestFilesByTheirLastThreeCharacters) {
    EXPECT_TRUE(Es_Archivo_De_Prueba(QStringLiteral("/x/40544375.tmp")));
    EXPECT_TRUE(Es_Archivo_De_Prueba(QStringLiteral("/x/40544375.TmP")));
    EXPECT_TRUE(Es_Archivo_De_Prueba(QStringLiteral("/x/tmp")));
    EXPECT_FALSE(Es_Archivo_De_Prueba(QStringLiteral("/x/data1.od")));
    EXPECT_FALSE(Es_Archivo_De_Prueba(QStringLiteral("/x/a.tmp.od")));
    EXPECT_FALSE(Es_Archivo_De_Prueba(QStringLiteral("mp")));
}

TEST_F(ArchivoTarea, ChecksThatAFileCanBeOpened) {
    const QString ruta = Ruta(QStringLiteral("data1.od"));
    Grabar_Lineas_Archivo_Tarea(ruta, {QStringLiteral("A=1")});
    EXPECT_TRUE(Checar_si_el_Archivo_ya_fue_Liberado(ruta));
    EXPECT_FALSE(Checar_si_el_Archivo_ya_fue_Liberado(Ruta(QStringLiteral("falta.od")), 3, 1));
}
