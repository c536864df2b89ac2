#pragma once
#include "common/TipoTarea.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <libical/ical.h>
#include <memory>

// What the calendar's writer and reader share: libical's objects held by owners, date-times
// between the records' form and libical's, and the names of our own properties.
namespace Organizer::Ical {

struct TBorrarComponente {
    void operator()(icalcomponent* rComponente) const { icalcomponent_free(rComponente); }
};
using TComponente = std::unique_ptr<icalcomponent, TBorrarComponente>;

// Text libical allocated with icalmemory_new_buffer (the *_r functions), as a QByteArray.
QByteArray Tomar_Texto(char* rsTexto);

// The wall-clock reading of rdOle to the nearest second, floating (no zone).
icaltimetype Hora_Ical(double rdOle);
// The record form of a wall-clock reading; a date alone is its midnight. 0 when it is no date.
double Ole_De_Hora(const icaltimetype& rHora);
// rdOle read in rZona, as UTC (a floating zone counts as UTC).
icaltimetype Hora_Utc(double rdOle, icaltimezone* rZona);

// libical's zone of an IANA name, nullptr when it has none.
icaltimezone* Zona_Por_Nombre(const QString& rsZona);

// ISO weekday (1 Monday .. 7 Sunday) to libical's (1 Sunday .. 7 Saturday), and back.
inline int Dia_Ical(int riDiaIso) {
    return riDiaIso % 7 + 1;
}
inline int Dia_Iso(int riDiaIcal) {
    return riDiaIcal == 1 ? 7 : riDiaIcal - 1;
}

// The times of day (minutes since midnight, ascending) at which an hourly record fires on a day
// it fires at all: found with the next-run computation itself, so they never disagree.
QList<int> Minutos_Del_Dia(const TTipoTarea& rTarea);
// The first time rTarea fires: DTSTART of its event. The start itself when the schedule finds
// none (a monthly search reaches 12 months ahead) or for a one-time record.
double Primera_Ocurrencia(const TTipoTarea& rTarea);

// Our own properties: what iCalendar has no word for, so that our export imports back the same.
namespace Propiedad {
inline constexpr char Alerta[] = "X-NERLA-ALERT";             // NOTIFICATION, WINDOW or BOTH
inline constexpr char Sonido[] = "X-NERLA-SOUND";             // NONE, DEFAULT or CHOSEN
inline constexpr char ArchivoSonido[] = "X-NERLA-SOUND-FILE"; // the sound file's path
inline constexpr char NombreSonido[] = "X-NERLA-SOUND-NAME";  // the chosen sound's display name
inline constexpr char RepetirSonido[] = "X-NERLA-REPEAT-SOUND";
inline constexpr char AutoDelete[] = "X-NERLA-AUTO-DELETE";
inline constexpr char AlIniciar[] = "X-NERLA-AT-STARTUP";
inline constexpr char Lenguaje[] = "X-NERLA-LANGUAGE";   // EN or ES
inline constexpr char Resumen[] = "X-NERLA-SUMMARY";     // one per line of the schedule's description
inline constexpr char Inicio[] = "X-NERLA-START";        // the start, when DTSTART is its first occurrence instead
inline constexpr char Fin[] = "X-NERLA-END";             // an end date kept while the reminder repeats without end
inline constexpr char ModoHoras[] = "X-NERLA-HOUR-MODE"; // RANGE or LIST
inline constexpr char HoraDesde[] = "X-NERLA-HOUR-FROM";
inline constexpr char HoraHasta[] = "X-NERLA-HOUR-TO";
inline constexpr char CadaHoras[] = "X-NERLA-HOUR-STEP";
inline constexpr char ListaHoras[] = "X-NERLA-HOUR-LIST";
} // namespace Propiedad

} // namespace Organizer::Ical
