// The alert thread with the real clock:
// - firing latency, from the second a reminder is due to its alert window program started, over
//   a run of reminders due one second after another, with the notification's synchronous call
//   served by this program's event loop;
// - the processor time of an idle thread that holds 1,000 reminders.
#include "common/ArchivoTarea.h"
#include "common/FechaOle.h"
#include "organizer/engine/uThreadAlerta.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

using Organizer::TThreadAlerta;

// Records the moment it starts (microseconds since 1970) and its first argument.
constexpr char ChimoraCronometro[] =
    "#!/bin/bash\n"
    "printf '%s %s\\n' \"${EPOCHREALTIME/./}\" \"$1\" >> \"$(dirname \"$0\")/inicios\"\n";

struct TEntorno {
    QTemporaryDir raiz;
    QString Tareas() const { return raiz.filePath(QStringLiteral("System")); }
    QString Programas() const { return raiz.filePath(QStringLiteral("bin")) + QLatin1Char('/'); }

    TEntorno() {
        QDir(raiz.path()).mkpath(QStringLiteral("System"));
        QDir(raiz.path()).mkpath(QStringLiteral("bin"));
        QFile programa(Programas() + QStringLiteral("Chimora"));
        programa.open(QIODevice::WriteOnly);
        programa.write(ChimoraCronometro);
        programa.close();
        programa.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Reminders that do not fire while the benchmark runs: daily, twelve hours from now.
    void Escribir_Inactivas(int riCuantas) const {
        const double hora = FechaOle::Desde(QDateTime::currentDateTime().addSecs(12 * 3600)) - 30;
        for (int i = 0; i < riCuantas; ++i)
            Grabar_Archivo_Tarea(Tareas() + QStringLiteral("/inactiva%1.od").arg(i, 5, 10, QLatin1Char('0')),
                                 Tarea(TipoDiaria, hora, 1));
    }

    static TTipoTarea Tarea(int riTipo, double rdInicio, int riChimora) {
        TTipoTarea t;
        t.tsTaskName = QStringLiteral("Standup");
        t.tsMensaje = QStringLiteral("Room 4");
        t.tiChimora = riChimora;
        t.tiTareaTipo = riTipo;
        t.tdFechaInicio = rdInicio;
        t.tdFechaCreacion = rdInicio - 1;
        return t;
    }

    void Preparar(TThreadAlerta& fHilo) const {
        fHilo.Fijar_Carpetas(Programas(), Tareas(), raiz.filePath(QStringLiteral("Sounds")) + QLatin1Char('/'));
    }
};

void Esperar(int riMs) {
    QEventLoop espera;
    QTimer::singleShot(riMs, &espera, &QEventLoop::quit);
    espera.exec();
}

void BM_DisparoHastaChimora(benchmark::State& state) {
    constexpr int Disparos = 20;
    TEntorno entorno;
    entorno.Escribir_Inactivas(1000);
    // One reminder a second, from five seconds on (the first read of the folder comes before).
    const qint64 primero = (QDateTime::currentMSecsSinceEpoch() / 1000 + 5) * 1000;
    for (int i = 0; i < Disparos; ++i) {
        const double vencimiento = FechaOle::Desde(QDateTime::fromMSecsSinceEpoch(primero + i * 1000));
        Grabar_Archivo_Tarea(entorno.Tareas() + QStringLiteral("/disparo%1.od").arg(i, 2, 10, QLatin1Char('0')),
                             TEntorno::Tarea(TipoUnaVez, vencimiento, 3));
    }
    QList<double> retrasosMs;
    for (auto _ : state) {
        TThreadAlerta hilo;
        entorno.Preparar(hilo);
        QObject dueno;
        // The owner's side of the notification: served by this thread's event loop.
        QObject::connect(
            &hilo, &TThreadAlerta::Sincronizar_Desktop_Alert, &dueno, [] {}, Qt::QueuedConnection);
        hilo.start();
        QFile inicios(entorno.Programas() + QStringLiteral("inicios"));
        QList<QByteArray> lineas;
        const qint64 limite = primero + (Disparos + 10) * 1000;
        while (lineas.size() < Disparos && QDateTime::currentMSecsSinceEpoch() < limite) {
            Esperar(100);
            if (inicios.open(QIODevice::ReadOnly)) {
                lineas = inicios.readAll().split('\n');
                lineas.removeAll(QByteArray());
                inicios.close();
            }
        }
        hilo.Detener();
        for (const QByteArray& linea : lineas) {
            const QList<QByteArray> partes = linea.split(' ');
            const qint64 inicioUs = partes.value(0).toLongLong();
            const int indice = partes.value(1).mid(partes.value(1).lastIndexOf("disparo") + 7, 2).toInt();
            retrasosMs << (inicioUs - (primero + indice * 1000) * 1000) / 1000.0;
        }
        if (lineas.size() < Disparos)
            state.SkipWithError("not every reminder started its alert window");
        state.SetIterationTime(Disparos);
    }
    std::sort(retrasosMs.begin(), retrasosMs.end());
    if (!retrasosMs.isEmpty()) {
        double suma = 0;
        for (double r : retrasosMs)
            suma += r;
        state.counters["firings"] = retrasosMs.size();
        state.counters["best_ms"] = retrasosMs.first();
        state.counters["mean_ms"] = suma / retrasosMs.size();
        state.counters["worst_ms"] = retrasosMs.last();
    }
}
BENCHMARK(BM_DisparoHastaChimora)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

double Cpu_Del_Proceso_S() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

void BM_HiloInactivoCon1000Recordatorios(benchmark::State& state) {
    const int segundos = static_cast<int>(state.range(0));
    TEntorno entorno;
    entorno.Escribir_Inactivas(1000);
    for (auto _ : state) {
        TThreadAlerta hilo;
        entorno.Preparar(hilo);
        hilo.start();
        // The first pass reads and computes the 1,000 reminders; after it the thread only waits.
        Esperar(3000);
        const double cpuAntes = Cpu_Del_Proceso_S();
        Esperar(segundos * 1000);
        const double cpu = Cpu_Del_Proceso_S() - cpuAntes;
        hilo.Detener();
        state.SetIterationTime(segundos);
        state.counters["cpu_percent_of_a_core"] = cpu / segundos * 100.0;
        state.counters["cpu_ms"] = cpu * 1000.0;
    }
}
BENCHMARK(BM_HiloInactivoCon1000Recordatorios)->Arg(30)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
