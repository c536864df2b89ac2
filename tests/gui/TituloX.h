#pragma once
#include <QString>

class QWidget;

// The title the X server holds for a top-level window (_NET_WM_NAME, as a window manager reads
// it): empty when the window is not on an X server (offscreen) or has no title there.
QString Titulo_En_X(const QWidget* rVentana);
// Whether the test's windows go to an X server.
bool Ventanas_En_X();
