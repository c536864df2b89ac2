/*
 * Maps a snooze length in minutes to a unit and a number, and holds each unit's number list,
 * fallback text and minutes per unit.
 */
#include "chimora/uSnooze.h"

#include <QtGlobal>

namespace Chimora {

const TUnidadSnooze& Unidad_Snooze(int riUnidad) {
    static const TUnidadSnooze unidades[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 30, 40, 50}, QStringLiteral("10"), 1},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, QStringLiteral("1"), 60},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, QStringLiteral("1"), 1440},
    };
    return unidades[qBound(0, riUnidad, 2)];
}

TPreseleccion Preseleccion_Snooze(int riMinutos) {
    // Whole units only, rounded down: 90 minutes gives unit 1 with "1", and 2000 gives unit 2 with
    // "1".
    if (riMinutos >= 1440)
        return {2, QString::number(riMinutos / 1440)};
    if (riMinutos >= 60)
        return {1, QString::number(riMinutos / 60)};
    return {0, QString::number(riMinutos)};
}

} // namespace Chimora
