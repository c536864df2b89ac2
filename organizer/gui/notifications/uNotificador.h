#pragma once
#include "platform/Ajustes.h"

#include <QString>
#include <functional>

namespace Organizer {

// One way of showing the notification of a fired reminder: the program's own window or the
// desktop's notification service. Whichever way it is shown, its answers (snooze, open, close)
// reach the same handlers in TNotificaciones.
class TNotificador {
public:
    virtual ~TNotificador() = default;
    // Shows the notification of the reminder of rsArchivo with the settings rAjustes. When it
    // cannot be shown this way rEnSuLugar runs, now or later, once, and shows it another way.
    virtual void Mostrar(const QString& rsArchivo, const QString& rsTaskName, const QString& rsMensaje,
                         const TAjustes& rAjustes, const std::function<void()>& rEnSuLugar) = 0;
};

} // namespace Organizer
