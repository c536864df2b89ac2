/*
 * Checks the task-file functions against real files in a temporary folder, using the Ruta, Bytes,
 * Escribir_Bytes and pCarpeta helpers of CarpetaTemporal. The checks cover the stored form (one
 * enciphered line per plain line, each followed by CRLF) and the readers' acceptance of CR, LF or
 * CRLF. They check that the line reader and the value reader agree, and that non-regular files and
 * files over 16 MiB are refused. The remaining cases cover the atomic private replacement, error
 * texts that carry the path, new names derived from the fixed clock, the test-file name rule and
 * the open check.
 */
#include "common/ArchivoTarea.h"
#include "CarpetaTemporal.h"
#include "common/Cifrado.h"
#include "common/Reloj.h"

#include <QDir>
#include <QRegularExpression>
#include <functional>
#include <gmock/gmock.h>
#include <sys/stat.h>

using ::testing::ElementsAre;

namespace {
class TaskFile : public CarpetaTemporal {};

// QFile reports both the Owner and the User flags when the running user owns the file, so a file
// of mode 0600 compares equal to this set.
const QFile::Permissions k0600 = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
const QFile::Permissions k0700 = k0600 | QFile::ExeOwner | QFile::ExeUser;
} // namespace

TEST_F(TaskFile, StoresOneEncipheredLinePerPlainLineEachEndedByCrLf) {
    const QStringList lineas{QStringLiteral("TaskName1=Mañana"), QString(), QStringLiteral("Mensaje1=a=b")};
    const QString ruta = Ruta(QStringLiteral("data1.od"));
    Grabar_Lineas_Archivo_Tarea(ruta, lineas);

    // Each line is enciphered on its own, the empty one too, and the last line also gets its CRLF.
    const QByteArray esperado = Encriptar(lineas[0]).toLatin1() + "\r\n" + Encriptar(lineas[1]).toLatin1() + "\r\n" +
                                Encriptar(lineas[2]).toLatin1() + "\r\n";
    EXPECT_EQ(Bytes(ruta), esperado);
    // Reading back gives the plain lines exactly, the empty one included.
    EXPECT_EQ(Leer_Lineas_Archivo_Tarea(ruta), lineas);
}

TEST_F(TaskFile, ReadsLinesBrokenByCrLfCrOrLf) {
    const QString ruta = Ruta(QStringLiteral("mezcla.od"));
    // The three kinds of break are mixed in one file, and the last line has none.
    Escribir_Bytes(ruta, Encriptar(QStringLiteral("A=1")).toLatin1() + "\r" +
                             Encriptar(QStringLiteral("B=2")).toLatin1() + "\n" +
                             Encriptar(QStringLiteral("C=3")).toLatin1());
    EXPECT_THAT(Leer_Lineas_Archivo_Tarea(ruta), ElementsAre("A=1", "B=2", "C=3"));
}

TEST_F(TaskFile, ValuesReadLineByLineMatchTheWholeLines) {
    const QString ruta = Ruta(QStringLiteral("valores.od"));
    const auto e = [](const char* rsLinea) { return Encriptar(QString::fromUtf8(rsLinea)).toLatin1(); };
    // Blank lines, a line too short to decipher, a repeated key and one without "=".
    Escribir_Bytes(ruta, "\r\n\r\r\n" + e("TaskName1= Mañana ") + "\nab\r" + e("tasknamE1=otra") + "\r\n" +
                             e("sin igual") + "\n\n" + e("Mensaje2=dos") + "\r" + e("Mensaje1=uno"));
    // The same bytes go through both paths: the value reader straight from the file, and
    // TValoresTarea built from the lines the line reader returns.
    const TValoresTarea valores = Leer_Valores_Archivo_Tarea(ruta);
    const TValoresTarea porLineas(Leer_Lineas_Archivo_Tarea(ruta));
    for (const TValoresTarea* v : {&valores, &porLineas}) {
        // The spaces around Mañana are dropped, and the first TaskName1 line wins over the later
        // one that spells the key in other case.
        EXPECT_EQ(v->Valor(QStringLiteral("TaskName1")), QStringLiteral("Mañana"));
        // Mensaje1 comes before Mensaje2 and they are joined with CRLF, although the file stores
        // them the other way round.
        EXPECT_EQ(v->Lineas_Numeradas(QStringLiteral("Mensaje"), 500), QStringLiteral("uno\r\ndos"));
        // A line without "=" gives no key, so asking for its whole text yields an empty value.
        EXPECT_EQ(v->Valor(QStringLiteral("sin igual")), QString());
    }
}

