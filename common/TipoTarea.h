#pragma once
#include <QList>
#include <QString>

// One reminder in memory: the keys of one task file plus the computed next and last run.
// Date-times are OLE Automation day counts in local wall-clock time; 0 means no date.
struct TTipoTarea {
    QString tsFile;
    QString tsTaskName;
    QString tsMensaje;
    QString tsSummary;
    int tiLenguaje = 0;
    int tiChimora = 1;
    int tiTocarSonido = 0;
    int tiUsarSonidoDefault = 1;
    QString tsSonidoElegido;
    QString tsPathDelSonido;
    int tiRepetirSonido = 0;
    int tiTareaTipo = 1;
    double tdFechaInicio = 0;
    int tiSiempreRepetirHasta = 0;
    double tdFechaFin = 0;
    QString tsDiasSemana;
    QString tsMeses;
    QString tsDias;
    int tiRangoHoras = 1;
    QString tsRangoHoraInicio = QStringLiteral("08:00");
    QString tsRangoHoraFin = QStringLiteral("08:00");
    int tiRangoCadaHora = 1;
    QString tsHorasLista;
    double tdFechaCreacion = 0;
    int tiSnoozeTime = -1;
    double tdSnoozeRun = 0;
    int tiAutoDelete = 0;
    double tdNextRunTime = 0; // computed: 0 never, -1 a start-up task without a pending snooze
    double tdLastRunTime = 0;

    bool operator==(const TTipoTarea&) const = default;
};

// Recurrence codes of tiTareaTipo.
enum TTareaTipo : int {
    TipoUnaVez = 1,
    TipoDiaria = 2,
    TipoSemanal = 3,
    TipoMensual = 4,
    TipoAlIniciar = 5,
    TipoHoras = 6,
    TipoAnual = 7,
};

// Alert modes of tiChimora: how a reminder shows when it fires.
enum TModoAlerta : int {
    ModoAviso = 1,         // a desktop notification, with the reminder's sound
    ModoVentana = 2,       // the alert window, which plays the sound
    ModoAvisoYVentana = 3, // both; the alert window plays the sound
};

// The task table (paTipoTarea); its size is piTipoTareaTotal.
using TTablaTareas = QList<TTipoTarea>;
