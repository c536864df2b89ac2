/*
 * Turns the organizer's task table into iCalendar text with libical: one VCALENDAR, a VTIMEZONE
 * when the context names a real non-UTC zone, and one VEVENT per task. Each event holds standard
 * properties: a UID made from the task's file name, DTSTAMP, SUMMARY, DTSTART, and RRULEs chosen
 * by task type. It also holds X properties that keep the organizer's own settings, plus alarms.
 * Uid_De_Archivo and Archivo_De_Uid map file names and UIDs both ways.
 */
#include "organizer/engine/uCalendario.h"

#include "common/FechaOle.h"
#include "common/LineasTarea.h"
#include "common/NextRunTime.h"
#include "organizer/engine/uCalendarioIcal.h"

#include <QFileInfo>

namespace Organizer {

using namespace Ical;

namespace {

// Appended to a task's file name to make its UID, and stripped again by Archivo_De_Uid. For
// example, "a.tsk" becomes "a.tsk@nerla-organizer" and back.
const QString SufijoUid = QStringLiteral("@nerla-organizer");

void Agregar_X(icalcomponent* fEvento, const char* rsNombre, const QString& rsValor) {
    // An X value keeps commas and semicolons as they are and escapes only backslashes and line
    // breaks, which libical undoes when it reads it back.
    icalproperty* propiedad = icalproperty_new_x(rsValor.toUtf8().constData());
    icalproperty_set_x_name(propiedad, rsNombre);
    icalcomponent_add_property(fEvento, propiedad);
}

// DTSTART, or another date-time property, in the local zone.
icalproperty* Con_Zona(icalproperty* rPropiedad, const QByteArray& rsTzid) {
    // An empty rsTzid, as when the zone is UTC or unknown, adds no TZID parameter.
    if (!rsTzid.isEmpty())
        icalproperty_add_parameter(rPropiedad, icalparameter_new_tzid(rsTzid.constData()));
    return rPropiedad;
}

// The recurrence of a record, without its times of day.
icalrecurrencetype Regla(icalrecurrencetype_frequency rFrecuencia, const TTipoTarea& rTarea, icaltimezone* rZona) {
    icalrecurrencetype regla;
    icalrecurrencetype_clear(&regla);
    regla.freq = rFrecuencia;
    // UNTIL is set only when tiSiempreRepetirHasta is 1. With a zone, it goes through Hora_Utc,
    // since RFC 5545 wants UNTIL in UTC when DTSTART names a zone.
    if (rTarea.tiSiempreRepetirHasta == 1)
        regla.until = rZona ? Hora_Utc(rTarea.tdFechaFin, rZona) : Hora_Ical(rTarea.tdFechaFin);
    return regla;
}

void Fijar_Dias_Semana(icalrecurrencetype& fRegla, const QString& rsDias) {
    int n = 0;
    // A day counts when its digit appears anywhere in rsDias. So "153" and "135" give the same
    // three BYDAY entries in day order, and a repeated digit counts once.
    for (int d = 1; d <= 7; ++d)
        if (rsDias.contains(QChar(u'0' + d)))
            fRegla.by_day[n++] = short(Dia_Ical(d));
}

bool Todos_Los_Dias(const QString& rsDias) {
    // Only true when all seven digits 1 to 7 appear, so an empty text gives false.
    for (int d = 1; d <= 7; ++d)
        if (!rsDias.contains(QChar(u'0' + d)))
            return false;
    return true;
}

// An hourly record's times as rules of hours by minutes: one rule when they form such a grid (as
// a range or most lists do), else one rule for each group of minutes that share their hours.
QList<icalrecurrencetype> Reglas_Por_Horas(const TTipoTarea& rTarea, icaltimezone* rZona) {
    QMap<int, QList<int>> horasPorMinuto;
    // Groups hours by minute of the hour. For example, 08:00, 08:30, 10:00 and 10:30 (480, 510,
    // 600, 630) give {0: [8, 10], 30: [8, 10]}.
    for (int minutos : Minutos_Del_Dia(rTarea))
        horasPorMinuto[minutos % 60] << minutos / 60;
    QMap<QList<int>, QList<int>> minutosPorHoras;
    // Then groups minutes that share a list of hours. The example becomes {[8, 10]: [0, 30]},
    // which is one rule with BYHOUR 8,10 and BYMINUTE 0,30. 08:00 and 10:30 alone give two rules,
    // because one grid would also fire at 08:30 and 10:00.
    for (auto i = horasPorMinuto.cbegin(); i != horasPorMinuto.cend(); ++i)
        minutosPorHoras[i.value()] << i.key();
    QList<icalrecurrencetype> reglas;
    const bool diario = Todos_Los_Dias(rTarea.tsDiasSemana);
    for (auto i = minutosPorHoras.cbegin(); i != minutosPorHoras.cend(); ++i) {
        // When every weekday is chosen, the rule is DAILY with no BYDAY. Otherwise it is WEEKLY,
        // limited to the chosen days.
        icalrecurrencetype regla = Regla(diario ? ICAL_DAILY_RECURRENCE : ICAL_WEEKLY_RECURRENCE, rTarea, rZona);
        if (!diario)
            Fijar_Dias_Semana(regla, rTarea.tsDiasSemana);
        for (int h = 0; h < i.key().size(); ++h)
            regla.by_hour[h] = short(i.key().at(h));
        for (int m = 0; m < i.value().size(); ++m)
            regla.by_minute[m] = short(i.value().at(m));
        reglas << regla;
    }
    return reglas;
}

QList<icalrecurrencetype> Reglas(const TTipoTarea& rTarea, icaltimezone* rZona) {
    switch (rTarea.tiTareaTipo) {
    case TipoDiaria:
        return {Regla(ICAL_DAILY_RECURRENCE, rTarea, rZona)};
    case TipoSemanal: {
        icalrecurrencetype regla = Regla(ICAL_WEEKLY_RECURRENCE, rTarea, rZona);
        Fijar_Dias_Semana(regla, rTarea.tsDiasSemana);
        return {regla};
    }
    case TipoMensual: {
        icalrecurrencetype regla;
        icalrecurrencetype_clear(&regla);
        regla.freq = ICAL_MONTHLY_RECURRENCE;
        const TNumerosLista meses(rTarea.tsMeses);
        const TNumerosLista dias(rTarea.tsDias);
        int n = 0;
        for (int m = 1; m <= 12; ++m)
            if (meses.Contiene(m))
                regla.by_month[n++] = short(m);
        n = 0;
        for (int d = 1; d <= 31; ++d)
            if (dias.Contiene(d))
                regla.by_month_day[n++] = short(d);
        // Day 32 in the list is written as BYMONTHDAY -1, the month's last day in RFC 5545, after
        // the other days.
        if (dias.Contiene(32))
            regla.by_month_day[n++] = -1;
        return {regla};
    }
    case TipoHoras:
        return Reglas_Por_Horas(rTarea, rZona);
    case TipoAnual: {
        icalrecurrencetype regla = Regla(ICAL_YEARLY_RECURRENCE, rTarea, rZona);
        // 29 February fires on the 28th in common years: the last day of February.
        const QDate fecha = FechaOle::Fecha(FechaOle::Dia(rTarea.tdFechaInicio));
        // A plain yearly rule started on 29 February would skip common years, since RFC 5545 drops
        // invalid dates. BYMONTH 2 with BYMONTHDAY -1 hits the 29th in leap years and the 28th
        // otherwise.
        if (fecha.month() == 2 && fecha.day() == 29) {
            regla.by_month[0] = 2;
            regla.by_month_day[0] = -1;
        }
        return {regla};
    }
    // Other types, TipoUnaVez among them, get no RRULE, so the event happens once at DTSTART.
    default:
        return {};
    }
}

QString Texto_Hora(double rdOle) {
    return QString::fromUtf8(Tomar_Texto(icaltime_as_ical_string_r(Hora_Ical(rdOle))));
}

void Agregar_Nuestras(icalcomponent* fEvento, const TTipoTarea& rTarea) {
    static const char* const Modos[] = {"NOTIFICATION", "WINDOW", "BOTH"};
    // tiChimora values 1, 2 and 3 map to NOTIFICATION, WINDOW and BOTH. Any other value writes no
    // alert property.
    if (rTarea.tiChimora >= 1 && rTarea.tiChimora <= 3)
        Agregar_X(fEvento, Propiedad::Alerta, QLatin1String(Modos[rTarea.tiChimora - 1]));
    // Any value but 1 writes NONE and no sound details. For the sound choice, a
    // tiUsarSonidoDefault of 2 means CHOSEN and every other value means DEFAULT.
    if (rTarea.tiTocarSonido != 1) {
        Agregar_X(fEvento, Propiedad::Sonido, QStringLiteral("NONE"));
    } else {
        Agregar_X(fEvento, Propiedad::Sonido,
                  rTarea.tiUsarSonidoDefault == 2 ? QStringLiteral("CHOSEN") : QStringLiteral("DEFAULT"));
        if (!rTarea.tsPathDelSonido.isEmpty())
            Agregar_X(fEvento, Propiedad::ArchivoSonido, rTarea.tsPathDelSonido);
        if (!rTarea.tsSonidoElegido.isEmpty())
            Agregar_X(fEvento, Propiedad::NombreSonido, rTarea.tsSonidoElegido);
        Agregar_X(fEvento, Propiedad::RepetirSonido, QString::number(rTarea.tiRepetirSonido));
    }
    if (rTarea.tiTareaTipo == TipoUnaVez && rTarea.tiAutoDelete == 1)
        Agregar_X(fEvento, Propiedad::AutoDelete, QStringLiteral("1"));
    Agregar_X(fEvento, Propiedad::Lenguaje, rTarea.tiLenguaje == 1 ? QStringLiteral("ES") : QStringLiteral("EN"));
    // One Resumen property is written per summary line, in order.
    for (const QString& linea : Partir_Lineas(rTarea.tsSummary))
        Agregar_X(fEvento, Propiedad::Resumen, linea);
    const bool repite = rTarea.tiTareaTipo == TipoDiaria || rTarea.tiTareaTipo == TipoSemanal ||
                        rTarea.tiTareaTipo == TipoHoras || rTarea.tiTareaTipo == TipoAnual;
    // Fin keeps the end date of a repeating type when it is not already written as UNTIL and is
    // not 0. Monthly and one-time tasks never get it.
    if (repite && rTarea.tiSiempreRepetirHasta != 1 && rTarea.tdFechaFin != 0)
        Agregar_X(fEvento, Propiedad::Fin, Texto_Hora(rTarea.tdFechaFin));
    // Hourly tasks also keep their range or list settings, since their RRULEs hold only the
    // expanded hours and minutes.
    if (rTarea.tiTareaTipo == TipoHoras) {
        Agregar_X(fEvento, Propiedad::ModoHoras,
                  rTarea.tiRangoHoras == 1 ? QStringLiteral("RANGE") : QStringLiteral("LIST"));
        Agregar_X(fEvento, Propiedad::HoraDesde, rTarea.tsRangoHoraInicio);
        Agregar_X(fEvento, Propiedad::HoraHasta, rTarea.tsRangoHoraFin);
        Agregar_X(fEvento, Propiedad::CadaHoras, QString::number(rTarea.tiRangoCadaHora));
        if (!rTarea.tsHorasLista.isEmpty())
            Agregar_X(fEvento, Propiedad::ListaHoras, rTarea.tsHorasLista);
    }
}

icalcomponent* Alarma(icalproperty_action rAccion, const QString& rsTexto) {
    icalcomponent* alarma = icalcomponent_new_valarm();
    icalcomponent_add_property(alarma, icalproperty_new_action(rAccion));
    icaltriggertype disparo;
    // A null time with a null duration makes a trigger with zero offset, so the alarm fires at the
    // event's start.
    disparo.time = icaltime_null_time();
    disparo.duration = icaldurationtype_null_duration();
    icalcomponent_add_property(alarma, icalproperty_new_trigger(disparo));
    // Only DISPLAY alarms get a DESCRIPTION, which RFC 5545 requires for them. The AUDIO alarm has
    // no ATTACH.
    if (rAccion == ICAL_ACTION_DISPLAY)
        icalcomponent_add_property(alarma, icalproperty_new_description(rsTexto.toUtf8().constData()));
    return alarma;
}

icalcomponent* Evento(const TTipoTarea& rTarea, const TContextoCalendario& rContexto, icaltimezone* rZona,
                      const QByteArray& rsTzid) {
    icalcomponent* evento = icalcomponent_new_vevent();
    icaltimezone* utc = icaltimezone_get_utc_timezone();
    icalcomponent_add_property(evento, icalproperty_new_uid(Uid_De_Archivo(rTarea.tsFile).toUtf8().constData()));
    icalcomponent_add_property(
        evento, icalproperty_new_dtstamp(icaltime_from_timet_with_zone(rContexto.piAhoraUtcMs / 1000, 0, utc)));
    if (FechaOle::EsValida(rTarea.tdFechaCreacion) && rTarea.tdFechaCreacion != 0)
        icalcomponent_add_property(evento, icalproperty_new_created(Hora_Utc(rTarea.tdFechaCreacion, rZona)));
    icalcomponent_add_property(evento, icalproperty_new_summary(rTarea.tsTaskName.toUtf8().constData()));
    if (!rTarea.tsMensaje.isEmpty())
        icalcomponent_add_property(
            evento, icalproperty_new_description(Partir_Lineas(rTarea.tsMensaje).join(u'\n').toUtf8().constData()));

    if (rTarea.tiTareaTipo == TipoAlIniciar) {
        // It has no time of its own; calendars need a start, so it shows on the day it was made.
        const double dia = rTarea.tdFechaCreacion != 0 ? rTarea.tdFechaCreacion : rContexto.pdAhora;
        icalcomponent_add_property(evento, Con_Zona(icalproperty_new_dtstart(Hora_Ical(dia)), rsTzid));
        // Marks a start-up task, since its DTSTART alone cannot show that it is one.
        Agregar_X(evento, Propiedad::AlIniciar, QStringLiteral("1"));
    } else {
        const double primera = Primera_Ocurrencia(rTarea);
        icalcomponent_add_property(evento, Con_Zona(icalproperty_new_dtstart(Hora_Ical(primera)), rsTzid));
        // DTSTART is the first occurrence. When that differs from tdFechaInicio, the task's own
        // start is kept in Inicio.
        if (icaltime_compare(Hora_Ical(primera), Hora_Ical(rTarea.tdFechaInicio)) != 0)
            Agregar_X(evento, Propiedad::Inicio, Texto_Hora(rTarea.tdFechaInicio));
        // Usually one RRULE. An hourly task whose times form no single grid gets several, and its
        // occurrences are their union.
        for (const icalrecurrencetype& regla : Reglas(rTarea, rZona))
            icalcomponent_add_property(evento, icalproperty_new_rrule(regla));
    }
    Agregar_Nuestras(evento, rTarea);
    icalcomponent_add_component(evento, Alarma(ICAL_ACTION_DISPLAY, rTarea.tsTaskName));
    // The DISPLAY alarm is always added, and the AUDIO one only when the task plays a sound.
    if (rTarea.tiTocarSonido == 1)
        icalcomponent_add_component(evento, Alarma(ICAL_ACTION_AUDIO, QString()));
    return evento;
}

} // namespace

QString Uid_De_Archivo(const QString& rsArchivo) {
    // Only the file name counts, so tasks with the same name in different folders get the same
    // UID.
    return QFileInfo(rsArchivo).fileName() + SufijoUid;
}

QString Archivo_De_Uid(const QString& rsUid) {
    // A UID without the suffix gives an empty name. A name holding '/' or equal to ".." also gives
    // an empty name, so the result never holds a slash and is never "..".
    if (!rsUid.endsWith(SufijoUid))
        return {};
    const QString nombre = rsUid.chopped(SufijoUid.size());
    return nombre.contains(u'/') || nombre == QLatin1String("..") ? QString() : nombre;
}

QByteArray Calendario_De_Tareas(const TTablaTareas& rTareas, const TContextoCalendario& rContexto) {
    TComponente calendario(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendario.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendario.get(), icalproperty_new_prodid("-//Nerla//Nerla Organizer//EN"));
    icaltimezone* zona = Zona_Por_Nombre(rContexto.psZona);
    QByteArray tzid;
    // A zone that is missing or UTC gets no VTIMEZONE and leaves tzid empty, so Con_Zona adds no
    // TZID to any event.
    if (zona && zona != icaltimezone_get_utc_timezone()) {
        // libical names its zones with a prefix of its own; the calendar says the zone's plain name.
        tzid = rContexto.psZona.toUtf8();
        // Cloned, so renaming the TZID changes the calendar's copy and not libical's own zone.
        icalcomponent* vtimezone = icalcomponent_new_clone(icaltimezone_get_component(zona));
        icalproperty_set_tzid(icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY), tzid.constData());
        icalcomponent_add_component(calendario.get(), vtimezone);
    }
    for (const TTipoTarea& tarea : rTareas)
        icalcomponent_add_component(calendario.get(), Evento(tarea, rContexto, zona, tzid));
    return Tomar_Texto(icalcomponent_as_ical_string_r(calendario.get()));
}

} // namespace Organizer
