#pragma once
#include <QLatin1String>

// The keys of a task file, spelled here only: every reader and writer names them through these
// constants, so a misspelt key does not compile. Names are matched without regard to case.
namespace ClavesTarea {

inline constexpr QLatin1String TaskName{"TaskName1"};
// Prefixes of numbered keys, one per line of text: Mensaje1, Mensaje2, ... and Summary1, ...
inline constexpr QLatin1String Mensaje{"Mensaje"};
inline constexpr QLatin1String Summary{"Summary"};
inline constexpr QLatin1String Lenguaje{"Lenguaje"};
inline constexpr QLatin1String Chimora{"Chimora"};
inline constexpr QLatin1String TocarSonido{"TocarSonido"};
inline constexpr QLatin1String UsarSonidoDefault{"UsarSonidoDefault"};
inline constexpr QLatin1String SonidoElegido{"SonidoElegido"};
inline constexpr QLatin1String PathSonido{"PathSonido"};
inline constexpr QLatin1String RepetirSonido{"RepetirSonido"};
inline constexpr QLatin1String TareaTipo{"TareaTipo"};
inline constexpr QLatin1String FechaInicio{"FechaInicio"};
inline constexpr QLatin1String SiempreHasta{"SiempreHasta"};
inline constexpr QLatin1String FechaFin{"FechaFin"};
inline constexpr QLatin1String DiasSemana{"DiasSemana"};
inline constexpr QLatin1String Meses{"Meses"};
inline constexpr QLatin1String Dias{"Dias"};
inline constexpr QLatin1String RangoHoras{"RangoHoras"};
inline constexpr QLatin1String RangoHoraInicio{"RangoHoraInicio"};
inline constexpr QLatin1String RangoHoraFin{"RangoHoraFin"};
inline constexpr QLatin1String RangoCadaHora{"RangoCadaHora"};
inline constexpr QLatin1String HorasLista{"HorasLista"};
inline constexpr QLatin1String FechaCreacion{"FechaCreacion"};
inline constexpr QLatin1String LastRunTime{"LastRunTime"};
inline constexpr QLatin1String SnoozeTime{"SnoozeTime"};
inline constexpr QLatin1String SnoozeRun{"SnoozeRun"};
inline constexpr QLatin1String AutoDelete{"AutoDelete"};

} // namespace ClavesTarea
