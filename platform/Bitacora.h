#pragma once
#include <QString>

inline constexpr const char* ArchivoBitacora = "systemlog.txt";

// Appends "<short date> <long time> - rsLinea" to the log file. A file that already holds more
// than 100 lines is emptied first, so it never exceeds 101. Returns whether the line was
// written (the caller then offers its View Log command); failures are otherwise silent.
bool Add_To_Log(const QString& rsArchivo, const QString& rsLinea);

// The time stamp of a log line: the system's short date and long time (without time zone).
QString Marca_De_Tiempo_Bitacora(double rdFecha);
