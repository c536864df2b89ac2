// The real resident program on a busy day: reloads asked for all the time and a folder lock
// held by another program; every reminder still fires at its second.
#include "BusPrivado.h"
#include "Esperar.h"
#include "common/ArchivoTarea.h"
#include "common/BloqueoCarpetaTareas.h"
#include "common/CargarTareas.h"
#include "common/FechaOle.h"
#include "platform/Carpetas.h"
#include "platform/MensajesSistema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using TMensaje = TMensajesSistema::TMensaje;

namespace {

constexpr double UnMs = 1.0 / 86400000.0;

class NothingIsLostProcess : public ::testing::Test {
protected:
    void SetUp() override {
        pOyente = Crear_Mensajes_Sistema();
        ASSERT_TRUE(pOyente->Conectado());
        ASSERT_TRUE(QDir().mkpath(Carpeta_Tareas()));
    }
    void TearDown() override {
        // Ends the program and every alert window on this test's bus, also after a failure.
        pOyente->Publicar(TMensaje::NerlaOrganizerShutDownMessage);
        if (pOrganizer.state() != QProcess::NotRunning && !pOrganizer.waitForFinished(10000))
            pOrganizer.kill();
        pOrganizer.waitForFinished(5000);
        // A window started just before the shutdown may have missed it; none may outlive the test
        // (it would hold the test's output open).
        for (const qint64 pid : Ventanas_Abiertas().values())
            ::kill(pid_t(pid), SIGKILL);
    }

    // A reminder due rsHora seconds after the program's start.
    QString Recordatorio(const QString& rsNombre, int riSegundo, TModoAlerta riChimora) {
        TTipoTarea tarea;
        tarea.tsTaskName = rsNombre;
        tarea.tiChimora = riChimora;
        tarea.tiTocarSonido = 0;
        tarea.tiTareaTipo = TipoUnaVez;
        tarea.tdFechaInicio = FechaOle::Desde(2030, 6, 1, 10, 0, riSegundo);
        tarea.tdFechaCreacion = FechaOle::Desde(2030, 6, 1, 9);
        const QString archivo = QDir(Carpeta_Tareas()).filePath(rsNombre + QStringLiteral(".od"));
        Grabar_Archivo_Tarea(archivo, tarea);
        return archivo;
    }

    void Iniciar(bool rbSinBus = false) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("NERLA_NOW"), QStringLiteral("2030-06-01T10:00:00"));
        if (rbSinBus)
            entorno.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
        pOrganizer.setProcessEnvironment(entorno);
        pOrganizer.setProcessChannelMode(QProcess::ForwardedChannels);
        pOrganizer.start(qEnvironmentVariable("NERLA_BIN_DIR") + QStringLiteral("/Organizer"), QStringList{});
        ASSERT_TRUE(pOrganizer.waitForStarted(10000));
    }

    static double Ultima_Ejecucion(const QString& rsArchivo) {
        TTipoTarea tarea;
        try {
            return Leer_Tarea(rsArchivo, tarea) == 0 ? tarea.tdLastRunTime : 0;
        } catch (const EArchivoTarea&) {
            return 0; // being replaced
        }
    }

    // The alert windows of this test's reminders that run now: task file and process id. Other
    // tests' windows on the same machine are not counted.
    static QHash<QString, qint64> Ventanas_Abiertas() {
        QHash<QString, qint64> ventanas;
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
            if (!cmdline.open(QIODevice::ReadOnly))
                continue;
            const QList<QByteArray> argumentos = cmdline.readAll().split('\0');
            if (argumentos.size() < 2 || !argumentos[0].endsWith("/Chimora"))
                continue;
            const QString archivo = QFile::decodeName(argumentos[1]);
            if (QFileInfo(archivo).absolutePath() == QDir(Carpeta_Tareas()).absolutePath())
                ventanas.insert(archivo, pid.toLongLong());
        }
        return ventanas;
    }

    bool Esperar_Ventana(const QString& rsArchivo, int riMs = 20000) {
        return Esperar_Hasta([&] { return Ventanas_Abiertas().contains(rsArchivo); }, riMs);
    }

    TBusPrivado pBus;
    std::unique_ptr<TMensajesSistema> pOyente;
    QProcess pOrganizer;
};

// ---- learned late, with no reload message ----

enum class TAprendida { Escrita_Sin_Mensaje, Valida_Tres_Segundos_Tarde, Snooze_Sin_Bus };

struct CasoTarde {
    const char* nombre;
    TAprendida pComo;
};

class LearnedLateProcess : public NothingIsLostProcess, public ::testing::WithParamInterface<CasoTarde> {};

