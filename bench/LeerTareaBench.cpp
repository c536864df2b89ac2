#include "ArchivoTarea.h"
#include "CargarTareas.h"
#include "Cifrado.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

constexpr int kArchivos = 10000;

// A task of every type in turn, with a message of a few lines, as the editor writes them.
TTipoTarea Tarea(int riIndice) {
    TTipoTarea t;
    t.tsTaskName = QStringLiteral("Tarea %1").arg(riIndice);
    t.tsMensaje =
        QStringLiteral("Primera línea del mensaje\r\nSegunda línea\r\nTercera línea, algo más larga que las otras");
    t.tsSummary = QStringLiteral("Resumen de la programación");
    t.tiChimora = 1 + riIndice % 3;
    t.tiTocarSonido = riIndice % 2;
    t.tsPathDelSonido = QStringLiteral("/home/usuario/.local/share/Nerla Organizer/Sounds/s7.mp3");
    t.tiTareaTipo = 1 + riIndice % 7;
    t.tdFechaInicio = 45000.375 + riIndice;
    t.tdFechaFin = 46000.5;
    t.tsDiasSemana = QStringLiteral("135");
    t.tsMeses = QStringLiteral(",01,06,12,");
    t.tsDias = QStringLiteral(",01,15,32,");
    t.tsHorasLista = QStringLiteral("08:00 AM,01:30 PM");
    t.tdFechaCreacion = 44999.123456;
    return t;
}

struct TCarpeta {
    QTemporaryDir carpeta;
    QStringList archivos;
    TCarpeta() {
        for (int i = 0; i < kArchivos; ++i) {
            const QString ruta = carpeta.filePath(QStringLiteral("data%1.od").arg(i));
            Grabar_Archivo_Tarea(ruta, Tarea(i));
            archivos << ruta;
        }
    }
};

void BM_Leer_Tarea_10000(benchmark::State& state) {
    static const TCarpeta datos;
    TTipoTarea tarea;
    for (auto _ : state) {
        for (const QString& ruta : datos.archivos)
            if (Leer_Tarea(ruta, tarea) != 0)
                throw std::logic_error("generated task file rejected");
        benchmark::DoNotOptimize(tarea);
    }
    state.SetItemsProcessed(state.iterations() * kArchivos);
}
BENCHMARK(BM_Leer_Tarea_10000)->Unit(benchmark::kMillisecond);

// The largest file that is read, in the shapes that cost most: nothing but line breaks, a flood
// of the shortest lines that decipher, and one valid task whose name fills the file.
void BM_Leer_Tarea_16MiB(benchmark::State& state) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("grande.od"));
    const qsizetype limite = kTamanoMaximoArchivoTarea;
    QByteArray bytes;
    if (state.range(0) == 0) {
        bytes.fill('\r', limite);
    } else if (state.range(0) == 1) {
        for (qsizetype i = 0; i + 6 <= limite; i += 6)
            bytes += "AAAA\r\n";
    }
    if (state.range(0) == 2) {
        TTipoTarea t = Tarea(0);
        // Each name character costs about 2.7 stored bytes.
        t.tsTaskName = QString(qsizetype(limite / 2.7) - 1000, QLatin1Char('n'));
        Grabar_Archivo_Tarea(ruta, t);
    } else {
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::WriteOnly) || archivo.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write the fixture");
    }
    TTipoTarea tarea;
    for (auto _ : state)
        benchmark::DoNotOptimize(Leer_Tarea(ruta, tarea));
    state.SetBytesProcessed(state.iterations() * QFileInfo(ruta).size());
}
BENCHMARK(BM_Leer_Tarea_16MiB)->ArgName("shape")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The cipher's share of the above: one typical line.
void BM_DesEncriptar_Linea(benchmark::State& state) {
    const QString almacenada = Encriptar(QStringLiteral("Mensaje1=Primera línea del mensaje"));
    for (auto _ : state)
        benchmark::DoNotOptimize(DesEncriptar(almacenada));
}
BENCHMARK(BM_DesEncriptar_Linea);

} // namespace

BENCHMARK_MAIN();
