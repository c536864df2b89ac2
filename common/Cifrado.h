#pragma once
#include <QByteArrayView>
#include <QString>

// Line cipher of the task files, shared by both programs. Each stored line is AES-128-CBC over
// only the first half of the zero-padded UTF-16LE line, then Base64; existing files depend on
// that layout, so it must not be "fixed". Pure functions: safe from any thread (each thread
// keeps its own cipher context).

// Extends rsCadena with NUL characters to a whole, non-zero multiple of riSize characters.
QString PadWithZeros(const QString& rsCadena, int riSize);

// Plain line -> stored line (Base64, ASCII only).
QString Encriptar(const QString& rsCadena);

// Stored line -> plain line. Never fails: damaged or foreign input gives meaningless text.
QString DesEncriptar(const QString& rsCadena);

// The same for a stored line as it is in the file, one byte per character (what a reader of the
// file has before any text conversion); DesEncriptar(s) is DesEncriptar_Almacenada(s.toLatin1()).
QString DesEncriptar_Almacenada(QByteArrayView rsAlmacenada);
