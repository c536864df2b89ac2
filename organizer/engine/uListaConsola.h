#pragma once
#include <QString>
#include <cstdio>

namespace Organizer {

// Organizer --list: the reminders of the task folder as the reminder list shows them, for users
// and scripts, without a display; the table and the error lines in riLenguaje. rbTsv gives one tab-separated line per
// task in file order. Paths are written with backslash, tab, line feed and carriage return escaped (\\ \t \n \r), and
// names with every control character turned into a space, so each task is exactly one line.
// Returns the exit status: 0 when the folder was read (rejected files included), 1 when a file
// could not be read at all, 2 when the folder does not exist or cannot be listed.
int Listar_Tareas(const QString& rsCarpeta, bool rbTsv, int riLenguaje, std::FILE* rSalida, std::FILE* rErrores);

// A path (or a message naming one) as one field of a line: backslash, tab, line feed and carriage
// return are written as \\, \t, \n and \r, so the exact path can be recovered from it.
QString Texto_En_Una_Linea(const QString& rsRuta);

// "There is no access to directory: " and rsCarpeta (as Texto_En_Una_Linea writes it): the line of
// a terminal mode whose folder cannot be made or listed.
QString Texto_Sin_Acceso(int riLenguaje, const QString& rsCarpeta);

} // namespace Organizer
