/*
 * Turns one reminder record into the lines of the summary box. Describir_Tarea picks the builder
 * for the reminder's type. Each builder takes its fixed words from the language's TPiezas, its
 * dates from Convertir_FechaHora_a_Cadena and its day and month names from NombresFecha, and joins
 * the lines with CR LF. The end-date line comes back empty or led by its own line break, so the
 * builders only concatenate.
 */
#include "organizer/engine/uDescribirTarea.h"

#include "common/NextRunTime.h"
#include "common/NombresFecha.h"
#include "common/Reloj.h"
#include "common/TextoFecha.h"

#include <QStringList>

namespace Organizer {

namespace {

// The fixed words of a description, each with the spaces and punctuation it needs around it, so
// the builders only concatenate: psCada and psHorasPaso frame a step count, and psRango joins the
// two range times.
struct TPiezas {
    QString psFechaSeparador;
    QString psUnaVez;
    QString psDiaria;
    QString psAnual;
    QString psCadaDia;
    QString psInicio;
    QString psHasta;
    QString psMeses;
    QString psDias;
    QString psUltimo;
    QString psHoras;
    QString psRango;
    QString psCadaHora;
    QString psCada;
    QString psHorasPaso;
    QString psAlIniciar;
};

// Both tables are function statics, built on the first call and kept for the program's life, so
// the reference returned never dangles.
const TPiezas& Piezas(int riLenguaje) {
    static const TPiezas ingles{QStringLiteral(" at "),
                                QStringLiteral("One Time. "),
                                QStringLiteral("Every day, starting on "),
                                QStringLiteral("Every year, starting on "),
                                QStringLiteral("Every "),
                                QStringLiteral("Starting on "),
                                QStringLiteral("Until "),
                                QStringLiteral("Months: "),
                                QStringLiteral("Days: "),
                                QStringLiteral("Last"),
                                QStringLiteral("Hours "),
                                QStringLiteral(" to "),
                                QStringLiteral(", Every Hour"),
                                QStringLiteral(", Every "),
                                QStringLiteral(" Hours"),
                                QStringLiteral("When the Computer Starts")};
    static const TPiezas espaniol{QStringLiteral(" a las "),
                                  QStringLiteral("Solo Una Vez. "),
                                  QStringLiteral("Todos los días, iniciando el "),
                                  QStringLiteral("Cada año, iniciando el "),
                                  QStringLiteral("Cada "),
                                  QStringLiteral("Iniciando el "),
                                  QStringLiteral("Hasta el "),
                                  QStringLiteral("Meses: "),
                                  QStringLiteral("Días: "),
                                  QStringLiteral("Último"),
                                  QStringLiteral("Horas "),
                                  QStringLiteral(" a "),
                                  QStringLiteral(", Cada Hora"),
                                  QStringLiteral(", Cada "),
                                  QStringLiteral(" Horas"),
                                  QStringLiteral("Cuando la Computadora Inicie")};
    // The date texts put any language other than English in the Spanish form; the words follow
    // them so that one description never mixes the two.
    return riLenguaje == 0 ? ingles : espaniol;
}

// Salto ends one line of the box and starts the next; Coma separates the items of one line.
const QString Salto = QStringLiteral("\r\n");
const QString Coma = QStringLiteral(", ");

// Date, separator, time with seconds, one-digit hour; never "Today" and the like, because the
// box keeps its text while the day changes under it.
QString Fecha_Completa(double rdFecha, int riLenguaje) {
    return Convertir_FechaHora_a_Cadena(rdFecha, Piezas(riLenguaje).psFechaSeparador, true, true, true, false, false,
                                        riLenguaje);
}

QString Fecha_Sola(double rdFecha, int riLenguaje) {
    // The date alone: no time is shown, so no separator is passed.
    return Convertir_FechaHora_a_Cadena(rdFecha, {}, true, false, false, false, false, riLenguaje);
}

// A stored 24-hour range time as "08:00 AM". The loader accepts any five characters here, so a
// time that does not convert ("25:00") is shown as it is stored rather than as midnight.
QString Hora_Rango(const QString& rsHora, int riLenguaje) {
    // Only the time of the result is printed, so the day it is built on (today) does not matter; 0
    // is taken as the mark of a time that did not convert.
    const double hora = Convertir_HHMM_a_Fecha(Reloj::Ahora(), rsHora);
    if (hora == 0)
        return rsHora;
    return Convertir_FechaHora_a_Cadena(hora, {}, false, true, false, true, false, riLenguaje);
}

QString Hasta(const TTipoTarea& rTarea, int riLenguaje) {
    // Only the value 1 adds the end line; a reminder without an end gets nothing, not even a line
    // break.
    if (rTarea.tiSiempreRepetirHasta != 1)
        return {};
    // The end line brings its own leading break, so callers append it straight after the start
    // date.
    return Salto + Piezas(riLenguaje).psHasta + Fecha_Completa(rTarea.tdFechaFin, riLenguaje);
}

// "Every Monday, Friday" for the digits 1 (Monday) to 7 found anywhere in the text; empty
// when there is none.
QString Linea_Dias_Semana(const QString& rsDiasSemana, int riLenguaje) {
    QStringList dias;
    // Days come out in the order 1 to 7, each once, whatever the order in the text: "51" and "155"
    // both give day 1 before day 5.
    for (int dia = 1; dia <= 7; ++dia)
        if (rsDiasSemana.contains(QChar(u'0' + dia)))
            dias << NombresFecha::Nombre_Dia_Semana(dia, riLenguaje);
    return dias.isEmpty() ? QString() : Piezas(riLenguaje).psCadaDia + dias.join(Coma);
}

QString Describir_Mensual(const TTipoTarea& rTarea, int riLenguaje) {
    const TPiezas& p = Piezas(riLenguaje);
    const TNumerosLista numerosMes(rTarea.tsMeses);
    const TNumerosLista numerosDia(rTarea.tsDias);
    QStringList meses;
    // Months are listed in calendar order, each once, whatever the order they are stored in.
    for (int mes = 1; mes <= 12; ++mes)
        if (numerosMes.Contiene(mes))
            meses << NombresFecha::Nombre_Mes(mes, riLenguaje);
    QString texto = meses.isEmpty() ? QString() : p.psMeses + meses.join(Coma);

    QStringList dias;
    for (int dia = 1; dia <= 31; ++dia)
        if (numerosDia.Contiene(dia))
            dias << QString::number(dia);
    // 32 stands for the last day of the month and follows the numbered days: days 1, 15 and 32
    // give "Days: 1, 15, Last".
    if (numerosDia.Contiene(32))
        dias << p.psUltimo;
    if (!dias.isEmpty())
        texto += Salto + p.psDias + dias.join(Coma);

    // A monthly reminder repeats without end, so there is no end line.
    return texto + Salto + p.psInicio + Fecha_Completa(rTarea.tdFechaInicio, riLenguaje);
}

QString Describir_Por_Horas(const TTipoTarea& rTarea, int riLenguaje) {
    const TPiezas& p = Piezas(riLenguaje);
    QString texto = Linea_Dias_Semana(rTarea.tsDiasSemana, riLenguaje);
    // A range of hours (tiRangoHoras 1) shows its start, end and step; otherwise the stored list
    // of hours is shown.
    if (rTarea.tiRangoHoras == 1) {
        // A step of 1 reads ", Every Hour"; a step of 3 reads ", Every 3 Hours".
        const QString paso = rTarea.tiRangoCadaHora == 1
                                 ? p.psCadaHora
                                 : p.psCada + QString::number(rTarea.tiRangoCadaHora) + p.psHorasPaso;
        texto += Salto + p.psHoras + Hora_Rango(rTarea.tsRangoHoraInicio, riLenguaje) + p.psRango +
                 Hora_Rango(rTarea.tsRangoHoraFin, riLenguaje) + paso;
    } else if (!rTarea.tsHorasLista.trimmed().isEmpty()) {
        // The stored list is split at commas and joined with ", ": "08:00,12:00" shows "Hours
        // 08:00, 12:00"; a list of only blanks gives no line.
        texto += Salto + p.psHoras + rTarea.tsHorasLista.split(u',').join(Coma);
    }
    // The start time means nothing to an hourly reminder: its times are the hours above.
    return texto + Salto + p.psInicio + Fecha_Sola(rTarea.tdFechaInicio, riLenguaje) + Hasta(rTarea, riLenguaje);
}

} // namespace

QString Describir_Tarea(const TTipoTarea& rTarea, int riLenguaje) {
    const TPiezas& p = Piezas(riLenguaje);
    // The start with seconds is worked out once and shared by the one-time, daily, weekly and
    // yearly descriptions.
    const QString inicio = Fecha_Completa(rTarea.tdFechaInicio, riLenguaje);
    switch (rTarea.tiTareaTipo) {
    case TipoUnaVez:
        return p.psUnaVez + inicio;
    case TipoDiaria:
        return p.psDiaria + inicio + Hasta(rTarea, riLenguaje);
    case TipoSemanal:
        return Linea_Dias_Semana(rTarea.tsDiasSemana, riLenguaje) + Salto + p.psInicio + inicio +
               Hasta(rTarea, riLenguaje);
    case TipoMensual:
        return Describir_Mensual(rTarea, riLenguaje);
    case TipoAlIniciar:
        return p.psAlIniciar;
    case TipoHoras:
        return Describir_Por_Horas(rTarea, riLenguaje);
    case TipoAnual:
        return p.psAnual + inicio + Hasta(rTarea, riLenguaje);
    default:
        return {};
    }
}

} // namespace Organizer
