/*
 * Looks up month (1..12) and ISO weekday (1..7) names in the header's UTF-8 tables: English for
 * language 0, Spanish for any other value.
 */
#include "common/NombresFecha.h"

namespace NombresFecha {

QString Nombre_Mes(int riMes, int riLenguaje) {
    if (riMes < 1 || riMes > 12)
        return {};
    return QString::fromUtf8(riLenguaje == 0 ? MesesIngles[riMes - 1] : MesesEspaniol[riMes - 1]);
}

QString Abreviatura_Mes(int riMes, int riLenguaje) {
    // An out-of-range month gives an empty name, so its abbreviation is empty too; "Mayo" gives
    // "May".
    return Nombre_Mes(riMes, riLenguaje).left(3);
}

QString Nombre_Dia_Semana(int riDia, int riLenguaje) {
    if (riDia < 1 || riDia > 7)
        return {};
    return QString::fromUtf8(riLenguaje == 0 ? DiasIngles[riDia - 1] : DiasEspaniol[riDia - 1]);
}

} // namespace NombresFecha
