/*
 * Checks appending to the log file through Add_To_Log. Each test sets the program clock to a known
 * moment, so the timestamp prefix can be rebuilt exactly, then writes lines and reads the file
 * back with Lineas. The cases cover the line format and file mode, the size bounds that make the
 * file start over, and entries at the log path that are not regular files. Those entries must be
 * left as they are and reported once through the notice sink. A folder that does not exist only
 * makes the call return false.
 */
#include "platform/Bitacora.h"

#include "ApoyoPlataforma.h"
#include "EntornoPrueba.h"
#include "common/FechaOle.h"
#include "common/Reloj.h"

#include "platform/Avisos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>

namespace {

QString Archivo() {
    return Carpeta_De_Prueba() + "/" + ArchivoBitacora;
}

// Reads the log back as lines. A missing file gives an empty list. The empty piece after the final
// newline is dropped, so two written lines read back as two entries, not three.
QStringList Lineas() {
    QFile archivo(Archivo());
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    QStringList lineas = QString::fromUtf8(archivo.readAll()).split('\n');
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

// Replaces the log with riLineas numbered lines, each ending in a newline. Zero leaves an empty
// file.
void Llenar(int riLineas) {
    QFile archivo(Archivo());
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    for (int i = 1; i <= riLineas; ++i)
        archivo.write("linea " + QByteArray::number(i) + "\n");
}

class Log : public ::testing::Test {
protected:
    // With a known clock the expected lines are built with the same Marca_De_Tiempo_Bitacora call
    // the code uses. TearDown puts the real clock back for the other tests.
    void SetUp() override { Reloj::Fijar(FechaOle::Desde(2031, 3, 4, 17, 5, 9)); }
    void TearDown() override { Reloj::Restablecer(); }
};

TEST_F(Log, EachLineCarriesTheClockTimeAndTheText) {
    ASSERT_TRUE(Add_To_Log(Archivo(), "Error 206 - algo"));
    ASSERT_TRUE(Add_To_Log(Archivo(), "Error 214 - otro"));
    const QString marca = Marca_De_Tiempo_Bitacora(Reloj::Ahora());
    EXPECT_EQ(Lineas(), (QStringList{marca + " - Error 206 - algo", marca + " - Error 214 - otro"}));
    EXPECT_TRUE(marca.contains("17:05:09")) << qPrintable(marca);
    EXPECT_FALSE(marca.contains("UTC")) << "the time zone is not part of the long time";
    // The mode is compared with octal 0600: read and write for the owner, nothing for group or
    // others.
    EXPECT_EQ(Modo(Archivo()), 0600);
}

TEST_F(Log, NeverGrowsPastOneHundredAndOneLines) {
    struct Caso {
        int antes;
        int despues;
    };
    // 100 lines plus the new one give 101. A file already at 101 starts over and keeps only the
    // new line. An empty file gets just the new line.
    for (Caso caso : {Caso{100, 101}, Caso{101, 1}, Caso{0, 1}}) {
        Llenar(caso.antes);
        ASSERT_TRUE(Add_To_Log(Archivo(), "nueva"));
        const QStringList lineas = Lineas();
        EXPECT_EQ(lineas.size(), caso.despues) << caso.antes;
        EXPECT_TRUE(lineas.last().endsWith(" - nueva"));
    }
}

TEST_F(Log, ALogWithoutLineBreaksAlsoStartsOver) {
    {
        QFile archivo(Archivo());
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        // One byte past kBytesMaximoBitacora and no newline at all, so only the size bound can
        // make the file start over; there are no lines to count.
        archivo.write(QByteArray(kBytesMaximoBitacora + 1, 'x'));
    }
    ASSERT_TRUE(Add_To_Log(Archivo(), "nueva"));
    const QStringList lineas = Lineas();
    ASSERT_EQ(lineas.size(), 1);
    EXPECT_TRUE(lineas[0].endsWith(" - nueva"));

    // Below the bound it is kept and the new line goes after it.
    {
        QFile archivo(Archivo());
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        // 1000 bytes without a newline stay below the bound. The test expects the old content kept
        // as one line and the new entry as a second.
        archivo.write(QByteArray(1000, 'x'));
    }
    ASSERT_TRUE(Add_To_Log(Archivo(), "otra"));
    EXPECT_EQ(Lineas().size(), 2);
}

// One kind of entry that is not a regular file: a name for the test output, how to make it at the
// log path, and the cause the notice must name.
struct CasoNoRegular {
    const char* nombre;
    std::function<void(const QString&)> crear;
    const char* causa;
};
void PrintTo(const CasoNoRegular& rCaso, std::ostream* fSalida) {
    *fSalida << rCaso.nombre;
}
class LogNotARegularFile : public ::testing::TestWithParam<CasoNoRegular> {};

// Nothing there is read or replaced: the line is not written, the thing stays as it was and
// the problem is reported once, however many lines come.
TEST_P(LogNotARegularFile, IsNeitherReadNorReplacedAndSaidOnce) {
    GetParam().crear(Archivo());
    QStringList avisos;
    // Notices go to a local list. The sink is reset with an empty function before the list goes
    // out of scope.
    Fijar_Destino_Avisos([&](const QString& rsLinea) { avisos << rsLinea; });
    EXPECT_FALSE(Add_To_Log(Archivo(), "uno"));
    EXPECT_FALSE(Add_To_Log(Archivo(), "dos"));
    Fijar_Destino_Avisos({});
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith("Cannot write the log " + Archivo() + ": ")) << qPrintable(avisos[0]);
    EXPECT_TRUE(avisos[0].contains(GetParam().causa)) << qPrintable(avisos[0]);
    // isFile is false for the FIFO, the folder and the link to /dev/zero, so none of them was
    // replaced by a regular file.
    EXPECT_FALSE(QFileInfo(Archivo()).isFile());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogNotARegularFile,
    ::testing::Values(CasoNoRegular{"fifo",
                                    [](const QString& rsArchivo) {
                                        ASSERT_EQ(::mkfifo(QFile::encodeName(rsArchivo).constData(), 0600), 0);
                                    },
                                    "it is a FIFO, not a regular file"},
                      CasoNoRegular{"link_to_dev_zero",
                                    [](const QString& rsArchivo) {
                                        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), rsArchivo));
                                    },
                                    "it is a character device, not a regular file"},
                      CasoNoRegular{"folder", [](const QString& rsArchivo) { ASSERT_TRUE(QDir().mkpath(rsArchivo)); },
                                    "it is a folder, not a regular file"}),
    [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

// Only the false result is checked here.
TEST_F(Log, AFailureIsNotShownOnlyReturned) {
    EXPECT_FALSE(Add_To_Log(Carpeta_De_Prueba() + "/no-existe/" + ArchivoBitacora, "x"));
}

} // namespace