// What is not a regular file is refused before anything is read: a FIFO would wait for a writer
// forever and a device like /dev/zero never ends. For callers it counts as no task file at all.
struct TNoRegular {
    const char* psCaso;
    const char* psTipo;
    // Makes the non-regular entry at rsRuta. rsCarpeta is the test folder, where a case can put
    // what a link points to.
    void (*pCrear)(const QString& rsRuta, const QString& rsCarpeta);
};

// Lets GoogleTest name a failing instance by its case name instead of dumping the struct's bytes.
void PrintTo(const TNoRegular& rCaso, std::ostream* fSalida) {
    *fSalida << rCaso.psCaso;
}

class NotARegularFile : public CarpetaTemporal, public ::testing::WithParamInterface<TNoRegular> {};

TEST_P(NotARegularFile, IsRefusedUnreadByEveryReader) {
    const QString ruta = Ruta(QStringLiteral("z.od"));
    GetParam().pCrear(ruta, pCarpeta.path());
    // The case passes only if all three readers refuse the entry; a reader that returns counts as
    // a failure.
    const std::function<void()> lectores[] = {
        [&] { Leer_Lineas_Archivo_Tarea(ruta); },
        [&] { Leer_Valores_Archivo_Tarea(ruta); },
        [&] { Leer_Lineas_Almacenadas(ruta); },
    };
    for (const auto& leer : lectores) {
        try {
            leer();
            ADD_FAILURE() << "read";
        } catch (const EArchivoTareaNoEncontrado& e) {
            // The entry is caught as "not found", so callers that handle a missing file keep
            // working, but it must really be the not-regular subclass.
            EXPECT_NE(dynamic_cast<const EArchivoTareaNoRegular*>(&e), nullptr);
            EXPECT_EQ(e.Texto(),
                      "Cannot open the task file " + ruta + ": it is " + GetParam().psTipo + ", not a regular file");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotARegularFile,
    ::testing::Values(
        TNoRegular{"Fifo", "a FIFO",
                   [](const QString& r, const QString&) { ASSERT_EQ(::mkfifo(QFile::encodeName(r), 0600), 0); }},
        TNoRegular{"LinkToFifo", "a FIFO",
                   [](const QString& r, const QString& c) {
                       // The link is followed: the entry at rsRuta is judged by what it points to,
                       // a FIFO, not by being a link.
                       ASSERT_EQ(::mkfifo(QFile::encodeName(c + "/fifo"), 0600), 0);
                       ASSERT_TRUE(QFile::link(c + "/fifo", r));
                   }},
        TNoRegular{"LinkToDevZero", "a character device",
                   [](const QString& r, const QString&) { ASSERT_TRUE(QFile::link("/dev/zero", r)); }},
        TNoRegular{"Folder", "a folder", [](const QString& r, const QString&) { ASSERT_TRUE(QDir().mkdir(r)); }}),
    [](const auto& rFila) { return std::string(rFila.param.psCaso); });

TEST_F(TaskFile, ReadsUpTo16MiBAndRefusesAnythingLarger) {
    const QString ruta = Ruta(QStringLiteral("grande.od"));
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    // Sparse, so quick: NUL bytes, which decipher to nothing.
    ASSERT_TRUE(archivo.resize(kTamanoMaximoArchivoTarea));
    archivo.flush();
    // A file of exactly kTamanoMaximoArchivoTarea bytes is still read and simply yields no values.
    EXPECT_EQ(Leer_Valores_Archivo_Tarea(ruta).Valor(QStringLiteral("TaskName1")), QString());

    // One byte more crosses the limit.
    ASSERT_TRUE(archivo.resize(kTamanoMaximoArchivoTarea + 1));
    archivo.flush();
    // Both lower readers refuse it with the same text.
    for (const auto& leer : {Leer_Lineas_Archivo_Tarea, Leer_Lineas_Almacenadas}) {
        try {
            leer(ruta);
            ADD_FAILURE() << "read";
        } catch (const EArchivoTarea& e) {
            EXPECT_EQ(e.Texto(), "Cannot read the task file " + ruta + ": larger than 16 MiB");
        }
    }
    // The value reader refuses it as well.
    EXPECT_THROW(Leer_Valores_Archivo_Tarea(ruta), EArchivoTarea);
}

TEST_F(TaskFile, ReplacesAtomicallyWithAPrivateFileAndFolders) {
    const QString carpeta = Ruta(QStringLiteral("Nerla Organizer/System"));
    const QString ruta = carpeta + QStringLiteral("/data1.od");
    Grabar_Lineas_Archivo_Tarea(ruta, {QStringLiteral("A=1")});
    // The file is made readable by group and others before the second write, so a replacement that
    // kept the old mode would fail the check below.
    QFile::setPermissions(ruta, k0600 | QFile::ReadGroup | QFile::ReadOther);
    Grabar_Lineas_Archivo_Tarea(ruta, {QStringLiteral("A=2")});

    EXPECT_THAT(Leer_Lineas_Archivo_Tarea(ruta), ElementsAre("A=2"));
    EXPECT_EQ(QFile::permissions(ruta), k0600);
    // Both folder levels that the first write created are private to the owner.
    EXPECT_EQ(QFile::permissions(carpeta), k0700);
    EXPECT_EQ(QFile::permissions(Ruta(QStringLiteral("Nerla Organizer"))), k0700);
    // Nothing but the file itself is left behind (no temporary, least of all one ending in ".od").
    EXPECT_THAT(QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                ElementsAre("data1.od"));
}

TEST_F(TaskFile, ReportsFailuresWithThePath) {
    const QString carpeta = Ruta(QStringLiteral("es-una-carpeta.od"));
    ASSERT_TRUE(QDir().mkdir(carpeta));
    try {
        // The target path is a folder, so writing cannot replace it with a file.
        Grabar_Lineas_Archivo_Tarea(carpeta, {QStringLiteral("A=1")});
        FAIL() << "writing over a folder must fail";
    } catch (const EArchivoTarea& e) {
        EXPECT_TRUE(e.Texto().contains(carpeta)) << e.what();
    }
    EXPECT_THROW(Leer_Lineas_Archivo_Tarea(carpeta), EArchivoTarea);
    // A missing path throws the more specific not-found type, not just EArchivoTarea.
    EXPECT_THROW(Leer_Lineas_Archivo_Tarea(Ruta(QStringLiteral("falta.od"))), EArchivoTareaNoEncontrado);
}

TEST_F(TaskFile, NewNamesFollowTheClockAndNeverTakeAnExistingFile) {
    // With the clock fixed at 40544.375 the names become data40544375-N.od: the value with its
    // point dropped, then a one- or two-digit N.
    Reloj::Fijar(40544.375);
    const QRegularExpression forma(QStringLiteral("^data40544375-(\\d{1,2})\\.od$"));
    for (int i = 0; i < 100; ++i) {
        // Each of the 100 calls sees the files made by the ones before it, so a name taken twice
        // would fail the exists check.
        const QString ruta = Nombre_Nuevo_Archivo_Tarea(pCarpeta.path());
        ASSERT_EQ(QFileInfo(ruta).path(), pCarpeta.path());
        ASSERT_TRUE(forma.match(QFileInfo(ruta).fileName()).hasMatch()) << ruta.toStdString();
        ASSERT_FALSE(QFile::exists(ruta));
        Escribir_Bytes(ruta, {});
    }
    // A trailing slash on the folder is accepted. Once the 100 names are used, the next name gets
    // an extra "-1" before ".od".
    const QString siguiente = Nombre_Nuevo_Archivo_Tarea(pCarpeta.path() + QLatin1Char('/'));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/data40544375-\\d{1,2}-1\\.od$")).match(siguiente).hasMatch())
        << siguiente.toStdString();
    EXPECT_FALSE(QFile::exists(siguiente));
    // The clock goes back to the system clock so that later cases do not see the fixed value.
    Reloj::Restablecer();
}

TEST_F(TaskFile, RecognisesTestFilesByTheirLastThreeCharacters) {
    // Only the last three characters count, in any case and with or without a dot, so "a.tmp.od"
    // is not a test file and "mp" is too short.
    EXPECT_TRUE(Es_Archivo_De_Prueba(QStringLiteral("/x/40544375.tmp")));
    EXPECT_TRUE(Es_Archivo_De_Prueba(QStringLiteral("/x/40544375.TmP")));
    EXPECT_TRUE(Es_Archivo_De_Prueba(QStringLiteral("/x/tmp")));
    EXPECT_FALSE(Es_Archivo_De_Prueba(QStringLiteral("/x/data1.od")));
    EXPECT_FALSE(Es_Archivo_De_Prueba(QStringLiteral("/x/a.tmp.od")));
    EXPECT_FALSE(Es_Archivo_De_Prueba(QStringLiteral("mp")));
}

TEST_F(TaskFile, ChecksThatAFileCanBeOpened) {
    const QString ruta = Ruta(QStringLiteral("data1.od"));
    Grabar_Lineas_Archivo_Tarea(ruta, {QStringLiteral("A=1")});
    EXPECT_TRUE(Checar_si_el_Archivo_ya_fue_Liberado(ruta));
    // A file that does not exist cannot be opened, so the check returns false.
    EXPECT_FALSE(Checar_si_el_Archivo_ya_fue_Liberado(Ruta(QStringLiteral("falta.od")), 3, 1));
}
