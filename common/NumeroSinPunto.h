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
// The same for a view, without a copy.
double Str_To_Float_Sin_Punto(QStringView rsCadena);

// The days whose date-times have a five-digit whole part: 18 May 1927 and 13 October 2173.
// Every date-time between the start of the first and the end of the last is held by the form;
// the pickers that feed task files offer only these dates.
inline constexpr int kPrimerDiaSinPunto = 10000;
inline constexpr int kUltimoDiaSinPunto = 99999;

// True when Str_To_Float_Sin_Punto reads Float_To_Str_Sin_Punto(rdValor) back as the same value
// (to its 15 digits): 0, every date-time of the days above, and a shorter number such as a whole
// day before 1927. False for a later date (its whole part would lose a digit), an earlier
// date-time whose text has a 6th digit, -1 (the mark of an unreadable value), NaN and infinity.
bool Cabe_Sin_Punto(double rdValor);
