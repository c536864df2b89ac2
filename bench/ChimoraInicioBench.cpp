// Time from starting the alert window program to the reminder shown, and its resident memory
// then. "Shown" is the moment the program posts its reload request after renaming an
// auto-delete reminder, the last step of showing it.
#include "ArchivoTarea.h"
#include "MensajesSistema.h"
#include "NerlaConfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString Chimora() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Chimora");
}

double Memoria_Residente_KiB(qint64 riPid) {
    QFile estado(QStringLiteral("/proc/%1/status").arg(riPid));
    if (!estado.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith("VmRSS:"))
            return linea.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

void BM_ChimoraHastaMostrar(benchmark::State& state) {
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("data.od"));
    auto oyente = Crear_Mensajes_Sistema();
    double memoria = 0;
    for (auto _ : state) {
        Grabar_Lineas_Archivo_Tarea(archivo, {QStringLiteral("TaskName1=Standup"), QStringLiteral("Mensaje1=Room 4"),
                                              QStringLiteral("Lenguaje=0"), QStringLiteral("TocarSonido=0"),
                                              QStringLiteral("AutoDelete=1")});
        QFile::remove(archivo + QLatin1Char('b'));
        QSignalSpy mostrado(oyente.get(), &TMensajesSistema::NerlaOrganizerReadFiles);
        QProcess chimora;
        QElapsedTimer reloj;
        reloj.start();
        chimora.start(Chimora(), {archivo, QString(), QString::fromLatin1(NerlaConfig::LaunchToken),
                                  QStringLiteral("10"), QStringLiteral("DejaVu Sans")});
        if (!mostrado.wait(20000)) {
            state.SkipWithError("the alert window did not show the reminder");
            break;
        }
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        memoria = Memoria_Residente_KiB(chimora.processId());
        oyente->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerClose);
        chimora.waitForFinished(10000);
    }
    state.counters["rss_KiB"] = memoria;
}
BENCHMARK(BM_ChimoraHastaMostrar)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
