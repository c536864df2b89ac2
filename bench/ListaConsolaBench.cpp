// "Organizer --list --tsv" over 10,000 reminders against its floor (bench_piso_lista_tsv, which
// only reads and deciphers the same files), both run as processes on the same folder in every
// iteration. The figure is the processor time (user + system) of each child as wait4 reports it,
// so other load on the machine does not enter the ratio; the ratio is the median of the pairs.
// The programs are the ones beside this benchmark, or the Organizer that NERLA_ORGANIZER names.
#include "CarpetaTareas.h"
#include "platform/Carpetas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

QString Carpeta_Bench() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

QString Organizer() {
    const QString elegido = qEnvironmentVariable("NERLA_ORGANIZER");
    return elegido.isEmpty() ? Carpeta_Bench() + QStringLiteral("/Organizer") : elegido;
}

// Runs the program with its output into rsSalida; its processor time in milliseconds.
double Cpu_Ms_De(const QStringList& rArgumentos, const QString& rsSalida) {
    std::vector<QByteArray> bytes;
    for (const QString& a : rArgumentos)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, QFile::encodeName(rsSalida).constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t hijo = 0;
    const int error = posix_spawn(&hijo, argv[0], &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    if (error != 0)
        throw std::runtime_error("cannot start " + bytes[0].toStdString());
    int estado = 0;
    rusage uso{};
    if (wait4(hijo, &estado, 0, &uso) != hijo || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        throw std::runtime_error(bytes[0].toStdString() + " failed");
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(uso.ru_utime) + ms(uso.ru_stime);
}

double Mediana(std::vector<double> rValores) {
    std::sort(rValores.begin(), rValores.end());
    const size_t n = rValores.size();
    return n % 2 ? rValores[n / 2] : (rValores[n / 2 - 1] + rValores[n / 2]) / 2;
}

void BM_Lista_Tsv_10000(benchmark::State& rEstado) {
    const TCarpeta& datos = Carpeta();
    // The Organizer finds its reminders under XDG_DATA_HOME; its task folder is the shared one.
    QTemporaryDir casa;
    qputenv("XDG_DATA_HOME", casa.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toUtf8());
    const QString tareas = Carpeta_Tareas();
    QDir().mkpath(QFileInfo(tareas + QStringLiteral("..")).absoluteFilePath());
    if (!QFile::link(datos.carpeta.path(), tareas.chopped(1)))
        throw std::runtime_error("cannot link the task folder");
    const QString salida = casa.filePath(QStringLiteral("salida.tsv"));

    const QStringList organizer{Organizer(), QStringLiteral("--list"), QStringLiteral("--tsv")};
    const QStringList piso{Carpeta_Bench() + QStringLiteral("/bench_piso_lista_tsv"), datos.carpeta.path()};
    std::vector<double> msOrganizer, msPiso, proporciones;
    for (auto _ : rEstado) {
        // The order alternates, so neither always runs on caches the other warmed.
        const bool primeroPiso = proporciones.size() % 2 == 0;
        const double a = Cpu_Ms_De(primeroPiso ? piso : organizer, salida);
        const double b = Cpu_Ms_De(primeroPiso ? organizer : piso, salida);
        msPiso.push_back(primeroPiso ? a : b);
        msOrganizer.push_back(primeroPiso ? b : a);
        proporciones.push_back(msOrganizer.back() / msPiso.back());
    }
    // The listing is complete: one line per reminder.
    Cpu_Ms_De(organizer, salida);
    QFile archivo(salida);
    if (!archivo.open(QIODevice::ReadOnly) || archivo.readAll().count('\n') != kArchivos)
        throw std::logic_error("the listing does not have one line per reminder");
    rEstado.counters["organizer_ms"] = Mediana(msOrganizer);
    rEstado.counters["floor_ms"] = Mediana(msPiso);
    rEstado.counters["x_floor"] = Mediana(proporciones);
    rEstado.counters["x_floor_min"] = *std::min_element(proporciones.begin(), proporciones.end());
    rEstado.counters["x_floor_max"] = *std::max_element(proporciones.begin(), proporciones.end());
}
BENCHMARK(BM_Lista_Tsv_10000)->Unit(benchmark::kMillisecond)->Iterations(9);

} // namespace

BENCHMARK_MAIN();
