// The real resident program as a user starts it, talking over a session bus.
#include "BusPrivado.h"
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
#include <gtest/gtest.h>

using TMensaje = TMensajesSistema::TMensaje;

namespace {

class OrganizerProcesoTest : public ::testing::Test {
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

    static void Iniciar(QProcess& fProceso,
                        const QProcessEnvironment& rEntorno = QProcessEnvironment::systemEnvironment()) {
        fProceso.setProcessEnvironment(rEntorno);
        fProceso.setProcessChannelMode(QProcess::ForwardedChannels);
        fProceso.start(qEnvironmentVariable("NERLA_BIN_DIR") + QStringLiteral("/Organizer"), QStringList{});
        ASSERT_TRUE(fProceso.waitForStarted(10000));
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

TEST_F(OrganizerProcesoTest, ASecondStartLeavesOneInstanceAndTheShutDownMessageEndsIt) {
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

// A new user's first reminder: due a few seconds after the start, it starts the alert window
// beside the program with the reminder's file, and gets its "LastRunTime".
TEST_F(OrganizerProcesoTest, AReminderDueInAFewSecondsStartsChimoraAndGetsItsLastRunTime) {
    const QString carpeta = Carpeta_Tareas();
    ASSERT_TRUE(QDir().mkpath(carpeta));
    TTipoTarea tarea;
    tarea.tsTaskName = QStringLiteral("Call Ana");
    tarea.tsMensaje = QStringLiteral("About the 5th");
    tarea.tiChimora = 2;
    tarea.tiTareaTipo = TipoUnaVez;
    tarea.tdFechaInicio = FechaOle::Desde(2030, 6, 1, 10, 0, 3);
    const QString archivo = QDir(carpeta).filePath(QStringLiteral("data call.od"));
    Grabar_Archivo_Tarea(archivo, tarea);

    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("NERLA_NOW"), QStringLiteral("2030-06-01T10:00:00"));
    Iniciar(pPrimero, entorno);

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

} // namespace
