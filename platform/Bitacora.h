#pragma once
#include <QString>

inline constexpr const char* ArchivoBitacora = "systemlog.txt";

// Largest log that is read and kept; a longer one starts anew (see Add_To_Log).
inline constexpr qint64 kBytesMaximoBitacora = qint64{256} * 1024;

// Appends "<short date> <long time> - rsLinea" to the log file. A file that already holds more
// than 100 lines, or more than kBytesMaximoBitacora bytes, is emptied first, so it never exceeds
// 101 lines. Returns whether the line was written (the caller then offers its View Log command).
// Only a regular file (or a link to one) is read and replaced: a FIFO or a device there is left
// alone, and that, like any failed write, is reported once through Avisar_Una_Vez.
bool Add_To_Log(const QString& rsArchivo, const QString& rsLinea);

// The time stamp of a log line: the system's short date and long time (without time zone).
QString Marca_De_Tiempo_Bitacora(double rdFecha);
