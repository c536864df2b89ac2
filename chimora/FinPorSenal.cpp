#include "chimora/FinPorSenal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Chimora {

namespace {
int sTuberia[2] = {-1, -1}; // read end, write end

void Al_Recibir_Senal(int) {
    const int error = errno; // the interrupted code may be about to read it
    const char byte = 1;
    // A full pipe already holds a byte that will end the loop.
    if (::write(sTuberia[1], &byte, 1) < 0) {
    }
    errno = error;
}
} // namespace

bool Terminar_Con_Senales(QCoreApplication& rApp) {
    if (sTuberia[0] >= 0)
        return true;
    if (::pipe2(sTuberia, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    auto* aviso = new QSocketNotifier(sTuberia[0], QSocketNotifier::Read, &rApp);
    QObject::connect(aviso, &QSocketNotifier::activated, &rApp, [&rApp] {
        char bytes[16];
        while (::read(sTuberia[0], bytes, sizeof bytes) > 0) {
        }
        rApp.quit();
    });
    struct sigaction accion = {};
    accion.sa_handler = Al_Recibir_Senal;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    bool bien = true;
    for (int senal : {SIGTERM, SIGINT, SIGHUP})
        bien = ::sigaction(senal, &accion, nullptr) == 0 && bien;
    return bien;
}

} // namespace Chimora
