#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>

// OLE Automation date-times: days since 30 December 1899, the fraction is the time of day,
// in local wall-clock time. Splitting and building them is plain arithmetic on the calendar,
// so no time zone is involved until a value meets the real clock (Reloj, wake timers).
//
// Before 30 December 1899 the whole part counts back and the fraction still runs forward: -1.25 is
// 29 December 1899 06:00, not 28 December 18:00. The values therefore do not grow with time below
// zero, and adding a time to one with + goes the wrong way there; use Sumar and Con_Hora.
namespace FechaOle {

// An invalid date (such as 29 February of a common year) gives 0, no date.
double Desde(const QDate& rdFecha, const QTime& rdHora = QTime(0, 0));
double Desde(int riAnio, int riMes, int riDia, int riHora = 0, int riMinuto = 0, int riSegundo = 0, int riMs = 0);
// Wall-clock reading of a date-time: only its own date and time fields count, whatever its time zone.
double Desde(const QDateTime& rdFechaHora);

// The date: the value truncated toward zero.
double Dia(double rdValor);
// The time of day, 0 <= h < 1: the magnitude of the fraction.
double Hora(double rdValor);
// The date-time on the day rdDia (a whole day count) at the time of day rdHora (0 <= h < 1).
double Con_Hora(double rdDia, double rdHora);
// rdValor moved by rdDias days, a fraction moving the time of day; right across 30 December 1899.
double Sumar(double rdValor, double rdDias);

// A scale that grows with time: days since 30 December 1899 00:00, negative before it, with the
// time of day added. Equal to the date-time itself from 0 on.
double Lineal(double rdValor);
double Desde_Lineal(double rdDias);

QDate Fecha(double rdValor);
QTime Tiempo(double rdValor);             // rounded to the millisecond
QDateTime FechaHoraLocal(double rdValor); // the local date-time with that wall-clock reading

// The real moment a local wall-clock reading stands for, in milliseconds since 1970 (UTC). A reading
// inside the hour skipped when clocks go forward stands for the first minute after the gap: that
// is when the wall clock has passed it.
qint64 Ms_Desde_Epoca(double rdValor);

// ISO 8601 weekday, 1 Monday .. 7 Sunday; 0 for a value that is no date.
int DiaSemana(double rdValor);

// The OLE range, the whole of 1 January 100 to the whole of 31 December 9999. Task files can hold
// any number (NaN, 1e300, -1e7); a value outside is no date, and Fecha/Tiempo give invalid results
// for it instead of converting it to an integer.
inline constexpr double Minimo = -657434.99999999;
inline constexpr double Maximo = 2958465.99999999;
bool EsValida(double rdValor);

inline constexpr double UnSegundo = 1.0 / 86400.0;
inline constexpr double UnMinuto = 1.0 / 1440.0;
inline constexpr double UnaHora = 1.0 / 24.0;

} // namespace FechaOle
