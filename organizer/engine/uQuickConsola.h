#pragma once
#include <QString>
#include <cstdio>

namespace Organizer {

// Organizer --quick MINUTES [--message TEXT] [--no-sound]: writes the reminder the quick reminder
// dialog writes with its choices as it opens (start MINUTES from now, Auto Delete on, the default
// sound unless rbSonido is false, the program's language riLenguaje, which its texts are in too), asks a running
// Organizer to reload, and prints the new file's path (escaped as --list --tsv writes paths). Needs no display. Returns
// the exit status: 0 written, 1 the file could not be written, 2 MINUTES is not a whole number from 1 to
// MinutosQuickMaximo (nothing is written).
int Quick_Reminder_Consola(const QString& rsMinutos, const QString& rsMensaje, bool rbSonido, int riLenguaje,
                           std::FILE* rSalida, std::FILE* rErrores);

// The sound the program plays by default, read without writing anything: a missing setting is
// the first built-in sound, as the program itself assumes.
QString Path_Sonido_Default();

} // namespace Organizer
