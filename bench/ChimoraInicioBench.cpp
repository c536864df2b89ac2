// Time from starting the alert window program to the reminder shown, its resident memory then,
// and the time from a close request to the end of the process. "Shown" is the moment the program
// posts its reload request after renaming an auto-delete reminder, the last step of showing it.
// The argument is the length of the reminder's name (the message is the name): a short one, and a
// million characters without a space.
#include "common/ArchivoTarea.h"
#include "common/NerlaConfig.h"
#include "platform/MensajesSistema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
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
    const QString nombre = QStringLiteral("Standup").repeated(int(state.range(0)) / 7);
    double memoria = 0;
    double cierreMs = 0;
    for (auto _ : state) {
        Grabar_Lineas_Archivo_Tarea(archivo, {QStringLiteral("TaskName1=") + nombre, QStringLiteral("Lenguaje=0"),
                                              QStringLiteral("TocarSonido=0"), QStringLiteral("AutoDelete=1")});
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
        QElapsedTimer cierre;
        cierre.start();
        oyente->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerClose);
        chimora.waitForFinished(10000);
        cierreMs = std::max(cierreMs, cierre.nsecsElapsed() / 1e6);
    }
    state.counters["rss_KiB"] = memoria;
    state.counters["max_close_ms"] = cierreMs;
}
BENCHMARK(BM_ChimoraHastaMostrar)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(7)->Arg(1000000);

} // namespace
