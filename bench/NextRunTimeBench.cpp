#include "ContarMemoria.h"
#include "common/FechaOle.h"
#include "common/NextRunTime.h"
#include "common/Reloj.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// 10,000 tasks of every type, with monthly and hourly settings of every kind (all months or one,
// fixed days or the last day, hour ranges with several steps, lists of up to eight times), their
// starts spread over the years before "now" so that every branch of the rules runs.
TTablaTareas Tabla_Mixta(int riTotal) {
    QRandomGenerator azar(20110301);
    const double ahora = FechaOle::Desde(2024, 5, 15, 9, 30);
    const char* const meses[] = {",01,02,03,04,05,06,07,08,09,10,11,12,", ",03,", ",02,", ",06,12,"};
    const char* const dias[] = {",15,", ",32,", ",01,15,32,", ",30,", ",31,"};
    const char* const listas[] = {"08:00 AM", "08:00 AM,12:30 PM",
                                  "06:00 AM,07:15 AM,09:00 AM,11:00 AM,01:00 PM,03:30 PM,06:00 PM,10:45 PM"};
    TTablaTareas tabla;
    tabla.reserve(riTotal);
    for (int i = 0; i < riTotal; ++i) {
        TTipoTarea t;
        t.tsFile = QStringLiteral("/tareas/data%1.od").arg(i);
        t.tiTareaTipo = 1 + i % 7;
        t.tdFechaInicio = FechaOle::Dia(ahora - azar.bounded(3000)) + azar.bounded(1440) / 1440.0;
        if (i % 11 == 0)
            t.tdFechaInicio += 3000; // some start in the future
        t.tiSiempreRepetirHasta = i % 5 == 0 ? 1 : 0;
        t.tdFechaFin = t.tiSiempreRepetirHasta ? ahora + azar.bounded(-30, 300) : 0;
        t.tsDiasSemana = QStringLiteral("1234567").left(1 + i % 7);
        t.tsMeses = QString::fromLatin1(meses[i % 4]);
        t.tsDias = QString::fromLatin1(dias[i % 5]);
        t.tiRangoHoras = 1 + (i / 7) % 2;
        t.tsRangoHoraInicio = QStringLiteral("07:00");
        t.tsRangoHoraFin = QStringLiteral("22:00");
        t.tiRangoCadaHora = 1 + i % 4;
        t.tsHorasLista = QString::fromLatin1(listas[i % 3]);
        if (i % 13 == 0)
            t.tdSnoozeRun = ahora + 10 * FechaOle::UnMinuto;
        tabla.append(t);
    }
    return tabla;
}

void BM_Calcular_Next_Run_Time(benchmark::State& rEstado) {
    TTablaTareas tabla = Tabla_Mixta(10000);
    Reloj::Fijar(FechaOle::Desde(2024, 5, 15, 9, 30));
    for (auto _ : rEstado) {
        Calcular_Next_Run_Time(tabla, QString(), 0);
        benchmark::DoNotOptimize(tabla.constData());
    }
    Reloj::Restablecer();
    rEstado.SetItemsProcessed(rEstado.iterations() * tabla.size());
}
BENCHMARK(BM_Calcular_Next_Run_Time)->Unit(benchmark::kMillisecond);

// Heap calls per reminder of a pass over reminders of one type (the mixed table's of that type):
// the next-run arithmetic should make none.
void BM_Asignaciones_Por_Tipo(benchmark::State& rEstado) {
    TTablaTareas tabla;
    for (const TTipoTarea& t : Tabla_Mixta(10000))
        if (t.tiTareaTipo == rEstado.range(0))
            tabla.append(t);
    Reloj::Fijar(FechaOle::Desde(2024, 5, 15, 9, 30));
    std::uint64_t asignaciones = 0;
    for (auto _ : rEstado) {
        ContarMemoria::Empezar();
        Calcular_Next_Run_Time(tabla, QString(), 0);
        asignaciones = ContarMemoria::Medida().piAsignaciones;
        benchmark::DoNotOptimize(tabla.constData());
    }
    Reloj::Restablecer();
    rEstado.counters["allocs_per_task"] = double(asignaciones) / double(tabla.size());
}
BENCHMARK(BM_Asignaciones_Por_Tipo)->ArgName("type")->DenseRange(1, 7)->Unit(benchmark::kMicrosecond);

// The alert thread after a firing: one file of the 10,000 recomputed.
void BM_Calcular_Next_Run_Time_Un_Archivo(benchmark::State& rEstado) {
    TTablaTareas tabla = Tabla_Mixta(10000);
    Reloj::Fijar(FechaOle::Desde(2024, 5, 15, 9, 30));
    const QString archivo = QStringLiteral("/TAREAS/DATA5000.OD");
    for (auto _ : rEstado) {
        Calcular_Next_Run_Time(tabla, archivo, 0);
        benchmark::DoNotOptimize(tabla.constData());
    }
    Reloj::Restablecer();
}
BENCHMARK(BM_Calcular_Next_Run_Time_Un_Archivo)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
