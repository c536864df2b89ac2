/*
 * Exercises the process helpers: ExecAndWait, Iniciar_Programa with Terminar_Proceso, and
 * Abrir_Documento through xdg-open. ExecAndWait's result is the exit code, 128 plus the signal
 * number, or the errno of a failed start. It returns 2 after killing a program that ran past its
 * limit, and 1 when it stops waiting and leaves the program running. The tests write small scripts
 * into the test folder and start a helper that writes its pid to a file and sleeps. They poll that
 * file and check liveness with kill, and a helper left running is ended with SIGKILL.
 */
#include "platform/Procesos.h"
#include "platform/AbrirDocumento.h"

#include "ApoyoPlataforma.h"
#include "EntornoPrueba.h"
#include "ProcesoPropio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// An absent or unreadable file gives an empty string, so polling a pid file that is not yet
// written reads 0 through toLongLong.
QString Leer(const QString& rsArchivo) {
    QFile archivo(rsArchivo);
    return archivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(archivo.readAll()) : QString();
}

// Without rbEjecutable the file keeps the permissions QFile created it with, which lack execute;
// the EACCES cases rely on this. A failed ASSERT returns only from this helper.
void Escribir_Programa(const QString& rsArchivo, const QByteArray& rTexto, bool rbEjecutable = true) {
    QFile archivo(rsArchivo);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(rTexto);
    archivo.close();
    if (rbEjecutable)
        archivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Signal 0 sends nothing; kill only reports whether the pid exists and may be signalled.
bool Vive(qint64 riPid) {
    return ::kill(static_cast<pid_t>(riPid), 0) == 0;
}

// The helper writes its process id and sleeps; returns that id once it is written.
qint64 Pid_Escrito(const QString& rsArchivo) {
    qint64 pid = 0;
    // Polls for up to 10000 ms. The assignment inside the check keeps the last value read, and 0
    // comes back on timeout, which callers reject with ASSERT_GT.
    return QTest::qWaitFor([&] { return (pid = Leer(rsArchivo).toLongLong()) > 0; }, 10000) ? pid : 0;
}

struct CasoExec {
    const char* nombre;
    QString programa;
    QStringList argumentos;
    int esperado;
};

void PrintTo(const CasoExec& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

class ExecAndWaitResultado : public ::testing::TestWithParam<CasoExec> {};

TEST_P(ExecAndWaitResultado, ReturnsWhatHappenedToTheProgram) {
    const CasoExec& caso = GetParam();
    EXPECT_EQ(ExecAndWait(caso.programa, caso.argumentos, 10, true, false), caso.esperado);
}

// Worked value: sh kills itself with SIGTERM (15 on Linux), so the expected result is 128 + 15 =
// 143. A folder given as the program gives EACCES. A name not found on PATH gives ENOENT, like a
// missing absolute path.
INSTANTIATE_TEST_SUITE_P(Cases, ExecAndWaitResultado,
                         ::testing::Values(CasoExec{"success", "sh", {"-c", "exit 0"}, 0},
                                           CasoExec{"exit_code", "sh", {"-c", "exit 7"}, 7},
                                           CasoExec{"killed_by_a_signal", "sh", {"-c", "kill -TERM $$"}, 128 + SIGTERM},
                                           CasoExec{"does_not_exist", "/nonexistent/powercfg", {}, ENOENT},
                                           CasoExec{"not_on_the_path", "nerla-no-such-program", {}, ENOENT},
                                           CasoExec{"is_a_folder", "/tmp", {}, EACCES}),
                         [](const auto& rFila) { return std::string(rFila.param.nombre); });

TEST(ExecAndWait, AFileWithoutExecutePermissionGivesEacces) {
    const QString programa = Carpeta_De_Prueba() + "/no-ejecutable";
    Escribir_Programa(programa, "#!/bin/sh\n", false);
    EXPECT_EQ(ExecAndWait(programa, {}, 10, true, false), EACCES);
}

// First run: a 1-second limit with killing, so the 30-second helper is killed and 2 comes back.
// Second run: the same limit without killing returns 1 and the helper lives on, so the test ends
// it with SIGKILL.
TEST(ExecAndWait, PastTheTimeItKillsItIfAskedElseLetsItRun) {
    const QString archivoPid = Carpeta_De_Prueba() + "/pid";

    EXPECT_EQ(ExecAndWait(Ayudante(), {"dormir", archivoPid, "30"}, 1, true, false), 2);
    const qint64 matado = Pid_Escrito(archivoPid);
    ASSERT_GT(matado, 0);
    EXPECT_FALSE(Vive(matado));

    // Removed so the second poll cannot read the first helper's pid.
    QFile::remove(archivoPid);
    EXPECT_EQ(ExecAndWait(Ayudante(), {"dormir", archivoPid, "30"}, 1, false, false), 1);
    const qint64 suelto = Pid_Escrito(archivoPid);
    ASSERT_GT(suelto, 0);
    EXPECT_TRUE(Vive(suelto)) << "without kill it runs on";
    ::kill(static_cast<pid_t>(suelto), SIGKILL);
}

// printf repeats its format for each argument, so each argument comes out whole before "|\n". No
// shell reads them, so quotes, $HOME, ";" and ">" stay literal and no otro.txt appears in the
// current folder.
TEST(ExecAndWait, TheOutputGoesToTheFileAndTheArgumentsArriveWhole) {
    const QString salida = Carpeta_De_Prueba() + "/readsetting.txt";
    const QStringList argumentos = {"%s|\n", "a b", "\"comillas\" $HOME", "; rm -rf x", ">", "otro.txt"};
    ASSERT_EQ(ExecAndWait("printf", argumentos, 10, true, false, salida), 0);
    EXPECT_EQ(Leer(salida), "a b|\n\"comillas\" $HOME|\n; rm -rf x|\n>|\notro.txt|\n");
    EXPECT_EQ(Modo(salida), 0600);
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/otro.txt"));

    // As with ">", an earlier output is replaced.
    ASSERT_EQ(ExecAndWait("printf", {"corto"}, 10, true, false, salida), 0);
    // The shorter second output leaves nothing of the first, so the file is truncated, not
    // overwritten in place.
    EXPECT_EQ(Leer(salida), "corto");

    // An output file that cannot be created, here in a missing folder, is reported as its errno
    // instead of the program's result.
    EXPECT_EQ(ExecAndWait("true", {}, 10, true, false, Carpeta_De_Prueba() + "/no-existe/x.txt"), ENOENT);
}

// The 50 ms timer can fire only if ExecAndWait runs the event loop during the one-second sleep. A
// limit of 0 still lets the program finish with 0.
TEST(ExecAndWait, WhileItWaitsTheWindowKeepsServingEvents) {
    bool atendido = false;
    QTimer::singleShot(50, [&] { atendido = true; });
    EXPECT_EQ(ExecAndWait("sleep", {"1"}, 0, false, false), 0);
    EXPECT_TRUE(atendido);
}

TEST(ExecAndWait, WhenTheApplicationEndsItStopsWaiting) {
    // An application told to end stays so: no event loop of this process would run again.
    if (En_Proceso_Propio())
        return;
    const QString archivoPid = Carpeta_De_Prueba() + "/pid";
    // After 300 ms the application is told to exit. ExecAndWait then returns 1, and although
    // killing is on, the helper is still alive.
    QTimer::singleShot(300, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(ExecAndWait(Ayudante(), {"dormir", archivoPid, "30"}, 0, true, false), 1);
    const qint64 pid = Pid_Escrito(archivoPid);
    EXPECT_TRUE(Vive(pid));
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

// Iniciar_Programa returns at once, and the pid it reports is the one the helper wrote, so it is
// the program's own process.
TEST(Processes, StartDoesNotWaitAndEndReachesOnlyTheNamedProgram) {
    const QString archivoPid = Carpeta_De_Prueba() + "/pid";
    const TProcesoIniciado proceso = Iniciar_Programa(Ayudante(), {"dormir", archivoPid, "30"});
    ASSERT_TRUE(proceso.Iniciado()) << qPrintable(proceso.psError);
    EXPECT_EQ(Pid_Escrito(archivoPid), proceso.piPid);

    // Here the upper-case name and a path in another folder both match. An unrelated name neither
    // matches nor stops the process, and pid 0 is refused.
    EXPECT_TRUE(Es_Proceso_Del_Programa(proceso.piPid, "NERLA_AYUDANTE_PLATAFORMA"));
    EXPECT_FALSE(Terminar_Proceso(proceso.piPid, "Chimora"));
    EXPECT_TRUE(Vive(proceso.piPid));
    EXPECT_TRUE(Terminar_Proceso(proceso.piPid, "/otra/carpeta/nerla_ayudante_plataforma"));
    // Termination is not instant, so the test polls up to 10 s until the pid no longer belongs to
    // the program.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !Es_Proceso_Del_Programa(proceso.piPid, "nerla_ayudante_plataforma"); }, 10000));
    EXPECT_FALSE(Terminar_Proceso(0, "nerla_ayudante_plataforma"));
}

TEST(Processes, AProgramThatDoesNotStartGivesTheSystemError) {
    const TProcesoIniciado proceso = Iniciar_Programa("/nonexistent/Chimora", {"x"});
    EXPECT_FALSE(proceso.Iniciado());
    EXPECT_EQ(proceso.piError, ENOENT);
    EXPECT_EQ(proceso.psError, Texto_Error_Sistema(ENOENT));
    EXPECT_FALSE(proceso.psError.isEmpty());
}

struct CasoArranque {
    const char* nombre;
    std::function<QString()> programa; // writes the program when it needs one
    QStringList argumentos;
    int esperado;
};
void PrintTo(const CasoArranque& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
class FailedStart : public ::testing::TestWithParam<CasoArranque> {};

// Whatever kept the program from starting is what both ways of starting it report.
TEST_P(FailedStart, GivesTheRealCause) {
    const CasoArranque& caso = GetParam();
    // The program is made here, when the case runs, so any file it needs is written at that point
    // rather than when the cases are instantiated.
    const QString programa = caso.programa();
    const TProcesoIniciado proceso = Iniciar_Programa(programa, caso.argumentos);
    EXPECT_FALSE(proceso.Iniciado());
    EXPECT_EQ(proceso.piError, caso.esperado);
    EXPECT_EQ(proceso.psError, Texto_Error_Sistema(caso.esperado));
    // ExecAndWait with the same program must return the same errno that Iniciar_Programa reported.
    EXPECT_EQ(ExecAndWait(programa, caso.argumentos, 10, true, false), caso.esperado);
}

// The huge argument is 200 * 1024 = 204800 characters, over the limit, so exec gives E2BIG. A
// script without execute permission gives EACCES. A 64-byte file with no interpreter line gives
// ENOEXEC.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedStart,
    ::testing::Values(
        // One argument longer than the kernel takes (128 KiB).
        CasoArranque{"huge_argument", [] { return QStringLiteral("true"); }, {QString(200 * 1024, 'a')}, E2BIG},
        CasoArranque{"does_not_exist", [] { return QStringLiteral("/nonexistent/Chimora"); }, {}, ENOENT},
        CasoArranque{"no_execute_permission",
                     [] {
                         const QString programa = Carpeta_De_Prueba() + "/sin-permiso";
                         Escribir_Programa(programa, "#!/bin/sh\nexit 0\n", false);
                         return programa;
                     },
                     {},
                     EACCES},
        // Found and executable, but its interpreter is missing: only exec itself can tell.
        CasoArranque{"missing_interpreter",
                     [] {
                         const QString programa = Carpeta_De_Prueba() + "/sin-interprete";
                         // The file is executable and found, so the failure can come only from the
                         // interpreter path on its first line.
                         Escribir_Programa(programa, "#!/nonexistent/sh\nexit 0\n");
                         return programa;
                     },
                     {},
                     ENOENT},
        CasoArranque{"not_a_program",
                     [] {
                         const QString programa = Carpeta_De_Prueba() + "/basura";
                         Escribir_Programa(programa, QByteArray(64, '\x01'));
                         return programa;
                     },
                     {},
                     ENOEXEC}),
    [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

TEST(OpenDocument, HandsItToXdgOpenAsOneArgument) {
    // A stand-in xdg-open on PATH records what it is given.
    const QString carpeta = Carpeta_De_Prueba() + "/bin";
    QDir().mkpath(carpeta);
    const QString salida = Carpeta_De_Prueba() + "/abierto.txt";
    // The script prints each argument followed by "|" to a temporary file, then renames it, so the
    // test never reads a half-written result. It sets its own PATH because the test's PATH holds
    // only this folder.
    Escribir_Programa(carpeta + "/xdg-open", "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s|' \"$@\" > \"" +
                                                 salida.toUtf8() + ".tmp\"\nmv \"" + salida.toUtf8() + ".tmp\" \"" +
                                                 salida.toUtf8() + "\"\n");
    qputenv("PATH", carpeta.toUtf8());

    struct Caso {
        QString direccion;
        QString recibido;
    };
    // A relative name starting with "-" must reach xdg-open as an absolute path in the current
    // folder. The file is created so that this path exists.
    QDir::setCurrent(Carpeta_De_Prueba());
    Escribir_Programa(Carpeta_De_Prueba() + "/-systemlog.txt", "", false);
    const Caso casos[] = {
        {"mailto:support@example.org?subject=&body=", "mailto:support@example.org?subject=&body="},
        {"https://www.example.org/es/ ; id", "https://www.example.org/es/ ; id"},
        {"-systemlog.txt", Carpeta_De_Prueba() + "/-systemlog.txt"},
    };
    for (const Caso& caso : casos) {
        QFile::remove(salida);
        ASSERT_TRUE(Abrir_Documento(caso.direccion).Iniciado());
        // Abrir_Documento does not wait, so the test polls for the renamed file.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(salida); }, 10000));
        EXPECT_EQ(Leer(salida), caso.recibido + "|");
    }

    // With PATH pointing at a folder that holds no xdg-open, the start fails with ENOENT.
    qputenv("PATH", (Carpeta_De_Prueba() + "/vacia").toUtf8());
    EXPECT_EQ(Abrir_Documento("https://www.example.org/").piError, ENOENT);
}

} // namespace
