#pragma once
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace Organizer {

// Where and how large the taskbar notifications are. Pure arithmetic on sizes that the window
// measured, so that the rules do not depend on the fonts a machine has.

// Limits of a notification, in pixels.
inline constexpr int AnchoMinimoAlerta = 350;
inline constexpr int AnchoMaximoAlerta = 700;
inline constexpr int AltoMinimoAlerta = 80;
inline constexpr int AltoMaximoAlerta = 250;
// Room around the texts: the name gets 200 pixels besides itself, a message line 155, and the
// window 50 pixels of height besides the message; a message line counts at least 16 pixels high.
inline constexpr int MargenAnchoNombre = 200;
inline constexpr int MargenAnchoLinea = 155;
inline constexpr int MargenAltoAlerta = 50;
inline constexpr int AltoMinimoLinea = 16;

// One message line as it measures in the message font.
struct TMedidaLinea {
    int piAncho = 0;
    int piAlto = 0;
};

// The lines of a message as the notification shows and counts them: broken at CR LF, CR or LF;
// a break at the very end starts no further line, and an empty message has none.
QStringList Lineas_Del_Mensaje(const QString& rsMensaje);

// Size of a notification: riAnchoNombre is the name's width in the main window's font,
// raLineas the message lines in the message font.
QSize Tamanio_Desktop_Alert(int riAnchoNombre, const QList<TMedidaLinea>& raLineas);

// Height each message line takes in the notification (its own height, at least 16).
int Alto_De_Linea(int riAltoMedido);

// Places notifications of the sizes raTamanios (oldest first) in rDisponible, the screen's
// work area: right-aligned, one above the other from the bottom right corner, riEspacio pixels
// apart. A notification that no longer fits above the others starts a new column to the left of
// the widest one of the column before; when no column fits any more, the columns start again
// at the right edge. A notification taller than the work area sits at its top. Returns the top
// left corner of each.
QList<QPoint> Posiciones_Desktop_Alert(const QRect& rDisponible, const QList<QSize>& raTamanios, int riEspacio);

} // namespace Organizer
