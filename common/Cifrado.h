#pragma once
#include <QByteArrayView>
#include <QString>
#include <stdexcept>

// Line cipher of the task files, shared by both programs. Each stored line is AES-128-CBC over
// only the first half of the zero-padded UTF-16LE line, then Base64; existing files depend on
// that layout, so it must not be "fixed". Pure functions: safe from any thread (each thread
// keeps its own cipher context).

// Extends rsCadena with NUL characters to a whole, non-zero multiple of riSize characters.
QString PadWithZeros(const QString& rsCadena, int riSize);

// The one failure of Encriptar and DesEncriptar: OpenSSL offers no AES-128 (a provider
// configuration without it, or no memory). The task-file functions report it as EArchivoTarea.
class ECifradoNoDisponible : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plain line -> stored line (Base64, ASCII only). Throws ECifradoNoDisponible.
QString Encriptar(const QString& rsCadena);

// Stored line -> plain line. Damaged or foreign input gives meaningless text, not an error.
// Throws ECifradoNoDisponible.
QString DesEncriptar(const QString& rsCadena);

// The same for a stored line as it is in the file, one byte per character (what a reader of the
// file has before any text conversion), so a reader need not widen the whole line to text first;
// DesEncriptar(s) is DesEncriptar_Bytes(s.toLatin1()). Throws ECifradoNoDisponible.
QString DesEncriptar_Bytes(QByteArrayView rsCadena);
// The same into fsTexto, whose buffer is reused: a reader of many lines keeps one string for all.
void DesEncriptar_Bytes(QByteArrayView rsCadena, QString& fsTexto);
