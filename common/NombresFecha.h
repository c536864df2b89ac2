#pragma once
#include <QString>

#include <array>

// Month and weekday names of both languages. Captions, summaries and date texts all take them
// from here; a date text uses the first three letters of the month name.
namespace NombresFecha {

inline constexpr std::array<const char*, 12> MesesIngles = {"January",   "February", "March",    "April",
                                                            "May",       "June",     "July",     "August",
                                                            "September", "October",  "November", "December"};
inline constexpr std::array<const char*, 12> MesesEspaniol = {"Enero",      "Febrero", "Marzo",     "Abril",
                                                              "Mayo",       "Junio",   "Julio",     "Agosto",
                                                              "Septiembre", "Octubre", "Noviembre", "Diciembre"};
// ISO order: 1 Monday .. 7 Sunday (UTF-8).
inline constexpr std::array<const char*, 7> DiasIngles = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                          "Friday", "Saturday", "Sunday"};
inline constexpr std::array<const char*, 7> DiasEspaniol = {"Lunes",   "Martes", "Miércoles", "Jueves",
                                                            "Viernes", "Sábado", "Domingo"};

// riMes 1..12, riDia 1..7; any language other than 0 (English) is Spanish. Out of range: empty.
QString Nombre_Mes(int riMes, int riLenguaje);
QString Abreviatura_Mes(int riMes, int riLenguaje);
QString Nombre_Dia_Semana(int riDia, int riLenguaje);

} // namespace NombresFecha
