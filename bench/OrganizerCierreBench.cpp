// The time from the shut-down message to the end of the resident program's process, with 10,000
// reminders in its folder, and as the floor the same with the folder empty, both in every
// iteration. The message comes once the alert thread runs (a reminder due one second after the
// start has fired), at a different moment of the thread's one-second pause each time.
// The program is the Organizer beside this benchmark, or the one NERLA_ORGANIZER names.
#include "common/ArchivoTarea.h"
#include "common/CargarTareas.h"
#include "common/FechaOle.h"
#include "platform/Carpetas.h"
#include "platform/MensajesSistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kTareas = 10000;

QTemporaryDir& Casa() {
    static QTemporaryDir casa;
    return casa;
}

// The data folder of the folder with riTareas reminders.
QString Datos(int riTareas) {
    return Casa().filePath(QStringLiteral("data%1").arg(riTareas));
}

QString Programa() {
    const QString elegido = qEnvironmentVariable("NERLA_ORGANIZER");
    return elegido.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/Organizer") : elegido;
}

// The programs start on 1 June 2030 at 10:00:00; the reminders of the folder come later.
TTipoTarea Tarea(const QString& rsNombre, double rdInicio, int riTipo) {
    TTipoTarea t;
    t.tsTaskName = rsNombre;
    t.tsMensaje = QStringLiteral("First line of the message\r\nSecond line");
    t.tiChimora = ModoAviso;
    t.tiTocarSonido = 0;
    t.tiTareaTipo = riTipo;
    t.tdFechaInicio = rdInicio;
    t.tsDiasSemana = QStringLiteral("135");
    t.tdFechaCreacion = FechaOle::Desde(2030, 5, 1, 9, 0, 0);
    return t;
}

QString Carpeta_Tareas_De(int riTareas) {
    qputenv("XDG_DATA_HOME", Datos(riTareas).toUtf8());
    return Carpeta_Tareas();
}

void Crear_Carpeta(int riTareas) {
    const QString carpeta = Carpeta_Tareas_De(riTareas);
    QDir().mkpath(carpeta);
    for (int i = 0; i < riTareas; ++i)
        Grabar_Archivo_Tarea(carpeta + QStringLiteral("data%1.od").arg(i, 5, 10, QLatin1Char('0')),
                             Tarea(QStringLiteral("Reminder %1").arg(i), FechaOle::Desde(2030, 6, 2, 8, 0, i % 3600),
                                   i % 2 == 0 ? TipoDiaria : TipoSemanal));
}

// The reminder that shows the thread runs: due one second after the start, written anew for every start.
QString Marcador(int riTareas) {
    return Carpeta_Tareas_De(riTareas) + QStringLiteral("marker.od");
}

bool Disparado(const QString& rsArchivo) {
    TTipoTarea tarea;
    try {
        return Leer_Tarea(rsArchivo, tarea) == 0 && tarea.tdLastRunTime > 0;
    } catch (const EArchivoTarea&) {
        return false;
    }
}

// Starts the program on the folder, waits until its thread has fired the marker, waits
// riDesfaseMs more and sends the shut-down message; the milliseconds until the process ended,
// or -1 when something failed.
double Cierre_Ms(TMensajesSistema& rBus, int riTareas, int riDesfaseMs) {
    const QString marcador = Marcador(riTareas);
    Grabar_Archivo_Tarea(marcador, Tarea(QStringLiteral("marker"), FechaOle::Desde(2030, 6, 1, 10, 0, 1), TipoUnaVez));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), Datos(riTareas));
    QProcess proceso;
    proceso.setProcessEnvironment(entorno);
    proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proceso.start(Programa(), {});
    if (!proceso.waitForStarted(10000))
        return -1;
    QElapsedTimer espera;
    espera.start();
    while (!Disparado(marcador)) {
        if (espera.elapsed() > 60000 || proceso.state() == QProcess::NotRunning) {
            proceso.kill();
            proceso.waitForFinished(5000);
            return -1;
        }
        QThread::msleep(10);
    }
    QThread::msleep(static_cast<unsigned long>(riDesfaseMs));
    QElapsedTimer reloj;
    reloj.start();
    rBus.Publicar(TMensajesSistema::TMensaje::NerlaOrganizerShutDownMessage);
    if (!proceso.waitForFinished(30000)) {
        proceso.kill();
        proceso.waitForFinished(5000);
        return -1;
    }
    return static_cast<double>(reloj.nsecsElapsed()) / 1e6;
}

void BM_Cierre(benchmark::State& state) {
    auto bus = Crear_Mensajes_Sistema();
    if (!bus->Conectado()) {
        state.SkipWithError("no session bus");
        return;
    }
    double sumaTareas = 0;
    double sumaVacia = 0;
    double peor = 0;
    int vuelta = 0;
    for (auto _ : state) {
        // Spread over the thread's pause, the same moments for both folders.
        const int desfase = (vuelta++ * 373) % 1000;
        const double conTareas = Cierre_Ms(*bus, kTareas, desfase);
        const double vacia = Cierre_Ms(*bus, 0, desfase);
        if (conTareas < 0 || vacia < 0) {
            state.SkipWithError("the program did not start, fire or end");
            break;
        }
        state.SetIterationTime(conTareas / 1e3);
        sumaTareas += conTareas;
        sumaVacia += vacia;
        peor = std::max(peor, conTareas);
    }
    if (vuelta > 0) {
        state.counters["mean_10000_ms"] = sumaTareas / vuelta;
        state.counters["worst_10000_ms"] = peor;
        state.counters["mean_empty_ms"] = sumaVacia / vuelta;
        state.counters["ratio"] = sumaVacia > 0 ? sumaTareas / sumaVacia : 0;
    }
}
BENCHMARK(BM_Cierre)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

int main(int argc, char** argv) {
    for (const char* sub : {"config", "runtime", "xdg"})
        QDir(Casa().path()).mkpath(QString::fromLatin1(sub));
    qputenv("XDG_CONFIG_HOME", Casa().filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", Casa().filePath(QStringLiteral("runtime")).toUtf8());
    qputenv("XDG_CONFIG_DIRS", Casa().filePath(QStringLiteral("xdg")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("NERLA_AUDIO_SINK", "fakesink sync=true");
    qputenv("NERLA_NOW", "2030-06-01T10:00:00");
    QCoreApplication app(argc, argv);
    Crear_Carpeta(kTareas);
    Crear_Carpeta(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
