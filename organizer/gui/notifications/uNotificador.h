#pragma once
#include "platform/Ajustes.h"

#include <QString>

namespace Organizer {

// One way of showing the notification of a fired reminder: the program's own window or the
// desktop's notification service. Whichever way it is shown, its answers (snooze, open, close)
// reach the same handlers in TNotificaciones.
class TNotificador {
public:
    virtual ~TNotificador() = default;
    // Shows the notification of the reminder of rsArchivo with the settings rAjustes; false when
    // it cannot be shown this way, and the next way is tried.
    virtual bool Mostrar(const QString& rsArchivo, const QString& rsTaskName, const QString& rsMensaje,
                         const TAjustes& rAjustes) = 0;
};

} // namespace Organizer
