#include "common/BloqueoCarpetaTareas.h"

#include "common/ArchivoTarea.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// Short against the few milliseconds a write-back holds the lock, long enough not to spin.
constexpr std::chrono::milliseconds kPausa{2};

QString Causa(int riError) {
    return QString::fromLocal8Bit(std::strerror(riError));
}

} // namespace

QString TBloqueoCarpetaTareas::Archivo_Bloqueo(const QString& rsArchivo) {
    return QFileInfo(rsArchivo).absolutePath() + QStringLiteral("/.lock");
}

TBloqueoCarpetaTareas::TBloqueoCarpetaTareas(const QString& rsArchivo, std::chrono::milliseconds rEspera) {
    const QString bloqueo = Archivo_Bloqueo(rsArchivo);
    // Close-on-exec: a program started while the lock is held (Chimora) must not inherit it.
    piDescriptor = ::open(QFile::encodeName(bloqueo).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (piDescriptor < 0) {
        const int error = errno;
        if (error == ENOENT)
            throw EArchivoTareaNoEncontrado(rsArchivo);
        throw EArchivoTarea(QStringLiteral("Cannot open the lock of the task folder ") + bloqueo +
                            QStringLiteral(": ") + Causa(error));
    }
    // Polled rather than blocking, so that a holder that hangs gives an error instead of a
    // frozen window.
    const auto limite = std::chrono::steady_clock::now() + rEspera;
    while (::flock(piDescriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error == EWOULDBLOCK && std::chrono::steady_clock::now() < limite) {
            std::this_thread::sleep_for(kPausa);
            continue;
        }
        ::close(piDescriptor);
        if (error == EWOULDBLOCK)
            throw ECarpetaTareasOcupada(QStringLiteral("Cannot lock the task folder ") + bloqueo +
                                        QStringLiteral(": another program keeps it locked"));
        throw EArchivoTarea(QStringLiteral("Cannot lock the task folder ") + bloqueo + QStringLiteral(": ") +
                            Causa(error));
    }
}

TBloqueoCarpetaTareas::~TBloqueoCarpetaTareas() {
    // Closing the only descriptor of this open file lets the lock go.
    ::close(piDescriptor);
}
