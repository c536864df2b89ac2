#include "CarpetaTareas.h"
#include "ContarMemoria.h"
#include "PisoLinea.h"
#include "common/ArchivoTarea.h"
#include "common/CargarTareas.h"
#include "common/Cifrado.h"
#include "common/EscriturasTarea.h"
#include "common/FechaOle.h"
#include "common/LectorTareas.h"
#include "common/ListaArchivos.h"
#include "common/NerlaConfig.h"
#include "common/NextRunTime.h"
#include "common/Reloj.h"
#include "organizer/engine/uListaTextos.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <dirent.h>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

namespace {

// Fastest pass over the folder in CPU time of this thread, in milliseconds: the files are in the
// page cache, so the work is all CPU, and other load on the machine does not enter the ratio.
class TMejorPasada {
public:
    template <typename F> void Medir(F&& rPasada) {
        const double inicio = Cpu_Ms();
        rPasada();
        pdMs = std::min(pdMs, Cpu_Ms() - inicio);
    }
    double Ms() const { return pdMs; }

private:
    static double Cpu_Ms() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    double pdMs = 1e300;
};

double gdPisoMs = 0; // the floor's best pass, set by BM_Piso_10000 (which runs first)

// The unavoidable work of a load: read every file and, for every line, Base64-decode it and
// AES-decipher its first half with one OpenSSL context; no text conversion, no parsing.
class TPiso {
public:
    // Returns a byte of the result so that nothing is optimised away.
    unsigned char Leer(const QString& rsArchivo) {
        QFile archivo(rsArchivo);
        if (!archivo.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot open a task file");
        const QByteArray bytes = archivo.readAll();
        return pLinea.Archivo(bytes.constData(), long(bytes.size()));
    }

private:
    TPisoLinea pLinea;
};

void BM_Piso_10000(benchmark::State& state) {
    const TCarpeta& datos = Carpeta();
    TPiso piso;
    TMejorPasada mejor;
    for (auto _ : state) {
        mejor.Medir([&] {
            unsigned char suma = 0;
            for (const QString& ruta : datos.archivos)
                suma ^= piso.Leer(ruta);
            benchmark::DoNotOptimize(suma);
        });
    }
    gdPisoMs = mejor.Ms();
    state.counters["best_ms"] = mejor.Ms();
    state.SetItemsProcessed(state.iterations() * kArchivos);
}
BENCHMARK(BM_Piso_10000)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_Leer_Tarea_10000(benchmark::State& state) {
    const TCarpeta& datos = Carpeta();
    TTipoTarea tarea;
    TMejorPasada mejor;
    for (auto _ : state) {
        mejor.Medir([&] {
            for (const QString& ruta : datos.archivos)
                if (Leer_Tarea(ruta, tarea) != 0)
                    throw std::logic_error("generated task file rejected");
            benchmark::DoNotOptimize(tarea);
        });
    }
    state.counters["best_ms"] = mejor.Ms();
    if (gdPisoMs > 0)
        state.counters["x_floor"] = mejor.Ms() / gdPisoMs;
    state.SetItemsProcessed(state.iterations() * kArchivos);
    // The heap calls of one more pass, per file: the reading itself, apart from the record's strings.
    ContarMemoria::Empezar();
    for (const QString& ruta : datos.archivos)
        Leer_Tarea(ruta, tarea);
    state.counters["allocs_per_file"] = double(ContarMemoria::Medida().piAsignaciones) / kArchivos;
}
BENCHMARK(BM_Leer_Tarea_10000)->Unit(benchmark::kMillisecond)->MinTime(2);

double gdPisoListadoMs = 0; // the listing floor's best pass, set by BM_Piso_Listado_10000 (which runs first)

// The least a listing of the folder must do: read the folder, stat each name (a reload compares
// what stat says) and decode each name to text once; no mask, no order, no path.
void BM_Piso_Listado_10000(benchmark::State& state) {
    const TCarpeta& datos = Carpeta();
    const QByteArray carpeta = QFile::encodeName(datos.carpeta.path());
    TMejorPasada mejor;
    for (auto _ : state) {
        mejor.Medir([&] {
            DIR* listado = opendir(carpeta.constData());
            if (!listado)
                throw std::runtime_error("cannot list the folder");
            qsizetype suma = 0;
            while (const dirent* entrada = readdir(listado)) {
                struct stat datosArchivo {};
                if (fstatat(dirfd(listado), entrada->d_name, &datosArchivo, 0) != 0)
                    throw std::runtime_error("cannot stat a listed file");
                suma += QString::fromUtf8(entrada->d_name).size() + qsizetype(datosArchivo.st_size);
            }
            closedir(listado);
            benchmark::DoNotOptimize(suma);
        });
    }
    gdPisoListadoMs = mejor.Ms();
    state.counters["best_ms"] = mejor.Ms();
}
BENCHMARK(BM_Piso_Listado_10000)->Unit(benchmark::kMillisecond)->MinTime(2);

// The listing a reload starts with (paths and what stat says of each, sorted).
void BM_Listar_Archivos_10000(benchmark::State& state) {
    const TCarpeta& datos = Carpeta();
    QList<QByteArray> ilegibles;
    TMejorPasada mejor;
    for (auto _ : state)
        mejor.Medir([&] {
            if (Listar_Archivos(datos.carpeta.path(), QStringLiteral("*.od"), true, ilegibles).size() != kArchivos)
                throw std::logic_error("files missing from the listing");
        });
    state.counters["best_ms"] = mejor.Ms();
    if (gdPisoListadoMs > 0)
        state.counters["x_floor"] = mejor.Ms() / gdPisoListadoMs;
}
BENCHMARK(BM_Listar_Archivos_10000)->Unit(benchmark::kMillisecond)->MinTime(2);

// The paths alone, sorted, as the console list and the loaders ask for them.
void BM_Get_Files_10000(benchmark::State& state) {
    const TCarpeta& datos = Carpeta();
    QStringList archivos;
    QList<QByteArray> ilegibles;
    TMejorPasada mejor;
    for (auto _ : state)
        mejor.Medir([&] { Get_Files(archivos, datos.carpeta.path(), QStringLiteral("*.od"), true, ilegibles); });
    if (archivos.size() != kArchivos)
        throw std::logic_error("files missing from the listing");
    state.counters["best_ms"] = mejor.Ms();
    if (gdPisoListadoMs > 0)
        state.counters["x_floor"] = mejor.Ms() / gdPisoListadoMs;
}
BENCHMARK(BM_Get_Files_10000)->Unit(benchmark::kMillisecond)->MinTime(2);

// A reload after a firing wrote "LastRunTime" into one of the 10,000 files: the window and the
// alert thread each read the folder again with the reader they keep.
void BM_Recargar_10000_Uno_Cambiado(benchmark::State& state) {
    const TCarpeta& datos = Carpeta();
    TLectorTareas lector;
    TTablaTareas tabla;
    QList<TArchivoInvalido> invalidos;
    lector.Leer(datos.carpeta.path(), tabla, invalidos);
    TMejorPasada mejor;
    int vuelta = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Grabar_LastRunTime(datos.archivos.at(kArchivos / 2), 45400.5 + vuelta);
        ++vuelta;
        state.ResumeTiming();
        mejor.Medir([&] { lector.Leer(datos.carpeta.path(), tabla, invalidos); });
    }
    if (tabla.size() != kArchivos)
        throw std::logic_error("tasks missing from the reload");
    state.counters["best_ms"] = mejor.Ms();
    state.counters["files_read"] = lector.Archivos_Leidos();
}
BENCHMARK(BM_Recargar_10000_Uno_Cambiado)->Unit(benchmark::kMillisecond)->MinTime(2);

// The engine's share of the start-up with 10,000 reminders: the first read of the folder, every
// next run, and one sort of the rows by next run (the list's order at start).
void BM_Inicio_Motor_10000(benchmark::State& state) {
    const TCarpeta& datos = Carpeta();
    Reloj::Fijar(FechaOle::Desde(2024, 5, 15, 9, 30));
    TMejorPasada mejor;
    for (auto _ : state) {
        mejor.Medir([&] {
            TLectorTareas lector;
            TTablaTareas tabla;
            QList<TArchivoInvalido> invalidos;
            lector.Leer(datos.carpeta.path(), tabla, invalidos);
            Calcular_Next_Run_Time(tabla, QString(), 0);
            std::vector<const TTipoTarea*> filas;
            filas.reserve(size_t(tabla.size()));
            for (const TTipoTarea& tarea : std::as_const(tabla))
                filas.push_back(&tarea);
            std::sort(filas.begin(), filas.end(), [](const TTipoTarea* a, const TTipoTarea* b) {
                return Organizer::Comparar_Tareas(*a, *b, 1) < 0;
            });
            benchmark::DoNotOptimize(filas.data());
        });
    }
    Reloj::Restablecer();
    state.counters["best_ms"] = mejor.Ms();
}
BENCHMARK(BM_Inicio_Motor_10000)->Unit(benchmark::kMillisecond)->MinTime(2);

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
    // The most heap held while loading the file, the record of the last load freed first, as a
    // multiple of the file's size.
    tarea = TTipoTarea{};
    ContarMemoria::Empezar();
    benchmark::DoNotOptimize(Leer_Tarea(ruta, tarea));
    state.counters["peak_x_file"] = double(ContarMemoria::Medida().piPicoBytes) / double(QFileInfo(ruta).size());
    state.counters["peak_MB"] = double(ContarMemoria::Medida().piPicoBytes) / 1e6;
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
