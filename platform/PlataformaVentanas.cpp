#include "platform/PlataformaVentanas.h"

#include <QByteArray>
#include <QtGlobal>

bool Sesion_Wayland() {
    return qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void Elegir_Plataforma_Ventanas() {
    // Qt treats an empty value as no choice at all, and so do we.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const bool wayland = Sesion_Wayland();
    // Without DISPLAY there is no XWayland to reach, and xcb would not start at all: Qt's own
    // choice is better than no window.
    if (wayland && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}
