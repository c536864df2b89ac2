/*
 * Tells the desktop's screen saver service that the user is active, without waiting for an answer;
 * without a session bus nothing is sent.
 */
#include "platform/Actividad.h"

#include <QDBusConnection>
#include <QDBusMessage>

void Mantener_Sistema_Y_Pantalla_Activos() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.send(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("SimulateUserActivity")));
}