TEST_P(LearnedLateProcess, TheReminderFiresWithoutARestart) {
    const CasoTarde& caso = GetParam();
    QString archivo;
    switch (caso.pComo) {
    case TAprendida::Escrita_Sin_Mensaje:
        Iniciar();
        // Once an earlier reminder fired, the program has read the folder and only a watch
        // tells it of the next file.
        ASSERT_TRUE(Esperar_Ventana(Recordatorio(QStringLiteral("first"), 2, ModoVentana)));
        archivo = Recordatorio(QStringLiteral("late"), 8, ModoVentana);
        break;
    case TAprendida::Valida_Tres_Segundos_Tarde: {
        archivo = QDir(Carpeta_Tareas()).filePath(QStringLiteral("late.od"));
        QFile basura(archivo);
        ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
        basura.write("being written");
        basura.close();
        Iniciar();
        // Due at 10:00:04; the file is whole only once a reminder of 10:00:07 fired.
        ASSERT_TRUE(Esperar_Ventana(Recordatorio(QStringLiteral("first"), 7, ModoVentana)));
        Recordatorio(QStringLiteral("late"), 4, ModoVentana);
        break;
    }
    case TAprendida::Snooze_Sin_Bus: {
        // Fired at 9:00, before the program started; its alert window is still open.
        archivo = Recordatorio(QStringLiteral("late"), 0, ModoVentana);
        TTipoTarea tarea;
        ASSERT_EQ(Leer_Tarea(archivo, tarea), 0);
        tarea.tdFechaInicio = tarea.tdLastRunTime = FechaOle::Desde(2030, 6, 1, 9);
        Grabar_Archivo_Tarea(archivo, tarea);
        Iniciar(true);
        ASSERT_TRUE(Esperar_Ventana(Recordatorio(QStringLiteral("first"), 2, ModoVentana)));
        // What the alert window writes for a snooze, with nobody to tell.
        tarea.tdSnoozeRun = FechaOle::Desde(2030, 6, 1, 10, 0, 6);
        Grabar_Archivo_Tarea(archivo, tarea);
        break;
    }
    }

    EXPECT_TRUE(Esperar_Ventana(archivo)) << caso.nombre;
    if (caso.pComo == TAprendida::Snooze_Sin_Bus) {
        // No shut-down message can reach it: the signal a logout sends ends it.
        pOrganizer.terminate();
        EXPECT_TRUE(pOrganizer.waitForFinished(10000));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LearnedLateProcess,
                         ::testing::Values(CasoTarde{"written_without_a_message", TAprendida::Escrita_Sin_Mensaje},
                                           CasoTarde{"valid_three_seconds_late",
                                                     TAprendida::Valida_Tres_Segundos_Tarde},
                                           CasoTarde{"snooze_without_a_bus", TAprendida::Snooze_Sin_Bus}),
                         [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

// A logout's SIGTERM ends the program as its Shut Down does: a write-back still waiting for the
// folder's lock is made when the lock comes free within its short wait, and the exit is clean.
TEST_F(NothingIsLostProcess, SigtermKeepsThePendingWriteBackAndExitsCleanly) {
    const QString archivo = Recordatorio(QStringLiteral("r"), 3, ModoVentana);
    const int cerrojo = ::open(QFile::encodeName(TBloqueoCarpetaTareas::Archivo_Bloqueo(archivo)).constData(),
                               O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(cerrojo, 0);
    ASSERT_EQ(::flock(cerrojo, LOCK_EX), 0);
    Iniciar();
    ASSERT_TRUE(Esperar_Ventana(archivo));
    EXPECT_EQ(Ultima_Ejecucion(archivo), 0);

    pOrganizer.terminate();
    ::close(cerrojo);

    ASSERT_TRUE(pOrganizer.waitForFinished(10000));
    EXPECT_EQ(pOrganizer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pOrganizer.exitCode(), 0);
    EXPECT_NEAR(Ultima_Ejecucion(archivo), FechaOle::Desde(2030, 6, 1, 10, 0, 3), UnMs);
}

TEST_F(NothingIsLostProcess, ReloadsAskedForAllTheTimeCostNoOccurrence) {
    QStringList archivos;
    for (int i = 0; i < 3; ++i)
        archivos << Recordatorio(QStringLiteral("r%1").arg(i), 5 + 2 * i, ModoAviso);
    Iniciar();

    // Snoozes, saves and quick reminders elsewhere: a reload asked for five times a second, so
    // one lands in the second before each due time whatever the program's start took.
    QElapsedTimer reloj;
    reloj.start();
    const auto disparados = [&] {
        pOyente->Publicar(TMensaje::NerlaOrganizerReadFiles);
        for (const QString& archivo : archivos)
            if (Ultima_Ejecucion(archivo) == 0)
                return false;
        return true;
    };
    while (!disparados() && reloj.elapsed() < 30000)
        QTest::qWait(200);

    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Ultima_Ejecucion(archivos[i]), FechaOle::Desde(2030, 6, 1, 10, 0, 5 + 2 * i), UnMs)
            << archivos[i].toStdString();
}

TEST_F(NothingIsLostProcess, AFolderLockHeldByAnotherProgramDelaysNoAlertWindow) {
    QStringList archivos;
    for (int i = 0; i < 3; ++i)
        archivos << Recordatorio(QStringLiteral("r%1").arg(i), 6, ModoVentana);
    const int cerrojo = ::open(QFile::encodeName(TBloqueoCarpetaTareas::Archivo_Bloqueo(archivos[0])).constData(),
                               O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(cerrojo, 0);
    ASSERT_EQ(::flock(cerrojo, LOCK_EX), 0);
    Iniciar();

    // All three windows come up together, within a second of each other.
    QElapsedTimer reloj;
    reloj.start();
    QHash<QString, qint64> vistas;
    while (vistas.size() < 3 && reloj.elapsed() < 40000) {
        for (const QString& archivo : Ventanas_Abiertas().keys())
            if (!vistas.contains(archivo))
                vistas.insert(archivo, reloj.elapsed());
        QTest::qWait(20);
    }
    ::close(cerrojo);
    ASSERT_EQ(vistas.size(), 3);
    const auto [primera, ultima] = std::minmax_element(vistas.cbegin(), vistas.cend());
    EXPECT_LT(*ultima - *primera, 1000);

    // Once the lock is free, every firing is recorded.
    for (const QString& archivo : archivos)
        EXPECT_TRUE(Esperar_Hasta([&] { return Ultima_Ejecucion(archivo) > 0; }, 10000)) << archivo.toStdString();
}

} // namespace
