#pragma once
#include "common/TipoTarea.h"

#include <QString>

namespace Organizer {

// The words the reminder list shows, by language (0 English, 1 Spanish).
struct TTextosLista {
    QString psColumnaNombre;
    QString psColumnaProxima;
    QString psColumnaUltima;
    QString psTareaNunca;
    QString psAlIniciar;
    QString psFechaSeparador;
};
const TTextosLista& Textos_Lista(int riLenguaje);

// The name column's text: every control character (NUL, tab and line breaks included) becomes a
// space, so a name always stays on its one row.
QString Nombre_En_Una_Linea(QString rsNombre);

// A date-time as the list shows it: "Today at 3:05:09 PM" and the like.
QString Texto_Fecha_Lista(double rdFecha, int riLenguaje);

// Column texts of one row: the next run (date text, the start-up words, or "Never") and the
// last run (date text or "Never"). Dates read "Today at 3:05:09 PM" and the like.
QString Texto_Proxima_Ejecucion(const TTipoTarea& rTarea, int riLenguaje);
QString Texto_Ultima_Ejecucion(const TTipoTarea& rTarea, int riLenguaje);
// The same from the run alone.
QString Texto_Proxima_Ejecucion(double rdNextRunTime, int riLenguaje);
QString Texto_Ultima_Ejecucion(double rdLastRunTime, int riLenguaje);

// The list's ordering of two rows by column (0 name, 1 next run, 2 last run), ascending:
// negative, 0 or positive. Runs of 0 or less sort after every real date (a passed start-up
// task at -1 just before the ones that never run); ties go by name without regard to case.
int Comparar_Tareas(const TTipoTarea& rA, const TTipoTarea& rB, int riColumna);
// The same rule for two rows by one of their runs (next or last) and their names.
int Comparar_Por_Fecha(double rdA, const QString& rsNombreA, double rdB, const QString& rsNombreB);

// The count beside the search: "120 reminders" while nothing is searched for, "3 of 120
// reminders" while a search shows riMostrados of them ("3 de 120 recordatorios").
QString Texto_Cuenta(qsizetype riMostrados, qsizetype riTotal, bool rbBuscando, int riLenguaje);
// What an empty list says when a search (as typed) hides every reminder.
QString Texto_Sin_Coincidencias(const QString& rsBusqueda, int riLenguaje);

} // namespace Organizer
