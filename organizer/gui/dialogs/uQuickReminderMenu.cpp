/*
 * Builds one menu action per entry of the shared ItemsQuickReminder table and sets their captions
 * by language. Each action keeps its entry's name in its object name, which both the trigger
 * handler and Aplicar_Lenguaje_Quick_Reminder read back, so renaming the actions breaks both.
 */
#include "organizer/gui/dialogs/uQuickReminderMenu.h"

#include "organizer/engine/uQuickReminderArchivo.h"

#include <QAction>
#include <QMenu>

namespace Organizer {

QList<QAction*> Crear_Items_Quick_Reminder(QMenu* rMenu, const char* rsPrefijo, int riLenguaje,
                                           const TAlElegirQuickReminder& rAlElegir) {
    QList<QAction*> items;
    for (const TItemQuickReminder& item : ItemsQuickReminder) {
        QAction* accion = rMenu->addAction(QString());
        accion->setObjectName(QLatin1String(rsPrefijo) + QLatin1String(item.psNombre));
        // The minutes come from the item's name, the caption from the item as it reads now.
        QObject::connect(accion, &QAction::triggered, rMenu, [accion, rAlElegir] {
            rAlElegir(Minutos_Quick_Reminder(accion->objectName()), accion->text());
        });
        items << accion;
    }
    // Any language other than 1 falls back to 0 here, so new items always get captions;
    // Aplicar_Lenguaje_Quick_Reminder alone would leave them blank.
    Aplicar_Lenguaje_Quick_Reminder(items, riLenguaje == 1 ? 1 : 0);
    return items;
}

void Aplicar_Lenguaje_Quick_Reminder(const QList<QAction*>& raItems, int riLenguaje) {
    if (riLenguaje != 0 && riLenguaje != 1)
        return;
    for (QAction* accion : raItems) {
        for (const TItemQuickReminder& item : ItemsQuickReminder) {
            // An action takes an entry's caption only when its name ends with that entry's name
            // and the minutes read from its name equal the entry's minutes.
            if (accion->objectName().endsWith(QLatin1String(item.psNombre)) &&
                Minutos_Quick_Reminder(accion->objectName()) == item.piMinutos)
                accion->setText(Caption_Quick_Reminder(item, riLenguaje));
        }
    }
}

} // namespace Organizer
