// Organizer --list as users and scripts run it: the real program on a real task folder.
#include "EntornoPrueba.h"
#include "ImprimirTexto.h"
#include "common/ArchivoTarea.h"
#include "common/FechaOle.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Exit code, standard output and standard error of one run, both outputs decoded as UTF-8.
struct TSalida {
    int piEstado;
    QString psSalida;
    QString psErrores;
};

// The program, or a command that runs it (such as setpriv), followed by its arguments.
TSalida Ejecutar_Con(const QStringList& raOrden, const QString& rsZona = QString()) {
    // NERLA_NOW fixes the current time at 2011-03-01 09:00, so next and last runs can be written
    // out exactly. TZ is set only when a zone is given.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NERLA_NOW"), QStringLiteral("2011-03-01T09:00:00"));
    if (!rsZona.isEmpty())
        env.insert(QStringLiteral("TZ"), rsZona);
    p.setProcessEnvironment(env);
    // The first element is the program to start, and the rest are its arguments.
    p.start(raOrden.front(), raOrden.mid(1));
    // A listing that hangs fails here; the process is killed with the QProcess.
    EXPECT_TRUE(p.waitForFinished(30000)) << "still running: " << raOrden.join(QLatin1Char(' ')).toStdString();
    // After a timeout the exit code and outputs are whatever the process had produced so far.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString Organizer() {
    return qEnvironmentVariable("NERLA_BIN_DIR") + QStringLiteral("/Organizer");
}

TSalida Ejecutar(const QStringList& raArgumentos, const QString& rsZona = QString()) {
    return Ejecutar_Con(QStringList{Organizer()} + raArgumentos, rsZona);
}

// The machine-readable listing that most cases run.
const QStringList kTsv{QStringLiteral("--list"), QStringLiteral("--tsv")};

class ListTest : public ::testing::Test {
protected:
    // The folder is the one Organizer lists under the data location. Each case starts with it
    // empty and existing.
    void SetUp() override {
        pCarpeta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                   QStringLiteral("/Nerla Organizer/System/");
        // Empty even when the cases share one process.
        Borrar_Carpeta();
        ASSERT_TRUE(QDir().mkpath(pCarpeta));
    }
    void TearDown() override { Borrar_Carpeta(); }

    // By bytes: QDir cannot name, so cannot remove, a file whose name is not UTF-8.
    void Borrar_Carpeta() const {
        std::error_code error;
        // The error code keeps a missing folder from throwing. encodeName gives the same bytes the
        // program sees.
        std::filesystem::remove_all(QFile::encodeName(pCarpeta).toStdString(), error);
    }

    // The task is taken by value, so setting tsFile does not change the caller's task. The
    // returned full path is the first field of a TSV line.
    QString Grabar(const QString& rsNombre, TTipoTarea rTarea) {
        rTarea.tsFile = pCarpeta + rsNombre;
        Grabar_Archivo_Tarea(rTarea.tsFile, rTarea);
        return rTarea.tsFile;
    }

    // Builds a task with only a name, a type and a start date. Every other field keeps
    // TTipoTarea's default.
    static TTipoTarea Tarea(const QString& rsNombre, int riTipo, double rdInicio) {
        TTipoTarea t;
        t.tsTaskName = rsNombre;
        t.tiTareaTipo = riTipo;
        t.tdFechaInicio = rdInicio;
        return t;
    }

    QString pCarpeta;
};

} // namespace

