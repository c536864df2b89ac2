#pragma once
#include "common/TipoTarea.h"

#include <QString>
#include <QStringList>

namespace Organizer {

// The summary lines the task editor shows under a schedule page and stores in the task file,
// built from the record the page describes. riLenguaje 0 English, any other Spanish; dates are
// joined to their times by rsFechaSeparador (" at " / " a las "). The hourly start shows its
// date alone. A start-up reminder is described by its type's name.
QStringList Lineas_Resumen(const TTipoTarea& rTarea, int riLenguaje, const QString& rsFechaSeparador);

// "1".."7" for each checked weekday (Monday first), nothing between them.
QString Texto_Dias_Semana(const QList<bool>& raMarcados);
// "," + two digits + "," for each checked entry (index 0 is number 1): ",01,06,12,".
QString Texto_Lista_Numeros(const QList<bool>& raMarcados);

// Writes the whole file of rTarea to rsArchivo. With rbConservar (an edited reminder written
// over its own file) the folder lock is held from the read of the keys that the alert thread
// and the alert window write back (last run, snooze) and the creation time to the replace, and
// the values the file holds then win over rTarea's: a reminder that fired or was snoozed while
// the editor was open keeps that. A file that is gone by then is written with rTarea's values.
// Throws EArchivoTarea when the file cannot be written or the lock not taken, and
// EFechaFueraDeRango (nothing written) for a date-time the file cannot hold.
void Grabar_Tarea_En_Archivo(const QString& rsArchivo, TTipoTarea rTarea, bool rbConservar);

} // namespace Organizer
