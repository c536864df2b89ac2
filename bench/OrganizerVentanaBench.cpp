// Organizer's main window with 10,000 reminders, offscreen: the time from creating the window
// to the list filled and the longest time the window stops answering meanwhile, the longest time
// it stops answering for a reload after one reminder changed (and the folder read inside it) and
// while reminders fire, the processor time of a reload message that finds nothing changed, and
// the time the search takes to show what a keystroke finds.
// Where a figure needs a floor, the same is measured on an empty task folder, or with the window
// idle, in the same run.
#include "common/ArchivoTarea.h"
#include "common/EscriturasTarea.h"
#include "common/FechaOle.h"
#include "common/LectorTareas.h"
#include "common/ListaArchivos.h"
#include "common/Reloj.h"
#include "organizer/engine/uThreadAlerta.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/main/uMain.h"
#include "platform/Carpetas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>
#include <iterator>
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

// The benchmarks with an argument run on riTareas reminders: 10,000, or 0 (an empty folder).
QString& Casa() {
    static QString casa;
    return casa;
}

void Usar_Carpeta(int riTareas) {
    qputenv("XDG_DATA_HOME", (Casa() + (riTareas == 0 ? QStringLiteral("/vacia") : QStringLiteral("/data"))).toUtf8());
    QDir().mkpath(Carpeta_Tareas());
}

// Serves events for riMs milliseconds, sleeping while there are none.
void Servir(int riMs) {
    QEventLoop bucle;
    QTimer::singleShot(riMs, &bucle, &QEventLoop::quit);
    bucle.exec();
}

// Reloads asked for within this time of the last one wait and merge: the benchmarks that time
// one reload leave it between two.
constexpr int kMsEntreRecargas = 300;

double Cpu_Proceso_Ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void Crear_Tareas() {
    Usar_Carpeta(kTareas);
    const QString carpeta = Carpeta_Tareas();
    QDir().mkpath(carpeta);
    const double hoy = FechaOle::Dia(Reloj::Ahora());
    for (int i = 0; i < kTareas; ++i) {
        const QString ruta = carpeta + QStringLiteral("data%1.od").arg(i, 5, 10, QLatin1Char('0'));
        Grabar_Archivo_Tarea(ruta, Tarea(i, hoy));
        Archivos() << ruta;
    }
}

