#pragma once
#include <QList>
#include <QSize>
#include <QString>

class QAction;
class QFont;
class QMenu;
class QWidget;

namespace Organizer {

class TDesktopAlert;

// A taskbar notification with its texts, fonts and image set, not yet shown, and the size it
// takes: the header measured in rFuenteNombre (the owner window's font), the message lines in
// the message font rsFontMensaje (the application's font when empty).
struct TAlertaConstruida {
    TDesktopAlert* pAlerta = nullptr;
    QSize pTamanio;
};
TAlertaConstruida Construir_Desktop_Alert(const QString& rsEncabezado, const QString& rsMensaje,
                                          const QString& rsFontMensaje, const QFont& rFuenteNombre);

// The drop-down menu of a notification: three snooze submenus (minutes, hours, days), a
// separator, Open, a separator, Mute, captioned in language riLenguaje. The caller names and
// connects the items.
struct TMenuAlerta {
    QMenu* pMenu = nullptr;
    QList<QMenu*> paSubmenus; // minutes, hours, days
    QList<QAction*> paSnooze; // every snooze item, in menu order
    QAction* pAbrir = nullptr;
    QAction* pSilencio = nullptr;
};
TMenuAlerta Construir_Menu_Alerta(QWidget* rPadre, int riLenguaje);

} // namespace Organizer
