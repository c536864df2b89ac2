#include "platform/PlataformaVentanas.h"

#include <QByteArray>
#include <QtGlobal>

void Elegir_Plataforma_Ventanas() {
    // Qt treats an empty value as no choice at all, and so do we.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const bool wayland = qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // Without DISPLAY there is no XWayland to reach, and xcb would not start at all: Qt's own
    // choice is better than no window.
    if (wayland && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}
