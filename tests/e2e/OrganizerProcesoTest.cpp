// The real resident program as a user starts it, talking over a session bus.
#include "BusPrivado.h"
#include "EntornoPrueba.h"
#include "Esperar.h"
#include "common/ArchivoTarea.h"
#include "common/CargarTareas.h"
#include "common/FechaOle.h"
#include "platform/Carpetas.h"
#include "platform/MensajesSistema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using TMensaje = TMensajesSistema::TMensaje;

namespace {

class OrganizerProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        pOyente = Crear_Mensajes_Sistema();
        ASSERT_TRUE(pOyente->Conectado());
    }
    void TearDown() override {
        // Ends every program on this test's bus, alert windows included, also after a failure.
        pOyente->Publicar(TMensaje::NerlaOrganizerShutDownMessage);
        for (QProcess* p : {&pPrimero, &pSegundo})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    static QString Organizer() { return qEnvironmentVariable("NERLA_BIN_DIR") + QStringLiteral("/Organizer"); }

    // raOrden: the program, or a command that runs it (such as setpriv), and its arguments.
    static void Iniciar(QProcess& fProceso,
                        const QProcessEnvironment& rEntorno = QProcessEnvironment::systemEnvironment(),
                        const QStringList& raOrden = {Organizer()}) {
        fProceso.setProcessEnvironment(rEntorno);
        fProceso.setProcessChannelMode(QProcess::ForwardedChannels);
        fProceso.start(raOrden.front(), raOrden.mid(1));
        ASSERT_TRUE(fProceso.waitForStarted(10000));
    }

    // The clock of a program started with it reads 1 June 2030, 10:00:00 at its start.
    static QProcessEnvironment Al_Inicio() {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("NERLA_NOW"), QStringLiteral("2030-06-01T10:00:00"));
        return entorno;
    }

    // A one-time reminder with the notification only (no alert window, no sound), due
    // riSegundos after the start of Al_Inicio; its path.
    static QString Recordatorio(const QString& rsNombre, int riSegundos) {
        const QString carpeta = Carpeta_Tareas();
        EXPECT_TRUE(QDir().mkpath(carpeta));
        TTipoTarea tarea;
        tarea.tsTaskName = rsNombre;
        tarea.tiChimora = ModoAviso;
        tarea.tiTocarSonido = 0;
        tarea.tiTareaTipo = TipoUnaVez;
        tarea.tdFechaInicio = FechaOle::Desde(2030, 6, 1, 10, 0, riSegundos);
        const QString archivo = QDir(carpeta).filePath(rsNombre + QStringLiteral(".od"));
        Grabar_Archivo_Tarea(archivo, tarea);
        return archivo;
    }

    // The reminder fired: it got its "LastRunTime".
    static bool Disparado(const QString& rsArchivo) {
        TTipoTarea tarea;
        try {
            return Leer_Tarea(rsArchivo, tarea) == 0 && tarea.tdLastRunTime > 0;
        } catch (const EArchivoTarea&) {
            return false;
        }
    }

    static QString Bloqueo() {
        return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
               QStringLiteral("/NerlaOrganizerMutex.lock");
    }

    TBusPrivado pBus;
    std::unique_ptr<TMensajesSistema> pOyente;
    QProcess pPrimero;
    QProcess pSegundo;
};

TEST_F(OrganizerProcessTest, ASecondStartLeavesOneInstanceAndTheShutDownMessageEndsIt) {
    Iniciar(pPrimero);
    ASSERT_TRUE(Esperar_Hasta([] { return QFile::exists(Bloqueo()); }, 20000));

    QSignalSpy llamadas(pOyente.get(), &TMensajesSistema::NerlaOrganizerMessage);
    Iniciar(pSegundo);
    ASSERT_TRUE(pSegundo.waitForFinished(20000));
    EXPECT_EQ(pSegundo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pSegundo.exitCode(), 0);
    EXPECT_TRUE(Esperar_Hasta([&] { return llamadas.size() == 1; })); // it asked the first one to come forward
    EXPECT_EQ(pPrimero.state(), QProcess::Running);

    // The first one may still be starting (the lock comes before its bus subscription), and a
    // broadcast reaches only those already listening: post until it ends.
    ASSERT_TRUE(Esperar_Hasta(
        [&] {
            QProcess::execute(QStringLiteral("dbus-send"),
                              {QStringLiteral("--session"), QStringLiteral("--type=signal"), QStringLiteral("/"),
                               QStringLiteral("org.nerla.Organizer.NerlaOrganizerShutDownMessage")});
            return pPrimero.waitForFinished(500);
        },
        20000));
    EXPECT_EQ(pPrimero.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pPrimero.exitCode(), 0);
}

// Restarted by an X11 session manager (-session ID) or given Qt's own options, the program starts
// as the resident program.
struct TCasoInicio {
    const char* psNombre;
    QStringList paArgumentos;
};

void PrintTo(const TCasoInicio& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.psNombre;
}

class ResidentStart : public OrganizerProcessTest, public ::testing::WithParamInterface<TCasoInicio> {};

TEST_P(ResidentStart, StartsTheResidentProgram) {
    Iniciar(pPrimero, QProcessEnvironment::systemEnvironment(), QStringList{Organizer()} + GetParam().paArgumentos);
    Esperar_Hasta([&] { return QFile::exists(Bloqueo()) || pPrimero.state() == QProcess::NotRunning; }, 20000);
    ASSERT_EQ(pPrimero.state(), QProcess::Running) << "exit status " << pPrimero.exitCode();
    EXPECT_TRUE(QFile::exists(Bloqueo()));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ResidentStart,
    ::testing::Values(TCasoInicio{"SessionManagerRestart", {"-session", "10d3a4b5c6000171234567890_1"}},
                      TCasoInicio{"SessionJoinedAndSilent", {"silent", "-session=10d3a4b5c6000171234567890_1"}},
                      TCasoInicio{"QtsOwnOptions", {"-platform", "offscreen", "-style", "Fusion", "--reverse"}}),
    [](const ::testing::TestParamInfo<TCasoInicio>& rInfo) { return std::string(rInfo.param.psNombre); });

