#pragma once
#include <QList>
#include <QString>

namespace Chimora {

// The snooze lists of the alert window: a unit (0 minutes, 1 hours, 2 days) and its numbers.
struct TUnidadSnooze {
    QList<int> paNumeros;
    QString psRespaldo; // selected when the wanted number is not in the list
    int piFactor;       // minutes per unit
};

const TUnidadSnooze& Unidad_Snooze(int riUnidad);

// The entry preselected for a snooze length in minutes: the unit and the number text,
// before falling back to the unit's psRespaldo when the list lacks it.
struct TPreseleccion {
    int piUnidad;
    QString psNumero;
};
TPreseleccion Preseleccion_Snooze(int riMinutos);

} // namespace Chimora
