#pragma once
#include <QString>
#include <QStringList>

namespace Organizer {

// File work of the Sound Manager; each failure comes back with the system's text.

// The names of the regular files directly in rsCarpeta (symbolic links to regular files count).
// False when the folder cannot be read.
bool Listar_Archivos(const QString& rsCarpeta, QStringList& faArchivos, QString& fsError);

// The sound files of rsCarpeta (real names, any case), in the order the sound lists show them:
// the built-in sounds by number (an "S2.MP3" is Sound 2, once; "s2.mp3" wins over it), then
// the other files grouped by type (mp3, wav, wma, aiff, au), each group in name order without
// regard to case. False when the folder cannot be read.
bool Listar_Sonidos(const QString& rsCarpeta, QStringList& faArchivos, QString& fsError);

// Moves rsOrigen to rsDestino, replacing a file of that name; across file systems the file is
// copied under a temporary name first and the original removed only once the copy is in place.
bool Mover_Reemplazando(const QString& rsOrigen, const QString& rsDestino, QString& fsError);

} // namespace Organizer