// Five task files, one malformed, and one ".odb" file are written. Only the four valid ".od" files
// may be listed, each with its next and last run, and the malformed one gets an error line.
TEST_F(ListTest, TsvGivesNextAndLastRunsInFileOrderAndReportsRejectedFiles) {
    // Daily from 1 February at 08:00. With now at 1 March 09:00, today's 08:00 has passed, so the
    // next run is 2011-03-02 08:00.
    const QString diaria =
        Grabar(QStringLiteral("a.od"), Tarea("Daily", TipoDiaria, FechaOle::Desde(2011, 2, 1, 8, 0)));
    const QString hoy =
        Grabar(QStringLiteral("b.od"), Tarea("Lunch\twith\nAna", TipoUnaVez, FechaOle::Desde(2011, 3, 1, 12, 30)));
    TTipoTarea inicio = Tarea("At start", TipoAlIniciar, 0);
    // "C.od" is expected between "b.od" and "d.od". The order checked is therefore not plain byte
    // order, where "C" sorts before "a".
    const QString alIniciar = Grabar(QStringLiteral("C.od"), inicio);
    TTipoTarea pasada = Tarea("Done", TipoUnaVez, FechaOle::Desde(2011, 2, 20, 7, 15));
    // A one-time task that has already run: no next run, and its last run is its start date.
    pasada.tdLastRunTime = pasada.tdFechaInicio;
    const QString hecha = Grabar(QStringLiteral("d.od"), pasada);
    const QString mala = pCarpeta + QStringLiteral("bad.od");
    // Only a name and a language: the program rejects this file as an invalid format.
    Grabar_Lineas_Archivo_Tarea(mala, {QStringLiteral("TaskName1=x"), QStringLiteral("Lenguaje=0")});
    // A ".odb" file is neither listed nor reported.
    Grabar(QStringLiteral("e.odb"), Tarea("Removed", TipoUnaVez, FechaOle::Desde(2011, 3, 5)));

    const TSalida s = Ejecutar({QStringLiteral("--list"), QStringLiteral("--tsv")});

    // Exit code 0 even with bad.od's error line on standard error.
    EXPECT_EQ(s.piEstado, 0);
    // The tab and newline in the name become spaces. The type column is 2 for daily, 1 for once
    // and 5 for startup.
    EXPECT_EQ(s.psSalida, diaria + "\t2\t2011-03-02 08:00:00\tnever\tDaily\n" + hoy +
                              "\t1\t2011-03-01 12:30:00\tnever\tLunch with Ana\n" + alIniciar +
                              "\t5\tstartup\tnever\tAt start\n" + hecha + "\t1\tnever\t2011-02-20 07:15:00\tDone\n");
    EXPECT_EQ(s.psErrores, "Error 205-3 Invalid format: " + mala + "\n");
}

// 02:30 on 27 March 2011 does not exist in that zone. The listing must print the time as stored
// instead of moving it.
TEST_F(ListTest, TsvShowsATimeInsideTheSpringForwardGapAsStored) {
    const QString hueco = Grabar(QStringLiteral("a.od"), Tarea("Gap", TipoUnaVez, FechaOle::Desde(2011, 3, 27, 2, 30)));

    // A POSIX rule, so no zone database is needed: clocks go from 02:00 to 03:00 on 27 March 2011.
    const TSalida s =
        Ejecutar({QStringLiteral("--list"), QStringLiteral("--tsv")}, QStringLiteral("CET-1CEST,M3.5.0,M10.5.0/3"));

    EXPECT_EQ(s.psSalida, hueco + "\t1\t2011-03-27 02:30:00\tnever\tGap\n");
}

