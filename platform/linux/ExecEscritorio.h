#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The Run value holds a Windows-style command line, "program" arguments; the autostart entry
// holds the same command as a Desktop Entry Exec value. These convert between the three forms.

// "program" args -> argument list. The program is everything between the first and the last
// double quote (so a path that itself holds quotes survives); an unquoted command line splits
// at blanks.
QStringList Partir_Linea_Run(const QString& rsLinea);
// Argument list -> "program" args.
QString Unir_Linea_Run(const QStringList& raArgumentos);

// Argument list -> the Exec value as it is written in the file: quoted and escaped per the
// Desktop Entry rules, "%" doubled, then the string escapes of the file format applied.
QString Codificar_Exec(const QStringList& raArgumentos);
// The Exec value as read from the file -> argument list; nothing when its quoting is broken.
std::optional<QStringList> Decodificar_Exec(const QString& rsValor);