// A new user's first reminder: due a few seconds after the start, it starts the alert window
// beside the program with the reminder's file, and gets its "LastRunTime".
TEST_F(OrganizerProcessTest, AReminderDueInAFewSecondsStartsChimoraAndGetsItsLastRunTime) {
    const QString carpeta = Carpeta_Tareas();
    ASSERT_TRUE(QDir().mkpath(carpeta));
    TTipoTarea tarea;
    tarea.tsTaskName = QStringLiteral("Call Ana");
    tarea.tsMensaje = QStringLiteral("About the 5th");
    tarea.tiChimora = ModoVentana;
    tarea.tiTareaTipo = TipoUnaVez;
    tarea.tdFechaInicio = FechaOle::Desde(2030, 6, 1, 10, 0, 3);
    const QString archivo = QDir(carpeta).filePath(QStringLiteral("data call.od"));
    Grabar_Archivo_Tarea(archivo, tarea);

    Iniciar(pPrimero, Al_Inicio());

    // The alert window runs with the reminder's file among its arguments.
    const auto Chimora_Con_El_Archivo = [&] {
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
            if (!cmdline.open(QIODevice::ReadOnly))
                continue;
            const QList<QByteArray> argumentos = cmdline.readAll().split('\0');
            if (argumentos.size() > 1 && argumentos[0].endsWith("/Chimora") && argumentos[1] == archivo.toUtf8())
                return true;
        }
        return false;
    };
    ASSERT_TRUE(Esperar_Hasta(Chimora_Con_El_Archivo, 30000));
    TTipoTarea leida;
    ASSERT_TRUE(Esperar_Hasta([&] { return Leer_Tarea(archivo, leida) == 0 && leida.tdLastRunTime > 0; }, 10000));
    EXPECT_NEAR(leida.tdLastRunTime, tarea.tdFechaInicio, 1.0 / 86400000);

    // The notification's Close reaches every alert window that listens already; the window may
    // still be starting, so it is posted until the window has gone.
    EXPECT_TRUE(Esperar_Hasta(
        [&] {
            pOyente->Publicar(TMensaje::NerlaOrganizerClose);
            QTest::qWait(300);
            return !Chimora_Con_El_Archivo();
        },
        20000));
    ASSERT_TRUE(pOyente->Publicar(TMensaje::NerlaOrganizerShutDownMessage));
    EXPECT_TRUE(pPrimero.waitForFinished(20000));
}

// Nobody answers the box that names a bad file at the start: the reminders fire all the same.
TEST_F(OrganizerProcessTest, AStartWithAnInvalidFileWhoseBoxStaysOpenStillFires) {
    const QString archivo = Recordatorio(QStringLiteral("due"), 5);
    QFile basura(QDir(Carpeta_Tareas()).filePath(QStringLiteral("bad.od")));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("not a reminder\r\n");
    basura.close();
    Iniciar(pPrimero, Al_Inicio());
    EXPECT_TRUE(Esperar_Hasta([&] { return Disparado(archivo); }, 30000));
}

// A reminder file the program may not read (a restore left it another user's): the two beside it
// are listed and fire, and the thread goes on.
TEST_F(OrganizerProcessTest, AFileThisUserCannotReadLeavesTheOthersFiring) {
    const QString uno = Recordatorio(QStringLiteral("a one"), 4);
    const QString ajeno = Recordatorio(QStringLiteral("b not mine"), 4);
    const QString dos = Recordatorio(QStringLiteral("c two"), 6);
    QStringList orden{Organizer()};
    if (::geteuid() == 0) {
        // The superuser reads anything: the program runs as a user without privilege who owns
        // the test folders, and the one file stays the superuser's.
        constexpr uid_t kOtro = 65534;
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            GTEST_SKIP() << "running as root without setpriv: no unprivileged user to run as";
        orden = QStringList{QStringLiteral("setpriv"),
                            QStringLiteral("--reuid=%1").arg(kOtro),
                            QStringLiteral("--regid=%1").arg(kOtro),
                            QStringLiteral("--clear-groups"),
                            QStringLiteral("--"),
                            Organizer()};
        if (QProcess::execute(orden.front(), orden.mid(1) + QStringList{QStringLiteral("--version")}) != 0)
            GTEST_SKIP() << "another user cannot run the program from this build folder";
        const std::filesystem::path base(QFile::encodeName(Carpeta_De_Prueba()).toStdString());
        ASSERT_EQ(::lchown(base.c_str(), kOtro, kOtro), 0);
        for (const auto& entrada : std::filesystem::recursive_directory_iterator(base))
            ASSERT_EQ(::lchown(entrada.path().c_str(), kOtro, kOtro), 0) << entrada.path();
        ASSERT_EQ(::chown(QFile::encodeName(ajeno).constData(), 0, 0), 0);
    } else {
        ASSERT_EQ(::chmod(QFile::encodeName(ajeno).constData(), 0), 0);
    }
    Iniciar(pPrimero, Al_Inicio(), orden);
    EXPECT_TRUE(Esperar_Hasta([&] { return Disparado(uno) && Disparado(dos); }, 30000));
    EXPECT_EQ(pPrimero.state(), QProcess::Running);
    if (::geteuid() != 0)
        ::chmod(QFile::encodeName(ajeno).constData(), 0600);
}

} // namespace
