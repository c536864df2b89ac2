#pragma once
#include "organizer/gui/notifications/uDesktopAlert.h"

#include <QApplication>
#include <QList>

// The notifications on the screen now, in no particular order.
inline QList<Organizer::TDesktopAlert*> Alertas_Visibles() {
    QList<Organizer::TDesktopAlert*> alertas;
    for (QWidget* ventana : QApplication::topLevelWidgets())
        if (auto* alerta = qobject_cast<Organizer::TDesktopAlert*>(ventana); alerta != nullptr && alerta->isVisible())
            alertas << alerta;
    return alertas;
}
