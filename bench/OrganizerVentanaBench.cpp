// Organizer's main window with 10,000 reminders, offscreen: the time from creating the window
// to the list filled, the time of a reload after one reminder changed (and of the folder read
// inside it), and the longest time the window stops answering while reminders fire.
#include "common/ArchivoTarea.h"
#include "common/EscriturasTarea.h"
#include "common/FechaOle.h"
#include "common/LectorTareas.h"
#include "common/Reloj.h"
#include "organizer/engine/uThreadAlerta.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/main/uMain.h"
#include "platform/Carpetas.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <atomic>
#include <benchmark/benchmark.h>
#include <memory>
#include <thread>

using namespace Organizer;

namespace {

constexpr int kTareas = 10000;

// Every type in turn, with a message of a few lines, as the editor writes them; some ran before.
TTipoTarea Tarea(int riIndice, double rdHoy) {
    TTipoTarea t;
    t.tsTaskName = QStringLiteral("Reminder %1").arg(riIndice);
    t.tsMensaje = QStringLiteral("First line of the message\r\nSecond line\r\nA third line, a little longer");
    t.tsSummary = QStringLiteral("Schedule summary");
    t.tiChimora = 1;
    t.tiTareaTipo = 1 + riIndice % 7;
    t.tdFechaInicio = rdHoy - 3 + (riIndice % 97) * 0.37;
    t.tdFechaFin = rdHoy + 400;
    t.tiSiempreRepetirHasta = riIndice % 2;
    t.tsDiasSemana = QStringLiteral("135");
    t.tsMeses = QStringLiteral(",01,06,12,");
    t.tsDias = QStringLiteral(",01,15,32,");
    t.tsHorasLista = QStringLiteral("08:00 AM,01:30 PM");
    t.tdFechaCreacion = rdHoy - 30;
    t.tdLastRunTime = riIndice % 3 == 0 ? 0 : rdHoy - 1 - (riIndice % 11);
    return t;
}

QStringList& Archivos() {
    static QStringList archivos;
    return archivos;
}

void Crear_Tareas() {
    const QString carpeta = Carpeta_Tareas();
    QDir().mkpath(carpeta);
    const double hoy = FechaOle::Dia(Reloj::Ahora());
    for (int i = 0; i < kTareas; ++i) {
        const QString ruta = carpeta + QStringLiteral("data%1.od").arg(i, 5, 10, QLatin1Char('0'));
        Grabar_Archivo_Tarea(ruta, Tarea(i, hoy));
        Archivos() << ruta;
    }
}

QTreeWidget* Lista(TfrmMain& rVentana) {
    return rVentana.findChild<QTreeWidget*>(QStringLiteral("ListView"));
}

// Serves events until the condition holds; false after 60 s.
template <class F> bool Esperar(F rCondicion) {
    QElapsedTimer limite;
    limite.start();
    while (!rCondicion()) {
        if (limite.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

std::unique_ptr<TfrmMain> Abrir() {
    auto ventana = std::make_unique<TfrmMain>(QStringList{});
    ventana->Mostrar_Al_Iniciar();
    return ventana;
}

void BM_Inicio_Hasta_Lista(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        auto ventana = Abrir();
        if (!Esperar([&] { return Lista(*ventana)->topLevelItemCount() == kTareas; })) {
            state.SkipWithError("the list was not filled");
            break;
        }
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_Inicio_Hasta_Lista)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// What a firing does to the window: the thread writes "LastRunTime", asks the window to show
// the notification (and waits for it), then asks it to reload.
void BM_Recarga_Tras_Un_Cambio(benchmark::State& state) {
    auto ventana = Abrir();
    if (!Esperar([&] { return ventana->findChild<TThreadAlerta*>() != nullptr; })) {
        state.SkipWithError("no thread");
        return;
    }
    TThreadAlerta* hilo = ventana->findChild<TThreadAlerta*>();
    int i = 0;
    for (auto _ : state) {
        Grabar_LastRunTime(Archivos()[i++ % kTareas], Reloj::Ahora());
        QElapsedTimer reloj;
        reloj.start();
        Q_EMIT hilo->Mensaje_Thread(1026, 1, 0, QString());
        QCoreApplication::processEvents();
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_Recarga_Tras_Un_Cambio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The reader alone on the same folder, after the same change: what a reload spends outside the
// window's own work.
void BM_Lectura_Tras_Un_Cambio(benchmark::State& state) {
    TLectorTareas lector;
    TTablaTareas tabla;
    QList<TArchivoInvalido> invalidos;
    lector.Leer(Carpeta_Tareas(), tabla, invalidos);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Grabar_LastRunTime(Archivos()[i++ % kTareas], Reloj::Ahora());
        state.ResumeTiming();
        lector.Leer(Carpeta_Tareas(), tabla, invalidos);
        benchmark::DoNotOptimize(tabla);
    }
}
BENCHMARK(BM_Lectura_Tras_Un_Cambio)->Unit(benchmark::kMillisecond)->Iterations(10);

// The longest gap between two ticks of a 5 ms timer while ten reminders fire, 300 ms apart.
void BM_Mayor_Pausa_Al_Disparar(benchmark::State& state) {
    auto ventana = Abrir();
    if (!Esperar([&] { return ventana->findChild<TThreadAlerta*>() != nullptr; })) {
        state.SkipWithError("no thread");
        return;
    }
    TThreadAlerta* hilo = ventana->findChild<TThreadAlerta*>();
    double peor = 0;
    for (auto _ : state) {
        std::atomic<bool> listo{false};
        QElapsedTimer entreTics;
        qint64 mayor = 0;
        QTimer tic;
        tic.setInterval(5);
        QObject::connect(&tic, &QTimer::timeout, [&] { mayor = std::max(mayor, entreTics.restart()); });
        entreTics.start();
        tic.start();
        std::thread disparos([&] {
            for (int n = 0; n < 10; ++n) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                const QString archivo = Archivos()[n * 997 % kTareas];
                Grabar_LastRunTime(archivo, Reloj::Ahora());
                Q_EMIT hilo->Sincronizar_Desktop_Alert(archivo, QStringLiteral("Reminder"), QStringLiteral("Message"));
                Q_EMIT hilo->Mensaje_Thread(1026, 1, 0, QString());
            }
            listo = true;
        });
        Esperar([&] { return listo.load(); });
        disparos.join();
        QCoreApplication::processEvents();
        tic.stop();
        peor = std::max(peor, double(mayor));
        state.SetIterationTime(double(mayor) / 1e3);
    }
    state.counters["longest_stall_ms"] = peor;
}
BENCHMARK(BM_Mayor_Pausa_Al_Disparar)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir casa;
    for (const char* sub : {"config", "data", "runtime", "xdg"})
        QDir(casa.path()).mkpath(QString::fromLatin1(sub));
    qputenv("XDG_CONFIG_HOME", (casa.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (casa.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (casa.path() + QStringLiteral("/runtime")).toUtf8());
    qputenv("XDG_CONFIG_DIRS", (casa.path() + QStringLiteral("/xdg")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("NERLA_AUDIO_SINK", "fakesink sync=true");
    QApplication app(argc, argv);
    Fijar_Respondedor_Cajas([](const TCajaMensaje&) { return 1; });
    Crear_Tareas();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
