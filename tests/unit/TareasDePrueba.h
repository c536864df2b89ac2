/*
 * Builds TTipoTarea records in memory for the tests. F turns calendar fields into the double date
 * that FechaOle::Desde makes, and Tarea fills the fields every task shares. Semanal, Mensual,
 * Rango and Lista start from Tarea and add the strings of their kind. Con_Snooze and Con_Ultima
 * take a record by value and return the copy with one more field set.
 */
#pragma once
#include "common/FechaOle.h"
#include "common/TipoTarea.h"

#include <QString>

// Task records built in memory for the scheduling tests and benchmark.
namespace TareasDePrueba {

inline double F(int riAnio, int riMes, int riDia, int riHora = 0, int riMinuto = 0, int riSegundo = 0) {
    return FechaOle::Desde(riAnio, riMes, riDia, riHora, riMinuto, riSegundo);
}

inline TTipoTarea Tarea(int riTipo, double rdInicio, double rdFin = 0) {
    TTipoTarea t;
    t.tiTareaTipo = riTipo;
    t.tdFechaInicio = rdInicio;
    // A nonzero end date turns the repeat-until flag on. The default rdFin of 0 leaves both the
    // flag and the end date at zero.
    t.tiSiempreRepetirHasta = rdFin != 0 ? 1 : 0;
    t.tdFechaFin = rdFin;
    return t;
}

inline TTipoTarea Semanal(double rdInicio, const char* rsDias, double rdFin = 0) {
    TTipoTarea t = Tarea(TipoSemanal, rdInicio, rdFin);
    t.tsDiasSemana = QString::fromLatin1(rsDias);
    return t;
}

inline TTipoTarea Mensual(double rdInicio, const char* rsMeses, const char* rsDias) {
    TTipoTarea t = Tarea(TipoMensual, rdInicio);
    t.tsMeses = QString::fromLatin1(rsMeses);
    t.tsDias = QString::fromLatin1(rsDias);
    return t;
}

inline TTipoTarea Rango(double rdFecha, const char* rsInicio, const char* rsFin, int riPaso,
                        const char* rsDias = "1234567", double rdFin = 0) {
    TTipoTarea t = Tarea(TipoHoras, rdFecha, rdFin);
    // Rango always sets tiRangoHoras to 1 and Lista sets it to 2. The two builders differ by this
    // value as well as by the strings they fill.
    t.tiRangoHoras = 1;
    t.tsRangoHoraInicio = QString::fromLatin1(rsInicio);
    t.tsRangoHoraFin = QString::fromLatin1(rsFin);
    t.tiRangoCadaHora = riPaso;
    t.tsDiasSemana = QString::fromLatin1(rsDias);
    return t;
}

inline TTipoTarea Lista(double rdFecha, const QString& rsHoras, const char* rsDias = "1234567") {
    TTipoTarea t = Tarea(TipoHoras, rdFecha);
    t.tiRangoHoras = 2;
    t.tsHorasLista = rsHoras;
    t.tsDiasSemana = QString::fromLatin1(rsDias);
    return t;
}

inline TTipoTarea Con_Snooze(TTipoTarea rTarea, double rdSnooze) {
    rTarea.tdSnoozeRun = rdSnooze;
    // Besides the snooze run date, a fixed tiSnoozeTime of 10 is set on every record made here.
    rTarea.tiSnoozeTime = 10;
    return rTarea;
}

inline TTipoTarea Con_Ultima(TTipoTarea rTarea, double rdUltima) {
    rTarea.tdLastRunTime = rdUltima;
    return rTarea;
}

} // namespace TareasDePrueba
