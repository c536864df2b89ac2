#pragma once
#include <QString>
#include <cstdio>

namespace Organizer {

// Both write their lines in riLenguaje.

// Organizer --export FILE.ics: every reminder of the task folder as an iCalendar file ("-" for
// standard output). Files that are not reminders are named on standard error and left out.
// Returns the exit status: 0 written, 1 written without some files that are not reminders, 2 the
// folder cannot be listed or the file cannot be written.
int Exportar_Consola(const QString& rsArchivo, int riLenguaje, std::FILE* rSalida, std::FILE* rErrores);

// Organizer --import FILE.ics: one reminder for each event or to-do of the calendar, one line on
// standard output for each made (its file and name) and one on standard error for each component
// not taken, with the reason; a running Organizer is told to reload. Returns the exit status: 0
// all imported, 1 some components not taken, 2 the file cannot be read or is no calendar (nothing
// written).
int Importar_Consola(const QString& rsArchivo, int riLenguaje, std::FILE* rSalida, std::FILE* rErrores);

} // namespace Organizer
