#pragma once
#include <QStringList>
#include <cstdio>

namespace Organizer {

// Organizer's command-line modes that need no display (--help, --version, --list, --quick, --export,
// --import).
// Returns the exit status, or -1 when the arguments ask for the resident program.
int Ejecutar_Linea_De_Comandos(const QStringList& raArgumentos, std::FILE* rSalida, std::FILE* rErrores);

} // namespace Organizer
