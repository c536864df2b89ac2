#include "platform/Procesos.h"

#include "platform/linux/Ejecutable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// The output file exists (0600, empty) before the program starts, as a shell's ">" makes it;
// the error number when it cannot be made.
int Crear_Archivo_Salida(const QString& rsArchivo) {
    const int fd = ::open(QFile::encodeName(rsArchivo).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

// A program we stop waiting for keeps running; its QProcess must outlive this call, or
// destroying it would kill the program. It is freed when the program ends (or with the
// application).
void Dejar_Correr(std::unique_ptr<QProcess> rProceso) {
    QProcess* proceso = rProceso.release();
    proceso->setParent(QCoreApplication::instance());
    QObject::connect(proceso, &QProcess::finished, proceso, &QObject::deleteLater);
}

int Codigo_De_Salida(const QProcess& rProceso) {
    return rProceso.exitStatus() == QProcess::NormalExit ? rProceso.exitCode() : 128 + rProceso.exitCode();
}

} // namespace

int ExecAndWait(const QString& rpExecFile, const QStringList& raArgumentos, quint16 rwSegsTimeOut, bool rbAllowKill,
                bool /*rbShow*/, const QString& rsArchivoSalida) {
    QElapsedTimer transcurrido;
    transcurrido.start();
    QString ruta;
    if (int error = Buscar_Ejecutable(rpExecFile, ruta))
        return error;
    if (!rsArchivoSalida.isEmpty()) {
        if (int error = Crear_Archivo_Salida(rsArchivoSalida))
            return error;
    }

    auto proceso = std::make_unique<QProcess>();
    proceso->setProgram(ruta);
    proceso->setArguments(raArgumentos);
    proceso->setStandardInputFile(QProcess::nullDevice());
    proceso->setStandardOutputFile(rsArchivoSalida.isEmpty() ? QProcess::nullDevice() : rsArchivoSalida,
                                   QIODevice::Append);
    proceso->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proceso->start();
    if (!proceso->waitForStarted(-1))
        return Error_De_Arranque(*proceso);

    bool vencido = false;
    QEventLoop bucle;
    QObject::connect(proceso.get(), &QProcess::finished, &bucle, &QEventLoop::quit);
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, &bucle, [&] {
        if (rwSegsTimeOut != 0 && transcurrido.elapsed() / 1000 > rwSegsTimeOut) {
            vencido = true;
            bucle.quit();
        }
    });
    reloj.start(50);
    if (proceso->state() != QProcess::NotRunning)
        bucle.exec();
    reloj.stop();
    const bool termino = proceso->state() == QProcess::NotRunning;

    if (!vencido) {
        if (termino)
            return Codigo_De_Salida(*proceso);
        // Every event loop ended because the application is quitting; it does not wait.
        Dejar_Correr(std::move(proceso));
        return 1;
    }
    if (!rbAllowKill) {
        if (!termino)
            Dejar_Correr(std::move(proceso));
        return 1;
    }
    if (termino)
        return 2;
    if (::kill(static_cast<pid_t>(proceso->processId()), SIGKILL) != 0) {
        Dejar_Correr(std::move(proceso));
        return 3;
    }
    if (!proceso->waitForFinished(5000))
        Dejar_Correr(std::move(proceso));
    return 2;
}
