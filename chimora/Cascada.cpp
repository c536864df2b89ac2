#include "chimora/Cascada.h"

#include <algorithm>

namespace Chimora {

QPoint Posicion_En_Cascada(const QRect& rArea, const QSize& rMarco, int riLugar) {
    const auto cabe = [&](const QPoint& rPunto) { return rArea.contains(QRect(rPunto, rMarco)); };
    QPoint punto = rArea.center() - QRect(QPoint(0, 0), rMarco).center();
    int corrida = 0;
    for (int i = 0; i < riLugar; ++i) {
        punto += QPoint(PasoCascada, PasoCascada);
        if (cabe(punto))
            continue;
        ++corrida;
        punto = rArea.topLeft() + QPoint(corrida * PasoCascada, 0);
        if (!cabe(punto)) {
            corrida = 0;
            punto = rArea.topLeft();
        }
    }
    // A window larger than the work area keeps its title bar (its top-left corner) on the screen.
    return QPoint(std::max(rArea.left(), std::min(punto.x(), rArea.right() + 1 - rMarco.width())),
                  std::max(rArea.top(), std::min(punto.y(), rArea.bottom() + 1 - rMarco.height())));
}

} // namespace Chimora
