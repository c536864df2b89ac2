#pragma once
#include <QString>
#include <QStringList>

namespace Organizer {

// File work of the Sound Manager; each failure comes back with the system's text.

// The names of the regular files directly in rsCarpeta (symbolic links to regular files count).
// False when the folder cannot be read.
bool Listar_Archivos(const QString& rsCarpeta, QStringList& faArchivos, QString& fsError);

// Moves rsOrigen to rsDestino, replacing a file of that name; across file systems the file is
// copied under a temporary name first and the original removed only once the copy is in place.
bool Mover_Reemplazando(const QString& rsOrigen, const QString& rsDestino, QString& fsError);

} // namespace Organizer
