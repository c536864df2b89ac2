#include "common/ArchivoTarea.h"
#include "common/CargarTareas.h"
#include "common/Cifrado.h"
#include "common/EscriturasTarea.h"
#include "common/FechaOle.h"
#include "common/LectorTareas.h"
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
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>
#include <vector>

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

// 10,000 task files written by the project's writer, shared by every benchmark of the run.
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
const TCarpeta& Carpeta() {
    static const TCarpeta datos;
    return datos;
}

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
    TPiso() {
        unsigned char clave[16] = {};
        for (int i = 0; i < 8 && NerlaConfig::PassPhrase[i] != '\0'; ++i)
            clave[2 * i] = static_cast<unsigned char>(NerlaConfig::PassPhrase[i]);
        std::copy_n(clave, 16, paClave);
        if (!pContexto || EVP_DecryptInit_ex(pContexto.get(), EVP_aes_128_cbc(), nullptr, paClave, paClave) != 1 ||
            EVP_CIPHER_CTX_set_padding(pContexto.get(), 0) != 1)
            throw std::runtime_error("AES-128-CBC is not available");
    }

    // Returns a byte of the result so that nothing is optimised away.
    unsigned char Leer(const QString& rsArchivo) {
        QFile archivo(rsArchivo);
        if (!archivo.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot open a task file");
        const QByteArray bytes = archivo.readAll();
        unsigned char suma = 0;
        qsizetype inicio = 0;
        while (inicio < bytes.size()) {
            qsizetype fin = bytes.indexOf('\r', inicio);
            if (fin < 0)
                fin = bytes.size();
            suma ^= Linea(reinterpret_cast<const unsigned char*>(bytes.constData()) + inicio, int(fin - inicio));
            inicio = fin + 2;
        }
        return suma;
    }

private:
    unsigned char Linea(const unsigned char* rpBase64, int riLargo) {
        const int decodificados = EVP_DecodeBlock(paBuffer, rpBase64, riLargo);
        const int n = decodificados / 2 / 16 * 16;
        int escritos = 0;
        if (decodificados < 0 || EVP_DecryptInit_ex(pContexto.get(), nullptr, nullptr, nullptr, paClave) != 1 ||
            EVP_DecryptUpdate(pContexto.get(), paBuffer, &escritos, paBuffer, n) != 1)
            throw std::runtime_error("a stored line does not decipher");
        return paBuffer[0];
    }

    struct TLiberar {
        void operator()(EVP_CIPHER_CTX* rpContexto) const { EVP_CIPHER_CTX_free(rpContexto); }
    };
    std::unique_ptr<EVP_CIPHER_CTX, TLiberar> pContexto{EVP_CIPHER_CTX_new()};
    unsigned char paClave[16];
    unsigned char paBuffer[4096];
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
}
BENCHMARK(BM_Leer_Tarea_10000)->Unit(benchmark::kMillisecond)->MinTime(2);

// The listing a reload starts with.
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