// The readable table with the program's English texts, sorted by next run. Startup tasks come
// after dated ones, and "Never" comes last.
TEST_F(ListTest, TableShowsTheListTextsSortedByNextRun) {
    Grabar(QStringLiteral("a.od"), Tarea("Never again", TipoUnaVez, FechaOle::Desde(2011, 2, 1, 8, 0)));
    Grabar(QStringLiteral("b.od"), Tarea("Tomorrow one", TipoDiaria, FechaOle::Desde(2011, 2, 1, 8, 0)));
    Grabar(QStringLiteral("c.od"), Tarea("At start", TipoAlIniciar, 0));
    Grabar(QStringLiteral("d.od"), Tarea("Later today", TipoUnaVez, FechaOle::Desde(2011, 3, 1, 15, 5, 9)));

    const TSalida s = Ejecutar({QStringLiteral("--list")});

    ASSERT_EQ(s.piEstado, 0) << s.psErrores.toStdString();
    // Columns are separated by at least two spaces.
    QList<QStringList> filas;
    // Cells are split wherever two or more blanks occur, so the single blanks inside "Today at
    // 3:05:09 PM" stay in their cell.
    for (const QString& linea : s.psSalida.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        filas.append(linea.split(QRegularExpression(QStringLiteral("\\s{2,}"))));
    const QList<QStringList> esperadas{
        {"Name", "Next Run Time", "Last Run Time"},
        {"Later today", "Today at 3:05:09 PM", "Never"},
        {"Tomorrow one", "Tomorrow at 8:00:00 AM", "Never"},
        {"At start", "When the Computer Starts", "Never"},
        {"Never again", "Never", "Never"},
    };
    EXPECT_EQ(filas, esperadas);
}

// With no folder, exit code 2 and nothing on standard output tell this apart from an empty list.
TEST_F(ListTest, MissingFolderIsAnErrorWithItsPath) {
    ASSERT_TRUE(QDir(pCarpeta).removeRecursively());
    const TSalida s = Ejecutar({QStringLiteral("--list"), QStringLiteral("--tsv")});
    EXPECT_EQ(s.piEstado, 2);
    EXPECT_EQ(s.psSalida, QString());
    EXPECT_EQ(s.psErrores, "There is no access to directory: " + pCarpeta + "\n");
}

// Special characters in file names and task names must not add or split TSV fields or lines.
TEST_F(ListTest, NamesCannotBreakTheTsvLinesOrFields) {
    QString conNul = QStringLiteral("Nul");
    // A NUL inside a name, appended on its own.
    conNul += QChar(0);
    conNul += QStringLiteral("inside");
    // campoRuta is the path field as printed, and campoNombre the name field.
    const struct {
        const char* archivo;
        QString nombre;
        const char* campoRuta;
        const char* campoNombre;
    } casos[] = {
        {"a\tb.od", QStringLiteral("Tab\there"), "a\\tb.od", "Tab here"},
        {"c\nd.od", conNul, "c\\nd.od", "Nul inside"},
        {"e\\f.od", QStringLiteral("Back\\slash \\t"), "e\\\\f.od", "Back\\slash \\t"},
        {"g\rh.od", QStringLiteral("Esc\x1b[31m and\r\nCR LF"), "g\\rh.od", "Esc [31m and  CR LF"},
        {"sale 50%2 off.od", QStringLiteral("sale 50%2 off %1"), "sale 50%2 off.od", "sale 50%2 off %1"},
    };
    QString esperada;
    for (const auto& c : casos) {
        Grabar(QString::fromUtf8(c.archivo), Tarea(c.nombre, TipoAlIniciar, 0));
        esperada += pCarpeta + QString::fromUtf8(c.campoRuta) + "\t5\tstartup\tnever\t" +
                    QString::fromUtf8(c.campoNombre) + "\n";
    }

    // All five files are in one folder, so the lines are expected in the order the cases are
    // written.
    const TSalida s = Ejecutar(kTsv);

    EXPECT_EQ(s.piEstado, 0);
    EXPECT_EQ(s.psSalida, esperada);
    EXPECT_EQ(s.psErrores, QString());
}

// In the table, control characters in a name also become blanks. Each column is padded to its
// widest cell plus two: "One two three four" has 18 characters, so the Name column is 20 wide.
TEST_F(ListTest, TableShowsControlCharactersInNamesAsSpaces) {
    QString nombre = QStringLiteral("One\ttwo\nthree");
    nombre += QChar(0);
    nombre += QStringLiteral("four");
    Grabar(QStringLiteral("a.od"), Tarea(nombre, TipoAlIniciar, 0));

    const TSalida s = Ejecutar({QStringLiteral("--list")});

    EXPECT_EQ(s.piEstado, 0);
    EXPECT_EQ(s.psSalida, "Name                Next Run Time             Last Run Time\n"
                          "One two three four  When the Computer Starts  Never\n");
}

// Entries named like task files that are not readable task files. Each gets its error line, and
// the valid reminder beside it is still listed.
struct TEntradaHostil {
    // Test name, printed by PrintTo.
    const char* psCaso;
    // Puts the hostile entry into the task folder that is passed in.
    std::function<void(const QString& rsCarpeta)> pCrear;
    const char* psError; // after "Error 207 - " and the folder path; empty: skipped without a word
};

void PrintTo(const TEntradaHostil& rCaso, std::ostream* fSalida) {
    *fSalida << rCaso.psCaso;
}

// A fatal assertion in this helper ends only the helper, and the calling lambda then returns.
void Fifo(const QString& rsRuta) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(rsRuta).constData(), 0600), 0) << rsRuta.toStdString();
}

// On Linux QFile::link makes a symbolic link, so the target need not exist.
void Enlace(const QString& rsDestino, const QString& rsEnlace) {
    ASSERT_TRUE(QFile::link(rsDestino, rsEnlace)) << rsEnlace.toStdString();
}

