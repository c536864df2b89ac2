#pragma once
#include "common/TipoTarea.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace Organizer {

// Reminders as iCalendar (RFC 5545) text and back, through libical: the mapping alone, with no
// file system. Date-times of the records are local wall-clock readings; the local time zone is
// given, not read from the machine, so the same records give the same calendar everywhere.

// What the mapping needs from outside: the local zone, the clock, and the choices a reminder
// made here gets when the calendar says nothing of them.
struct TContextoCalendario {
    QString psZona;          // IANA name of the local zone ("Europe/Madrid"); one libical does not know: floating
    double pdAhora = 0;      // local now (OLE), for the creation time and what is already over
    qint64 piAhoraUtcMs = 0; // the same moment, for DTSTAMP
    int piLenguaje = 0;      // the program's language: 0 English, 1 Spanish
    QString psSonidoDefault; // path of the default sound
};

// A calendar component that was not taken, and why, in both languages.
struct TComponenteOmitido {
    QString psResumen; // its SUMMARY (empty when it has none)
    QString psUid;
    QString psIngles;
    QString psEspanol;
    QString Razon(int riLenguaje) const { return riLenguaje == 1 ? psEspanol : psIngles; }
};

// A reminder read from a calendar, with the UID it came from (a key made from the component's
// text when it has none).
struct TTareaDeCalendario {
    TTipoTarea pTarea;
    QString psUid;
};

struct TCalendarioLeido {
    bool pbEsCalendario = false; // false: no "BEGIN:VCALENDAR" at all; nothing else is filled
    QList<TTareaDeCalendario> paTareas;
    QList<TComponenteOmitido> paOmitidos;
};

// The UID of the reminder stored in rsArchivo: its file name + "@nerla-organizer", so a second
// export gives the same UIDs, and an import can tell a reminder of the same folder.
QString Uid_De_Archivo(const QString& rsArchivo);
// The file name a UID of Uid_De_Archivo names; empty for any other UID.
QString Archivo_De_Uid(const QString& rsUid);

// One VCALENDAR with one VEVENT (and its VALARM) per record, the local zone's VTIMEZONE, and the
// X-NERLA-* properties that carry what iCalendar has no word for.
QByteArray Calendario_De_Tareas(const TTablaTareas& rTareas, const TContextoCalendario& rContexto);

// Every VEVENT and VTODO of rTexto as a reminder in the program's form, or omitted with its
// reason. The calendar is read component by component, so memory follows the largest component,
// not the calendar. A component for whose UID rYaEsta (when given) says true is omitted as
// imported before; past riMaximo reminders every further component is omitted for that, so the
// same import run again goes on where the last one stopped.
TCalendarioLeido Tareas_De_Calendario(const QByteArray& rTexto, const TContextoCalendario& rContexto, int riMaximo,
                                      const std::function<bool(const QString&)>& rYaEsta = {});

} // namespace Organizer