// The rows the list shows.
int Filas(TfrmMain& rVentana) {
    return rVentana.findChild<QTreeView*>(QStringLiteral("ListView"))->model()->rowCount();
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

// The window on the task folder of XDG_DATA_HOME as it is.
std::unique_ptr<TfrmMain> Abrir_Aqui() {
    auto ventana = std::make_unique<TfrmMain>(QStringList{});
    ventana->Mostrar_Al_Iniciar();
    return ventana;
}

// The window on riTareas reminders (10,000 or none).
std::unique_ptr<TfrmMain> Abrir(int riTareas = kTareas) {
    Usar_Carpeta(riTareas);
    return Abrir_Aqui();
}

// The window's alert thread once it runs; null, and the benchmark skipped, when it does not.
TThreadAlerta* Hilo_De(benchmark::State& state, TfrmMain& rVentana) {
    if (!Esperar([&] { return rVentana.findChild<TThreadAlerta*>() != nullptr; })) {
        state.SkipWithError("no thread");
        return nullptr;
    }
    return rVentana.findChild<TThreadAlerta*>();
}

// The longest gap, in ms, between two ticks of a 5 ms timer of the window's thread while
// rDisparos runs on a thread of its own, and for riMsDespues after it ends.
qint64 Mayor_Pausa(const std::function<void()>& rDisparos, int riMsDespues) {
    std::atomic<bool> listo{false};
    QElapsedTimer entreTics;
    qint64 mayor = 0;
    QTimer tic;
    tic.setInterval(5);
    QObject::connect(&tic, &QTimer::timeout, [&] { mayor = std::max(mayor, entreTics.restart()); });
    entreTics.start();
    tic.start();
    std::thread disparos([&] {
        rDisparos();
        listo = true;
    });
    Esperar([&] { return listo.load(); });
    disparos.join();
    Servir(riMsDespues);
    QCoreApplication::processEvents();
    tic.stop();
    return mayor;
}

void BM_Inicio_Hasta_Lista(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        auto ventana = Abrir();
        if (!Esperar([&] { return Filas(*ventana) == kTareas; })) {
            state.SkipWithError("the list was not filled");
            break;
        }
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_Inicio_Hasta_Lista)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The longest gap, in ms, between two ticks of a 20 ms timer of the window's thread while the
// window on riTareas reminders starts, until its list is filled and its alert thread runs. With
// rbDesdeMostrada the gaps count only from the first tick after the window is on the screen (its
// creation, before it is shown, does not count); otherwise from just before it is created. -1 when
// the list is not filled.
qint64 Mayor_Pausa_Inicio(int riTareas, bool rbDesdeMostrada) {
    QElapsedTimer entreTics;
    qint64 mayor = 0;
    std::unique_ptr<TfrmMain> ventana;
    const auto Mostrada = [&] { return ventana && ventana->windowHandle() && ventana->windowHandle()->isExposed(); };
    QTimer ping;
    ping.setInterval(20);
    QObject::connect(&ping, &QTimer::timeout, [&] {
        if (entreTics.isValid())
            mayor = std::max(mayor, entreTics.restart());
        else if (Mostrada())
            entreTics.start();
    });
    ping.start();
    if (!rbDesdeMostrada)
        entreTics.start();
    ventana = Abrir(riTareas);
    if (!Esperar([&] {
            return entreTics.isValid() && Filas(*ventana) == riTareas && !ventana->Carga_Pendiente() &&
                   ventana->findChild<TThreadAlerta*>();
        }))
        return -1;
    mayor = std::max(mayor, entreTics.elapsed());
    ping.stop();
    ventana.reset();
    Servir(50);
    return mayor;
}

void Mayor_Pausa_Inicio(benchmark::State& state, bool rbDesdeMostrada) {
    double peor = 0;
    for (auto _ : state) {
        const qint64 mayor = Mayor_Pausa_Inicio(int(state.range(0)), rbDesdeMostrada);
        if (mayor < 0) {
            state.SkipWithError("the list was not filled");
            break;
        }
        peor = std::max(peor, double(mayor));
        state.SetIterationTime(double(mayor) / 1e3);
    }
    state.counters["longest_stall_ms"] = peor;
}

// Whether the window answers while it starts: the longest gap between two ticks of a 20 ms timer
// of the window's thread, from just before the window is created until its list is filled and
// its alert thread runs (the creation itself counts). On an empty folder it is the floor.
void BM_Inicio_Mayor_Pausa(benchmark::State& state) {
    Mayor_Pausa_Inicio(state, false);
}
BENCHMARK(BM_Inicio_Mayor_Pausa)->Arg(0)->Arg(kTareas)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// What the user sees of it: the same gaps from the first tick after the window is on the screen
// until its list is filled and its alert thread runs. On an empty folder it is the floor.
void BM_Inicio_Mayor_Pausa_Mostrada(benchmark::State& state) {
    Mayor_Pausa_Inicio(state, true);
}
BENCHMARK(BM_Inicio_Mayor_Pausa_Mostrada)
    ->Arg(0)
    ->Arg(kTareas)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// What a firing does to the window: the thread writes "LastRunTime", then asks the window to
// reload (from its own thread). The longest gap between two ticks of a 5 ms timer of the window's
// thread until the reload is surely done: on 10,000 reminders, and on an empty folder (the floor).
void BM_Recarga_Tras_Un_Cambio(benchmark::State& state) {
    const int tareas = int(state.range(0));
    auto ventana = Abrir(tareas);
    TThreadAlerta* hilo = Hilo_De(state, *ventana);
    if (!hilo)
        return;
    int i = 0;
    for (auto _ : state) {
        Servir(kMsEntreRecargas);
        const qint64 mayor = Mayor_Pausa(
            [&] {
                if (tareas > 0)
                    Grabar_LastRunTime(Archivos()[i++ % kTareas], Reloj::Ahora());
                Q_EMIT hilo->Mensaje_Thread(1026, 1, 0, QString());
            },
            kMsEntreRecargas);
        state.SetIterationTime(double(mayor) / 1e3);
    }
}
BENCHMARK(BM_Recarga_Tras_Un_Cambio)
    ->Arg(0)
    ->Arg(kTareas)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The processor time of the whole program (the window and the alert thread) for a reload message
// of another program when nothing changed: the window reloads and the thread reads at its next
// pass, both within the 1.5 s measured. Argument 0 sends no message: the idle floor. The floor
// of the work, measured in the same run: listing the folder with what stat says of each file,
// which a reload must do to know that nothing changed (x_floor is the reload over it).
void BM_Cpu_Recarga_Sin_Cambios(benchmark::State& state) {
    const bool mensaje = state.range(0) == 1;
    auto ventana = Abrir();
    TThreadAlerta* hilo = Hilo_De(state, *ventana);
    if (!hilo)
        return;
    const auto recargar = [&] {
        // What the message does: the window reloads, the thread is asked to read.
        hilo->Pedir_Lectura();
        Q_EMIT hilo->Mensaje_Thread(1026, 1, 0, QString());
    };
    // Files changed within the reader's margin of a read are read again by the next one: the
    // folder is left to age past it, and one reload reads what the first read could not trust.
    Servir(1500 + int(std::chrono::duration_cast<std::chrono::milliseconds>(TLectorTareas::kMargen).count()));
    recargar();
    Servir(1500);
    double total = 0;
    for (auto _ : state) {
        const double antes = Cpu_Proceso_Ms();
        if (mensaje)
            recargar();
        Servir(1500);
        const double ms = Cpu_Proceso_Ms() - antes;
        total += ms;
        state.SetIterationTime(ms / 1e3);
    }
    if (!mensaje)
        return;
    double piso = 1e9;
    for (int i = 0; i < 5; ++i) {
        QList<QByteArray> ilegibles;
        const double antes = Cpu_Proceso_Ms();
        benchmark::DoNotOptimize(Listar_Archivos(Carpeta_Tareas(), QStringLiteral("*.od"), true, ilegibles));
        piso = std::min(piso, Cpu_Proceso_Ms() - antes);
    }
    state.counters["floor_ms"] = piso;
    state.counters["x_floor"] = total / double(state.iterations()) / piso;
}
BENCHMARK(BM_Cpu_Recarga_Sin_Cambios)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The reader alone on the same folder, after the same change: what a reload spends outside the
// window's own work.
void BM_Lectura_Tras_Un_Cambio(benchmark::State& state) {
    Usar_Carpeta(kTareas);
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
    TThreadAlerta* hilo = Hilo_De(state, *ventana);
    if (!hilo)
        return;
    double peor = 0;
    for (auto _ : state) {
        const qint64 mayor = Mayor_Pausa(
            [&] {
                for (int n = 0; n < 10; ++n) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    const QString archivo = Archivos()[n * 997 % kTareas];
                    Grabar_LastRunTime(archivo, Reloj::Ahora());
                    Q_EMIT hilo->Sincronizar_Desktop_Alert(archivo, QStringLiteral("Reminder"),
                                                           QStringLiteral("Message"));
                    Q_EMIT hilo->Mensaje_Thread(1026, 1, 0, QString());
                }
            },
            0);
        peor = std::max(peor, double(mayor));
        state.SetIterationTime(double(mayor) / 1e3);
    }
    state.counters["longest_stall_ms"] = peor;
}
BENCHMARK(BM_Mayor_Pausa_Al_Disparar)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// Thirty reminders fire in the same second: the thread shows each notification (waiting for the
// window) and asks for a reload after each. The longest gap between two ticks of a 5 ms timer,
// from the first firing until the last reload is done; on an empty folder it is the floor.
void BM_Mayor_Pausa_30_Disparos(benchmark::State& state) {
    const int tareas = int(state.range(0));
    auto ventana = Abrir(tareas);
    TThreadAlerta* hilo = Hilo_De(state, *ventana);
    if (!hilo)
        return;
    double peor = 0;
    for (auto _ : state) {
        Servir(kMsEntreRecargas);
        const qint64 mayor = Mayor_Pausa(
            [&] {
                for (int n = 0; n < 30; ++n) {
                    const QString archivo = tareas > 0 ? Archivos()[n * 331 % kTareas] : QString();
                    if (tareas > 0)
                        Grabar_LastRunTime(archivo, Reloj::Ahora());
                    Q_EMIT hilo->Sincronizar_Desktop_Alert(archivo, QStringLiteral("Reminder"),
                                                           QStringLiteral("Message"));
                    Q_EMIT hilo->Mensaje_Thread(1026, 1, 0, QString());
                }
            },
            2 * kMsEntreRecargas); // the merged reload
        peor = std::max(peor, double(mayor));
        state.SetIterationTime(double(mayor) / 1e3);
    }
    state.counters["longest_stall_ms"] = peor;
}
BENCHMARK(BM_Mayor_Pausa_30_Disparos)
    ->Arg(0)
    ->Arg(kTareas)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// 10,000 reminders whose names and messages are made of everyday words, so each letter typed
