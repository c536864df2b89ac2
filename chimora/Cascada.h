#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

namespace Chimora {

// Pixels from one alert window to the next, right and down: a title bar's height, so each
// window's title stays readable above the next.
inline constexpr int PasoCascada = 32;

// Where the alert window at place riLugar (0 first) opens in the screen's work area rArea, for
// a window whose frame is rMarco. Place 0 is centred; each further place is one step right and
// down. A window that would leave the work area starts a new run from its top-left corner, one
// step further right each run, so windows never open exactly over one another while a run has
// room, and every window stays whole on the screen.
QPoint Posicion_En_Cascada(const QRect& rArea, const QSize& rMarco, int riLugar);

} // namespace Chimora
