/*
 * Listens on the system bus for the login manager's PrepareForSleep signal and turns it into
 * Antes_De_Suspender and Despues_De_Reanudar. Meanwhile it holds a "delay" sleep inhibitor, which
 * is a file descriptor; releasing it lets suspend go on. Crear fails only when there is no system
 * bus, no login1 service or no subscription. Any other refusal of the lock is reported once, and
 * the object then works without the delay. After each resume the lock is taken again, so the next
 * suspend is delayed as well.
 */
#include "platform/linux/EnergiaLogind.h"

#include "platform/Avisos.h"

#include <QDBusError>
#include <QDBusMessage>

namespace {
const QString Servicio = QStringLiteral("org.freedesktop.login1");
const QString Ruta = QStringLiteral("/org/freedesktop/login1");
const QString Interfaz = QStringLiteral("org.freedesktop.login1.Manager");
} // namespace

std::unique_ptr<TEnergiaLogind> TEnergiaLogind::Crear(QString& fsError) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        fsError = bus.lastError().message();
        return nullptr;
    }
    std::unique_ptr<TEnergiaLogind> energia(new TEnergiaLogind(bus));
    const QDBusError error = energia->Tomar_Bloqueo();
    // ServiceUnknown means no login manager is on the bus at all, so there is nothing to listen
    // to; other errors still leave the signal usable.
    if (error.type() == QDBusError::ServiceUnknown) {
        fsError = error.message();
        return nullptr;
    }
    if (error.isValid()) {
        // logind is there but gave no lock: the notices still come, only without the wait.
        Avisar_Una_Vez(QStringLiteral("EnergiaBloqueo"),
                       QStringLiteral("The login manager gave no sleep delay lock: ") + error.message());
    }
    if (!bus.connect(Servicio, Ruta, Interfaz, QStringLiteral("PrepareForSleep"), energia.get(),
                     SLOT(PrepareForSleep(bool)))) {
        fsError = bus.lastError().message();
        return nullptr;
    }
    return energia;
}

TEnergiaLogind::TEnergiaLogind(const QDBusConnection& rBus) : pBus(rBus) {}

QDBusError TEnergiaLogind::Tomar_Bloqueo() {
    // The lock arrives as a Unix file descriptor in the reply, so a connection that cannot pass
    // descriptors could never receive it.
    if (!pBus.connectionCapabilities().testFlag(QDBusConnection::UnixFileDescriptorPassing))
        return QDBusError(QDBusError::NotSupported, QStringLiteral("the system bus cannot pass file descriptors"));
    QDBusMessage llamada = QDBusMessage::createMethodCall(Servicio, Ruta, Interfaz, QStringLiteral("Inhibit"));
    llamada << QStringLiteral("sleep") << QStringLiteral("Nerla Organizer")
            << QStringLiteral("Arming the wake-up timer for the next reminder") << QStringLiteral("delay");
    // Waits up to 5000 ms; an error reply or a timeout becomes the returned error.
    const QDBusMessage respuesta = pBus.call(llamada, QDBus::Block, 5000);
    if (respuesta.type() != QDBusMessage::ReplyMessage)
        return QDBusError(respuesta);
    pBloqueo = respuesta.arguments().value(0).value<QDBusUnixFileDescriptor>();
    return pBloqueo.isValid() ? QDBusError()
                              : QDBusError(QDBusError::InvalidArgs, QStringLiteral("no lock handed over"));
}

void TEnergiaLogind::PrepareForSleep(bool rbAntes) {
    if (rbAntes) {
        // Emitted while the lock is still held, so receivers act before the system may sleep.
        Q_EMIT Antes_De_Suspender();
        // Closing our copy of the descriptor lets the system go to sleep.
        pBloqueo = QDBusUnixFileDescriptor();
    } else {
        // Its error is ignored here; Bloqueo_Tomado tells whether the lock came back.
        Tomar_Bloqueo();
        Q_EMIT Despues_De_Reanudar();
    }
}
