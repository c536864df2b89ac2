#pragma once
#include <QString>
#include <optional>

// The session's autostart entry that stands for the Run value: its Exec key carries the
// command line. The file is the XDG autostart file of the current user.

// The command line ("program" args) of the entry; empty when there is no entry or it is
// marked Hidden (the user switched it off); nothing when the file cannot be read or parsed. Only a
// regular file of a bounded size is read: a FIFO or a device there is reported once and read as
// no value, never waited for.
std::optional<QString> Leer_Entrada_Autostart(const QString& rsArchivo);
// Writes the entry whole (the old one is replaced atomically); false when it failed.
bool Grabar_Entrada_Autostart(const QString& rsArchivo, const QString& rsLineaComandos);
// True when no entry is left.
bool Borrar_Entrada_Autostart(const QString& rsArchivo);
