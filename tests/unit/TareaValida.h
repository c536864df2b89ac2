/*
 * Builds a task of the given type with every field that type uses, returning as soon as that
 * type's fields are filled. A start-up task stops before any start date, and a once task adds
 * auto-delete. A monthly task adds month and day lists without an end date. The rest add an end
 * date with the repeat-until flag, weekdays for weekly and hourly, and both a range and a list for
 * hourly.
 */
#pragma once
#include "common/TipoTarea.h"

// A valid task of each type, with a value in every field its type uses.
inline TTipoTarea Tarea_Valida(int riTipo) {
    TTipoTarea t;
    t.tsTaskName = QStringLiteral("Pagar la luz");
    t.tsMensaje = QStringLiteral("Antes del 5\r\nEn línea");
    t.tsSummary = QStringLiteral("Resumen");
    t.tiLenguaje = 1;
    t.tiChimora = ModoVentana;
    t.tiTocarSonido = 1;
    t.tiUsarSonidoDefault = 2;
    t.tsSonidoElegido = QStringLiteral("Sound 3");
    t.tsPathDelSonido = QStringLiteral("/s/s3.mp3");
    t.tiRepetirSonido = 1;
    t.tiTareaTipo = riTipo;
    t.tdFechaCreacion = 40500.25;
    t.tiSnoozeTime = 15;
    t.tdSnoozeRun = 40544.6;
    t.tdLastRunTime = 40543.375;
    if (riTipo == TipoAlIniciar)
        return t;
    t.tdFechaInicio = riTipo == TipoHoras ? 40544.5 : 40544.375;
    if (riTipo == TipoUnaVez) {
        t.tiAutoDelete = 1;
        return t;
    }
    if (riTipo == TipoMensual) {
        t.tsMeses = QStringLiteral(",01,06,12,");
        // 32 in the day list is what the scheduling cases read as the last day of the month.
        t.tsDias = QStringLiteral(",01,15,32,");
        return t;
    }
    t.tiSiempreRepetirHasta = 1;
    t.tdFechaFin = 40900.5;
    if (riTipo == TipoSemanal || riTipo == TipoHoras)
        t.tsDiasSemana = QStringLiteral("135");
    if (riTipo == TipoHoras) {
        t.tsRangoHoraInicio = QStringLiteral("9:00");
        t.tsRangoHoraFin = QStringLiteral("17:30");
        t.tiRangoCadaHora = 2;
        t.tsHorasLista = QStringLiteral("08:00 AM,01:30 PM");
    }
    return t;
}