// leaves fewer of them.
void Crear_Tareas_Con_Palabras() {
    static const char* const kPalabras[] = {"water",   "plants", "call",   "mother", "dentist", "pay",      "rent",
                                            "meeting", "gym",    "doctor", "buy",    "milk",    "birthday", "party",
                                            "review",  "report", "walk",   "dog",    "taxes",   "backup",   "garden",
                                            "train",   "ticket", "pills",  "clean",  "house"};
    constexpr int kCuantas = int(std::size(kPalabras));
    qputenv("XDG_DATA_HOME", (Casa() + QStringLiteral("/palabras")).toUtf8());
    const QString carpeta = Carpeta_Tareas();
    QDir().mkpath(carpeta);
    const double hoy = FechaOle::Dia(Reloj::Ahora());
    for (int i = 0; i < kTareas; ++i) {
        TTipoTarea t = Tarea(i, hoy);
        t.tsTaskName =
            QStringLiteral("%1 %2 %3")
                .arg(QLatin1String(kPalabras[i % kCuantas]), QLatin1String(kPalabras[i / kCuantas % kCuantas]))
                .arg(i);
        t.tsMensaje = QStringLiteral("Remember the %1\r\nand the %2")
                          .arg(QLatin1String(kPalabras[i * 7 % kCuantas]), QLatin1String(kPalabras[i * 11 % kCuantas]));
        Grabar_Archivo_Tarea(carpeta + QStringLiteral("data%1.od").arg(i, 5, 10, QLatin1Char('0')), t);
    }
}

