#pragma once
#include <QString>

// Task-file form of date-times: the decimal number with its "." removed. It assumes the whole
// part has five digits (the OLE days of 1927..2173), so the reader puts the "." back after the
// fifth character. "." is used whatever the locale.

// 15 significant digits, no exponent, trailing fraction zeros dropped; then the 6th character
// (the "." for 10000..99999.x) is deleted. 0 gives "0".
QString Float_To_Str_Sin_Punto(double rdValor);

// The value, or -1 (the mark of an unreadable value) when the text is not a decimal number.
double Str_To_Float_Sin_Punto(const QString& rsCadena);
