/*
 * Turns SIGTERM and SIGINT into a Qt signal. The handler writes the signal number as one byte into
 * one end of a socket pair, and a QSocketNotifier on the other end wakes the event loop, where
 * Al_Leer emits Terminar for each byte it reads. Only the first live instance installs the
 * handlers: Tomadas keeps later ones inert until that first one is destroyed and restores the
 * default actions.
 */
#include "platform/SenalesTerminar.h"

#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only write to a descriptor: the byte names the signal, and the event loop
// reads it (the usual self-pipe).
std::array<int, 2> Par{-1, -1};
std::atomic<bool> Tomadas{false};
constexpr std::array<int, 2> Senales{SIGTERM, SIGINT};

void Al_Recibir(int riSenal) {
    // write may change errno under the code the signal interrupted, so errno is saved and put
    // back.
    const int error = errno;
    const auto byte = static_cast<char>(riSenal);
    [[maybe_unused]] const ssize_t escritos = ::write(Par[0], &byte, 1);
    errno = error;
}

} // namespace

TSenalesTerminar::TSenalesTerminar(QObject* rPadre) : QObject(rPadre) {
    if (Tomadas.exchange(true))
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, Par.data()) != 0) {
        Tomadas = false;
        return;
    }
    pAviso = new QSocketNotifier(Par[1], QSocketNotifier::Read, this);
    connect(pAviso, &QSocketNotifier::activated, this, &TSenalesTerminar::Al_Leer);
    struct sigaction accion {};
    accion.sa_handler = Al_Recibir;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    for (const int senal : Senales)
        ::sigaction(senal, &accion, nullptr);
}

TSenalesTerminar::~TSenalesTerminar() {
    if (!pAviso)
        return;
    struct sigaction accion {};
    accion.sa_handler = SIG_DFL;
    sigemptyset(&accion.sa_mask);
    for (const int senal : Senales)
        ::sigaction(senal, &accion, nullptr);
    delete pAviso;
    ::close(Par[0]);
    ::close(Par[1]);
    Par = {-1, -1};
    Tomadas = false;
}

void TSenalesTerminar::Al_Leer() {
    char byte = 0;
    // The socket is non-blocking, so the loop stops once every pending byte is read instead of
    // waiting.
    while (::read(Par[1], &byte, 1) == 1)
        Q_EMIT Terminar(static_cast<unsigned char>(byte));
}
