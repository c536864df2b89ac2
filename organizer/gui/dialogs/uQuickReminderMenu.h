#pragma once
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QMenu;

namespace Organizer {

// Called with the minutes of the chosen item and its caption as shown (for the dialog's title).
using TAlElegirQuickReminder = std::function<void(int riMinutos, const QString& rsCaption)>;

// Adds the sixteen quick-reminder items to rMenu, named rsPrefijo + item ("m" gives mEn1Minuto ...
// mEn5Horas for the menu bar, "mTray" mTrayEn1Minuto ... for the tray menu), with the captions
// of riLenguaje. Every item calls rAlElegir. Returns the items in menu order.
QList<QAction*> Crear_Items_Quick_Reminder(QMenu* rMenu, const char* rsPrefijo, int riLenguaje,
                                           const TAlElegirQuickReminder& rAlElegir);

// Sets the captions of items made by Crear_Items_Quick_Reminder for riLenguaje (0 or 1; any other
// value leaves them as they are).
void Aplicar_Lenguaje_Quick_Reminder(const QList<QAction*>& raItems, int riLenguaje);

} // namespace Organizer
