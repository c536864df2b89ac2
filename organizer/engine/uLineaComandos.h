#pragma once
#include <QStringList>
#include <cstdio>

namespace Organizer {

// Organizer's command-line modes that need no display (--help, --version, --list, --quick, --export,
// --import), their texts in the program's language.
// Returns the exit status, or -1 when the arguments ask for the resident program.
// Qt's own options (-platform, -style, -display ...) are left to the resident program's
// QApplication, which takes them, and a session manager's -session ID is ignored; any other
// option this program does not know is refused (status 2).
int Ejecutar_Linea_De_Comandos(const QStringList& raArgumentos, std::FILE* rSalida, std::FILE* rErrores);

// The resident program could not be loaded (rsRazon): says so on rErrores; the exit status (2).
int Error_Sin_Ventanas(const QString& rsRazon, std::FILE* rErrores);

// raArgumentos (the program first) without Qt's own options and -session ID: what the
// program's own arguments are.
QStringList Argumentos_Del_Programa(const QStringList& raArgumentos);

} // namespace Organizer
