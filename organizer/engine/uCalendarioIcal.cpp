/*
 * Conversions shared by the calendar's writer and reader: between the record form of date-times
 * (the OLE day numbers of FechaOle) and libical's icaltimetype, zone lookup by name, and schedule
 * helpers that ask Siguiente_Ocurrencia itself for the times a record fires.
 */
#include "organizer/engine/uCalendarioIcal.h"

#include "common/FechaOle.h"
#include "common/NextRunTime.h"

#include <cmath>

namespace Organizer::Ical {

// Takes a buffer libical allocated, copies it and frees it; a null pointer gives an empty array.
QByteArray Tomar_Texto(char* rsTexto) {
    QByteArray texto(rsTexto ? rsTexto : "");
    icalmemory_free_buffer(rsTexto);
    return texto;
}

icaltimetype Hora_Ical(double rdOle) {
    icaltimetype hora = icaltime_null_time();
    if (!FechaOle::EsValida(rdOle))
        return hora;
    QDate fecha = FechaOle::Fecha(FechaOle::Dia(rdOle));
    // Rounded to the nearest second. A time that rounds up to 86400 seconds moves to 00:00:00 of
    // the next day; for example, 23:59:59.6 becomes the next day's midnight.
    qint64 segundos = std::llround(FechaOle::Hora(rdOle) * 86400.0);
    if (segundos >= 86400) {
        fecha = fecha.addDays(1);
        segundos -= 86400;
    }
    hora.year = fecha.year();
    hora.month = fecha.month();
    hora.day = fecha.day();
    hora.hour = int(segundos / 3600);
    hora.minute = int(segundos / 60 % 60);
    hora.second = int(segundos % 60);
    return hora;
}

double Ole_De_Hora(const icaltimetype& rHora) {
    if (rHora.is_date)
        return FechaOle::Desde(rHora.year, rHora.month, rHora.day);
    return FechaOle::Desde(rHora.year, rHora.month, rHora.day, rHora.hour, rHora.minute, rHora.second);
}

icaltimetype Hora_Utc(double rdOle, icaltimezone* rZona) {
    icaltimetype hora = Hora_Ical(rdOle);
    icaltimezone* utc = icaltimezone_get_utc_timezone();
    // Without rZona the wall-clock reading is labelled UTC unchanged.
    if (rZona)
        icaltimezone_convert_time(&hora, rZona, utc);
    hora.zone = utc;
    return hora;
}

icaltimezone* Zona_Por_Nombre(const QString& rsZona) {
    if (rsZona.isEmpty())
        return nullptr;
    // UTC gets libical's own UTC zone; any other name goes to the builtin zone table, which gives
    // nullptr for a name it does not have.
    if (rsZona == QLatin1String("UTC"))
        return icaltimezone_get_utc_timezone();
    return icaltimezone_get_builtin_timezone(rsZona.toUtf8().constData());
}

QList<int> Minutos_Del_Dia(const TTipoTarea& rTarea) {
    // A copy made to fire on every weekday with no end, so the weekdays or end of rTarea cannot
    // hide the times of the start's day.
    TTipoTarea dia = rTarea;
    dia.tsDiasSemana = QStringLiteral("1234567");
    dia.tiSiempreRepetirHasta = 0;
    const double hoy = FechaOle::Dia(rTarea.tdFechaInicio);
    QList<int> minutos;
    double desde = hoy;
    // An hourly record holds at most 26 times a day.
    for (int i = 0; i < 26; ++i) {
        // Each search starts one second after the time last found, so no time is found twice. The
        // loop stops at the first time on another day, or when none is left.
        const double q = Siguiente_Ocurrencia(dia, desde);
        if (q <= 0 || FechaOle::Dia(q) != hoy)
            break;
        const QTime tiempo = FechaOle::Tiempo(q);
        // Seconds are dropped, leaving minutes since midnight.
        minutos << tiempo.hour() * 60 + tiempo.minute();
        desde = FechaOle::Sumar(q, FechaOle::UnSegundo);
    }
    return minutos;
}

double Primera_Ocurrencia(const TTipoTarea& rTarea) {
    const double inicio = rTarea.tdFechaInicio;
    double primera = 0;
    switch (rTarea.tiTareaTipo) {
    case TipoDiaria:
    case TipoSemanal:
    case TipoMensual:
    case TipoAnual:
        primera = Siguiente_Ocurrencia(rTarea, inicio);
        break;
    case TipoHoras:
        // Every time of the start's date counts, whatever the start's own time of day.
        primera = Siguiente_Ocurrencia(rTarea, FechaOle::Dia(inicio));
        break;
    default:
        break;
    }
    // A result of 0 means none was found, and the start itself is returned.
    return primera > 0 ? primera : inicio;
}

} // namespace Organizer::Ical
