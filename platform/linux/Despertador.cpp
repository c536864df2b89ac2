/*
 * Arms a kernel timer descriptor for an absolute wall-clock time and emits Vencido when it fires.
 * The constructor prefers a clock that can wake a suspended machine. If that fails, it falls back
 * to the plain real-time clock and gives a one-time notice. A QSocketNotifier watches the
 * descriptor and calls Al_Vencer. Programar re-arms the one timer, replacing any earlier time, and
 * Cancelar disarms it. pbArmado tells whether a time is pending.
 */
#include "platform/Despertador.h"

#include "common/FechaOle.h"
#include "common/Reloj.h"
#include "platform/Avisos.h"
#include "platform/Procesos.h"

#include <QDateTime>
#include <QSocketNotifier>
#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

// Splits milliseconds into seconds and nanoseconds: 1500 ms gives 1 s and 500000000 ns.
timespec Instante(qint64 riMs) {
    timespec t{};
    t.tv_sec = static_cast<time_t>(riMs / 1000);
    t.tv_nsec = static_cast<long>((riMs % 1000) * 1000000);
    return t;
}

} // namespace

TDespertador::TDespertador(QObject* rPadre) : QObject(rPadre) {
    piFd = ::timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC | TFD_NONBLOCK);
    // The fallback timer still fires, but pbDespierta false records that it cannot wake the
    // machine.
    pbDespierta = piFd >= 0;
    if (piFd < 0) {
        const int error = errno;
        piFd = ::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
        Avisar_Una_Vez(QStringLiteral("Despertador"),
                       QStringLiteral("Waking the computer for reminders is not available: ") +
                           Texto_Error_Sistema(error));
    }
    if (piFd >= 0) {
        pAviso = new QSocketNotifier(piFd, QSocketNotifier::Read, this);
        connect(pAviso, &QSocketNotifier::activated, this, &TDespertador::Al_Vencer);
    }
}

TDespertador::~TDespertador() {
    delete pAviso;
    if (piFd >= 0)
        ::close(piFd);
}

bool TDespertador::Programar(double rdFecha) {
    if (piFd < 0)
        return false;
    // The distance from the program's "now", laid onto the system clock: equal to rdFecha itself
    // unless the program's clock was set apart.
    const qint64 destino = QDateTime::currentMSecsSinceEpoch() +
                           (FechaOle::Ms_Desde_Epoca(rdFecha) - FechaOle::Ms_Desde_Epoca(Reloj::Ahora()));
    itimerspec valor{};
    // A destination at or before the epoch is clamped to 1 ms, because an all-zero it_value would
    // disarm the timer instead of firing.
    valor.it_value = Instante(destino > 0 ? destino : 1);
    pbArmado = ::timerfd_settime(piFd, TFD_TIMER_ABSTIME, &valor, nullptr) == 0;
    return pbArmado;
}

void TDespertador::Cancelar() {
    if (piFd < 0)
        return;
    itimerspec cero{};
    ::timerfd_settime(piFd, 0, &cero, nullptr);
    pbArmado = false;
}

void TDespertador::Al_Vencer() {
    quint64 veces = 0;
    // Reading the expiry count clears the readable state; a short or failed read emits nothing.
    if (::read(piFd, &veces, sizeof veces) != sizeof veces)
        return;
    pbArmado = false;
    Q_EMIT Vencido();
}