// The working directory is changed for the bind and restored before any assertion can leave this
// function.
void Socket(const QString& rsCarpeta, const char* rsNombre) {
    // Bound by a relative name: a socket path has a short length limit.
    const QString anterior = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(rsCarpeta));
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    // Copies at most one byte less than sun_path, so its last byte stays zero from the value
    // initialization.
    std::strncpy(direccion.sun_path, rsNombre, sizeof direccion.sun_path - 1);
    // Closing the socket does not remove the file made by bind, so the socket stays in the folder
    // for the listing.
    const int enlazado = ::bind(s, reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion);
    ::close(s);
    QDir::setCurrent(anterior);
    ASSERT_EQ(enlazado, 0);
}

class HostileEntry : public ListTest, public ::testing::WithParamInterface<TEntradaHostil> {};

// Next to one valid startup task, one hostile entry is made. The valid line must still come out.
TEST_P(HostileEntry, GetsItsErrorLineAndTheListingGoesOn) {
    const QString valida = Grabar(QStringLiteral("a.od"), Tarea("Valid", TipoAlIniciar, 0));
    GetParam().pCrear(pCarpeta);

    const TSalida s = Ejecutar(kTsv);

    EXPECT_EQ(s.psSalida, valida + "\t5\tstartup\tnever\tValid\n");
    // An empty psError means the entry is passed over with no error line and exit code 0.
    if (*GetParam().psError) {
        EXPECT_EQ(s.piEstado, 1);
        // "%1" in the expected text is replaced with the folder path, which already ends with "/".
        EXPECT_EQ(s.psErrores, "Error 207 - " + QString::fromUtf8(GetParam().psError).arg(pCarpeta) + "\n");
    } else {
        EXPECT_EQ(s.piEstado, 0);
        EXPECT_EQ(s.psErrores, QString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileEntry,
    ::testing::Values(TEntradaHostil{"Fifo", [](const QString& c) { Fifo(c + "z.od"); },
                                     "Cannot open the task file %1z.od: it is a FIFO, not a regular file"},
                      TEntradaHostil{"LinkToFifo",
                                     [](const QString& c) {
                                         // pCarpeta ends with "/", so the FIFO goes beside the
                                         // task folder, not inside it.
                                         Fifo(c + "../fifo");
                                         Enlace(c + "../fifo", c + "z.od");
                                     },
                                     "Cannot open the task file %1z.od: it is a FIFO, not a regular file"},
                      TEntradaHostil{"LinkToDevZero", [](const QString& c) { Enlace("/dev/zero", c + "z.od"); },
                                     "Cannot open the task file %1z.od: it is a character device, not a regular file"},
                      TEntradaHostil{"Socket", [](const QString& c) { Socket(c, "z.od"); },
                                     "Cannot open the task file %1z.od: it is a socket, not a regular file"},
                      TEntradaHostil{"DanglingLink", [](const QString& c) { Enlace(c + "../nothing", c + "z.od"); },
                                     "File not found: %1z.od"},
                      TEntradaHostil{"File50MB",
                                     [](const QString& c) {
                                         // Sparse: quick to make, and it must be refused without being read.
                                         QFile archivo(c + "z.od");
                                         ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
                                         // 50,000,000 bytes, over the 16 MiB limit of 16,777,216
                                         // bytes. Resize makes the file that large without writing
                                         // its data.
                                         ASSERT_TRUE(archivo.resize(50 * 1000 * 1000));
                                     },
                                     "Cannot read the task file %1z.od: larger than 16 MiB"},
                      TEntradaHostil{"UndecodableName",
                                     [](const QString& c) {
                                         // The name's bytes are built directly, because bytes 0xFF
                                         // 0xC3 cannot come from a QString. The error line shows
                                         // them escaped as "\xFF\xC3".
                                         const int d =
                                             ::open(QFile::encodeName(c + "z").append("\xff\xc3.od").constData(),
                                                    O_CREAT | O_WRONLY, 0600);
                                         ASSERT_GE(d, 0);
                                         ::close(d);
                                     },
                                     "Cannot open the task file %1z\\xFF\\xC3.od: its name is not valid UTF-8"},
                      // Folders were never candidates: they are passed over, as before.
                      TEntradaHostil{"Folder", [](const QString& c) { ASSERT_TRUE(QDir().mkdir(c + "z.od")); }, ""},
                      TEntradaHostil{"LinkToFolder", [](const QString& c) { Enlace(c + "..", c + "z.od"); }, ""}),
    [](const auto& rFila) { return std::string(rFila.param.psCaso); });

// A folder that exists but cannot be listed is an error, not an empty list. The tests may run as
// root, who may list anything, so the program then runs as another user.
struct TModoCarpeta {
    const char* psCaso;
    // Mode the task folder is given before the second run.
    mode_t piModo;
};

void PrintTo(const TModoCarpeta& rCaso, std::ostream* fSalida) {
    *fSalida << rCaso.psCaso;
}

// Runs the listing twice, once with the folder readable and once with its mode changed. Only the
// second run must fail.
class FolderWithoutAccess : public ListTest, public ::testing::WithParamInterface<TModoCarpeta> {
protected:
    // Restores the folder's permissions before ListTest removes it. A mode without search
    // permission would otherwise block its removal.
    void TearDown() override {
        ::chmod(QFile::encodeName(pCarpeta).constData(), 0700);
        ListTest::TearDown();
    }

    // The user and group the program runs as when the tests run as root.
    static constexpr uid_t kOtro = 65534;

    // The program as a user who owns the test folders but has no privilege.
    static TSalida Listar(const QStringList& raArgumentos = kTsv) {
        // Not running as root: the mode alone already denies access to this user.
        if (::geteuid() != 0)
            return Ejecutar(raArgumentos);
        // setpriv sets the real and effective user and group and drops supplementary groups before
        // running Organizer.
        return Ejecutar_Con(QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(kOtro),
                                        QStringLiteral("--regid=%1").arg(kOtro), QStringLiteral("--clear-groups"),
                                        QStringLiteral("--"), Organizer()} +
                            raArgumentos);
    }
};

TEST_P(FolderWithoutAccess, IsAnErrorWithThePath) {
    const QString valida = Grabar(QStringLiteral("a.od"), Tarea("Valid", TipoAlIniciar, 0));
    if (::geteuid() == 0) {
        // Both skips happen before any ownership change, so a skipped case leaves the tree
        // untouched.
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            GTEST_SKIP() << "running as root without setpriv: no unprivileged user to list as";
        if (const TSalida version = Listar({QStringLiteral("--version")}); version.piEstado != 0)
            GTEST_SKIP() << "another user cannot run the program from this build folder: "
                         << version.psErrores.toStdString();
        // The whole test tree becomes the other user's, so only the folder's mode can deny.
        const QString base = Carpeta_De_Prueba();
        // Every folder from the test root down to the valid task file is handed over, so ownership
        // does not stand in the way.
        for (const QString& ruta :
             {base, base + "/config", base + "/data", base + "/data/Nerla Organizer", pCarpeta, valida})
            ASSERT_EQ(::chown(QFile::encodeName(ruta).constData(), kOtro, kOtro), 0) << ruta.toStdString();
    }
    // The same user lists the folder while it may.
    const TSalida antes = Listar();
    // The same user must list the folder before its mode changes, so that the second run's failure
    // can only come from the mode.
    ASSERT_EQ(antes.piEstado, 0) << antes.psErrores.toStdString();
    ASSERT_EQ(antes.psSalida, valida + "\t5\tstartup\tnever\tValid\n");

    // 0300 keeps search but not read, 0600 keeps read but not search, and 0 keeps neither. The
    // program must report each one as no access.
    ASSERT_EQ(::chmod(QFile::encodeName(pCarpeta).constData(), GetParam().piModo), 0);
    const TSalida s = Listar();

    EXPECT_EQ(s.piEstado, 2);
    EXPECT_EQ(s.psSalida, QString());
    EXPECT_EQ(s.psErrores, "There is no access to directory: " + pCarpeta + "\n");
}

// The mode names become the test names.
INSTANTIATE_TEST_SUITE_P(Modes, FolderWithoutAccess,
                         ::testing::Values(TModoCarpeta{"NoRead", 0300}, TModoCarpeta{"NoSearch", 0600},
                                           TModoCarpeta{"Nothing", 0}),
                         [](const auto& rFila) { return std::string(rFila.param.psCaso); });
