#pragma once
#include <QtGlobal>
#include <functional>

// The one source of "now" for both programs. Everything that asks for the current time asks
// here, so tests (and the end-to-end runs of the real programs) can set the time.
//
// A process started with NERLA_NOW=yyyy-MM-ddTHH:mm:ss[.zzz] starts its clock at that local
// time; from there it runs on with the real elapsed time.
namespace Reloj {

// Current local wall-clock date-time as an OLE value, with milliseconds.
double Ahora();

// The same moment in milliseconds since 1970 (UTC). Unlike the local reading it does not move
// when the time zone's offset changes, so it tells how far the clock really went.
qint64 AhoraUtcMs();

// Tests: replace the source of the time (an empty function restores the system clock).
void Fijar_Fuente(std::function<double()> rFuente);
// Tests: freeze the clock at one value.
void Fijar(double rdAhora);
// Tests: a source that gives the moment (milliseconds since 1970, UTC); the local reading
// follows the time zone as the system clock's does, also across daylight-saving changes.
void Fijar_Fuente_Utc(std::function<qint64()> rFuente);
void Fijar_Utc(qint64 riMs);
void Restablecer();

} // namespace Reloj
