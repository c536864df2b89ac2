#include "common/BloqueoCarpetaTareas.h"

#include "common/ArchivoTarea.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Causa(int riError) {
    return QString::fromLocal8Bit(std::strerror(riError));
}

// The signal that ends a wait for the lock. Its handler does nothing and is installed without
// SA_RESTART, so the signal makes the blocked flock(2) return EINTR.
int Senal_Fin_Espera() {
    return SIGRTMIN + 4;
}

void Sin_Accion(int) {}

void Instalar_Manejador() {
    static std::once_flag unaVez;
    std::call_once(unaVez, [] {
        struct sigaction accion {};
        accion.sa_handler = Sin_Accion;
        sigemptyset(&accion.sa_mask);
        accion.sa_flags = 0;
        ::sigaction(Senal_Fin_Espera(), &accion, nullptr);
    });
}

// A timer that sends Senal_Fin_Espera to this thread alone when the wait is over, and again every
// few milliseconds after that: a signal that arrives just before flock() starts to block is
// followed by the next one, so the wait always ends.
class TAlarmaEspera {
public:
    explicit TAlarmaEspera(std::chrono::milliseconds rEspera) {
        Instalar_Manejador();
        sigset_t senales;
        sigemptyset(&senales);
        sigaddset(&senales, Senal_Fin_Espera());
        ::pthread_sigmask(SIG_UNBLOCK, &senales, &pMascaraAnterior);

        struct sigevent aviso {};
        aviso.sigev_notify = SIGEV_THREAD_ID;
        aviso.sigev_signo = Senal_Fin_Espera();
        aviso._sigev_un._tid = ::gettid();
        pbCreada = ::timer_create(CLOCK_MONOTONIC, &aviso, &pTemporizador) == 0;
        if (!pbCreada)
            return;
        const auto segundos = std::chrono::duration_cast<std::chrono::seconds>(rEspera);
        struct itimerspec plazo {};
        plazo.it_value.tv_sec = segundos.count();
        plazo.it_value.tv_nsec = long(std::chrono::nanoseconds(rEspera - segundos).count());
        if (plazo.it_value.tv_sec == 0 && plazo.it_value.tv_nsec == 0)
            plazo.it_value.tv_nsec = 1;
        plazo.it_interval.tv_nsec = 5'000'000;
        ::timer_settime(pTemporizador, 0, &plazo, nullptr);
    }
    ~TAlarmaEspera() {
        if (pbCreada)
            ::timer_delete(pTemporizador);
        // A signal already sent but not yet delivered only runs the empty handler.
        ::pthread_sigmask(SIG_SETMASK, &pMascaraAnterior, nullptr);
    }
    TAlarmaEspera(const TAlarmaEspera&) = delete;
    TAlarmaEspera& operator=(const TAlarmaEspera&) = delete;

    bool Creada() const { return pbCreada; }

private:
    timer_t pTemporizador{};
    bool pbCreada = false;
    sigset_t pMascaraAnterior{};
};

[[noreturn]] void Fallo_Bloqueo(int riDescriptor, const QString& rsBloqueo, const QString& rsCausa) {
    ::close(riDescriptor);
    throw EArchivoTarea(QStringLiteral("Cannot lock the task folder ") + rsBloqueo + QStringLiteral(": ") + rsCausa);
}

QString Texto_Ocupado() {
    return QStringLiteral("another program keeps it locked");
}

} // namespace

EBloqueoOcupado::EBloqueoOcupado(const QString& rsBloqueo)
    : EArchivoTarea(QStringLiteral("Cannot lock the task folder ") + rsBloqueo + QStringLiteral(": ") +
                    Texto_Ocupado()) {}

QString TBloqueoCarpetaTareas::Archivo_Bloqueo(const QString& rsArchivo) {
    return QFileInfo(rsArchivo).absolutePath() + QStringLiteral("/.lock");
}

TBloqueoCarpetaTareas::TBloqueoCarpetaTareas(const QString& rsArchivo, std::chrono::milliseconds rEspera) {
    const QString bloqueo = Archivo_Bloqueo(rsArchivo);
    // Close-on-exec: a program started while the lock is held (Chimora) must not inherit it.
    // No link is followed and nothing waits in open(): a FIFO put there is refused below.
    piDescriptor = ::open(QFile::encodeName(bloqueo).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (piDescriptor < 0) {
        const int error = errno;
        if (error == ENOENT)
            throw EArchivoTareaNoEncontrado(rsArchivo);
        const QString causa = error == ELOOP    ? QStringLiteral("it is a symbolic link, not a regular file")
                              : error == EISDIR ? QStringLiteral("it is a folder, not a regular file")
                                                : Causa(error);
        throw EArchivoTarea(QStringLiteral("Cannot open the lock of the task folder ") + bloqueo +
                            QStringLiteral(": ") + causa);
    }
    struct stat estado {};
    if (::fstat(piDescriptor, &estado) != 0)
        Fallo_Bloqueo(piDescriptor, bloqueo, Causa(errno));
    if (!S_ISREG(estado.st_mode))
        Fallo_Bloqueo(piDescriptor, bloqueo, QStringLiteral("it is not a regular file"));

    if (::flock(piDescriptor, LOCK_EX | LOCK_NB) == 0)
        return;
    if (errno != EWOULDBLOCK)
        Fallo_Bloqueo(piDescriptor, bloqueo, Causa(errno));
    if (rEspera <= std::chrono::milliseconds::zero()) {
        ::close(piDescriptor);
        throw EBloqueoOcupado(bloqueo);
    }

    // A blocking flock() is served in turn by the kernel, so every waiter gets the lock in its
    // time; the alarm only bounds the wait, so a holder that hangs gives an error, not a frozen
    // window.
    const auto limite = std::chrono::steady_clock::now() + rEspera;
    const TAlarmaEspera alarma(rEspera);
    if (!alarma.Creada())
        Fallo_Bloqueo(piDescriptor, bloqueo, Causa(errno));
    while (::flock(piDescriptor, LOCK_EX) != 0) {
        const int error = errno;
        if (error != EINTR)
            Fallo_Bloqueo(piDescriptor, bloqueo, Causa(error));
        // Another signal may have ended the wait early; only the alarm past the limit ends it.
        if (std::chrono::steady_clock::now() >= limite) {
            ::close(piDescriptor);
            throw EBloqueoOcupado(bloqueo);
        }
    }
}

TBloqueoCarpetaTareas::~TBloqueoCarpetaTareas() {
    // Closing the only descriptor of this open file lets the lock go.
    ::close(piDescriptor);
}
