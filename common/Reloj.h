#pragma once
#include <functional>

// The one source of "now" for both programs. Everything that asks for the current time asks
// here, so tests (and the end-to-end runs of the real programs) can set the time.
//
// A process started with NERLA_NOW=yyyy-MM-ddTHH:mm:ss[.zzz] starts its clock at that local
// time; from there it runs on with the real elapsed time.
namespace Reloj {

// Current local wall-clock date-time as an OLE value, with milliseconds.
double Ahora();

// Tests: replace the source of the time (an empty function restores the system clock).
void Fijar_Fuente(std::function<double()> rFuente);
// Tests: freeze the clock at one value.
void Fijar(double rdAhora);
void Restablecer();

} // namespace Reloj