// The search on 10,000 reminders: a five-letter word typed one key at a time, each key's time from
// the field's new text to the list's rows updated (argument 0), or to the list drawn again as
// well (1). The word, found in about one reminder in thirteen, narrows the list at every key.
void BM_Busqueda_Por_Tecla(benchmark::State& state) {
    const bool dibujar = state.range(0) == 1;
    static const bool creadas = (Crear_Tareas_Con_Palabras(), true);
    (void)creadas;
    qputenv("XDG_DATA_HOME", (Casa() + QStringLiteral("/palabras")).toUtf8());
    auto ventana = Abrir_Aqui();
    if (!Esperar([&] { return Filas(*ventana) == kTareas && !ventana->Carga_Pendiente(); })) {
        state.SkipWithError("the list was not filled");
        return;
    }
    auto* buscar = ventana->findChild<QLineEdit*>(QStringLiteral("EditBuscar"));
    const QAbstractItemModel* lista = ventana->findChild<QTreeView*>(QStringLiteral("ListView"))->model();
    const QString palabra = QStringLiteral("water");
    double peor = 0;
    double total = 0;
    int teclas = 0;
    int mostradas = 0;
    for (auto _ : state) {
        double iteracion = 0;
        for (qsizetype n = 1; n <= palabra.size(); ++n) {
            QElapsedTimer reloj;
            reloj.start();
            buscar->setText(palabra.left(n));
            mostradas = lista->rowCount();
            if (dibujar)
                ventana->repaint();
            const double ms = double(reloj.nsecsElapsed()) / 1e6;
            peor = std::max(peor, ms);
            iteracion += ms;
            ++teclas;
        }
        total += iteracion;
        state.SetIterationTime(iteracion / double(palabra.size()) / 1e3);
        buscar->clear();
        QCoreApplication::processEvents();
    }
    state.counters["mean_keystroke_ms"] = total / teclas;
    state.counters["worst_keystroke_ms"] = peor;
    state.counters["rows_found"] = mostradas;
}
BENCHMARK(BM_Busqueda_Por_Tecla)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir casa;
    Casa() = casa.path();
    for (const char* sub : {"config", "data", "vacia", "runtime", "xdg"})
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
