// A calendar to reminders: every VEVENT and VTODO that a reminder can hold exactly, and the reason
// for each one it cannot.
#include "common/FechaOle.h"
#include "common/LineasTarea.h"
#include "common/NextRunTime.h"
#include "common/TextoFecha.h"
#include "organizer/engine/uCalendario.h"
#include "organizer/engine/uCalendarioIcal.h"
#include "organizer/engine/uGrabarTarea.h"
#include "organizer/engine/uListaTextos.h"

#include <QCryptographicHash>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace Organizer {

using namespace Ical;

namespace {

// A reason in both languages.
struct TRazon {
    QString psIngles;
    QString psEspanol;
};
// Both texts are UTF-8 literals.
TRazon R(const char* rsIngles, const char* rsEspanol) {
    return {QString::fromUtf8(rsIngles), QString::fromUtf8(rsEspanol)};
}
// The %1 of both texts gets rsDato; for example, R("every %1 periods", ..., "3") gives "every 3
// periods".
TRazon R(const char* rsIngles, const char* rsEspanol, const QString& rsDato) {
    return {QString::fromUtf8(rsIngles).arg(rsDato), QString::fromUtf8(rsEspanol).arg(rsDato)};
}

// Lines a component may have; more are dropped unread (a real event has a few dozen).
constexpr int LineasPorComponente = 10000;
// Time zones kept from the calendar; a calendar needs one per zone its events use.
constexpr int ZonasPorCalendario = 100;
// Characters of a name and a message together; the alert window shows 20,000 of them.
constexpr qsizetype CaracteresPorTarea = 1000000;
// libical ends each BY* array with this value; Valores stops at it.
constexpr int ArrayMax = ICAL_RECURRENCE_ARRAY_MAX;

// Hands the bytes of the calendar to libical's line reader as fgets would.
struct TFuente {
    // Borrowed: the array must outlive the parser that reads through this source.
    const QByteArray* pTexto;
    // Bytes already handed out.
    qsizetype piPosicion = 0;
};

// Returns at most riTamano - 1 bytes and a terminating zero, ending just after the first newline
// when there is one; at the end of the text it returns nullptr, as fgets does at end of file. For
// example, 'A\nBC' read with a large buffer gives 'A\n', then 'BC', then nullptr.
char* Siguiente_Trozo(char* fsDestino, size_t riTamano, void* rDatos) {
    auto* fuente = static_cast<TFuente*>(rDatos);
    const qsizetype resto = fuente->pTexto->size() - fuente->piPosicion;
    if (resto <= 0 || riTamano < 2)
        return nullptr;
    const char* desde = fuente->pTexto->constData() + fuente->piPosicion;
    qsizetype largo = std::min<qsizetype>(resto, qsizetype(riTamano) - 1);
    if (const void* salto = std::memchr(desde, '\n', size_t(largo)))
        largo = static_cast<const char*>(salto) - desde + 1;
    std::memcpy(fsDestino, desde, size_t(largo));
    fsDestino[largo] = '\0';
    fuente->piPosicion += largo;
    return fsDestino;
}

struct TBorrarParser {
    void operator()(icalparser* rParser) const { icalparser_free(rParser); }
};
using TParser = std::unique_ptr<icalparser, TBorrarParser>;

// Case-insensitive prefix test, since iCalendar names are case-insensitive.
bool Empieza(const char* rsLinea, const char* rsPrefijo) {
    return qstrnicmp(rsLinea, rsPrefijo, qstrlen(rsPrefijo)) == 0;
}

QString Texto_X(const icalproperty* rPropiedad) {
    return QString::fromUtf8(icalproperty_get_x(rPropiedad));
}

// The values of our own properties, by name; the first of each counts, X-NERLA-SUMMARY gathers.
struct TNuestras {
    QHash<QByteArray, QString> paValores;
    QStringList paResumen;
    // nullopt means the property was absent, which differs from one present with an empty value.
    std::optional<QString> Valor(const char* rsNombre) const {
        const auto i = paValores.constFind(QByteArray(rsNombre));
        return i == paValores.cend() ? std::nullopt : std::optional<QString>(*i);
    }
};

// Only X- properties whose names start with X-NERLA- in any case are kept, with keys upper-cased
// so lookups by the Propiedad constants match. A repeated property keeps its first value, while
// every X-NERLA-SUMMARY is kept in order.
TNuestras Leer_Nuestras(icalcomponent* rComponente) {
    TNuestras nuestras;
    for (icalproperty* p = icalcomponent_get_first_property(rComponente, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(rComponente, ICAL_X_PROPERTY)) {
        const char* nombre = icalproperty_get_x_name(p);
        if (!nombre || !Empieza(nombre, "X-NERLA-"))
            continue;
        const QByteArray clave = QByteArray(nombre).toUpper();
        if (clave == Propiedad::Resumen)
            nuestras.paResumen << Texto_X(p);
        else if (!nuestras.paValores.contains(clave))
            nuestras.paValores.insert(clave, Texto_X(p));
    }
    return nuestras;
}

// Copies up to the terminator or riTamano entries, whichever comes first.
QList<int> Valores(const short* raValores, int riTamano) {
    QList<int> valores;
    for (int i = 0; i < riTamano && raValores[i] != ArrayMax; ++i)
        valores << raValores[i];
    return valores;
}

// A rule as far as a reminder can follow it.
struct TRegla {
    // Hourly with BYHOUR is changed to daily by Leer_Regla.
    icalrecurrencetype_frequency pFrecuencia = ICAL_NO_RECURRENCE;
    QList<int> paDias; // ISO weekdays
    QList<int> paMeses;
    QList<int> paDiasMes;
    QList<int> paHoras;
    QList<int> paMinutos;
    // Null time when the rule has no UNTIL.
    icaltimetype pHasta = icaltime_null_time();
};

// Returns a reason when the rule is one a reminder cannot follow. On a refusal fRegla is left
// partly filled and is not used. The order of the tests decides which reason is given when a rule
// has several.
std::optional<TRazon> Leer_Regla(const icalrecurrencetype& rRegla, TRegla& fRegla) {
    if (rRegla.interval > 1)
        return R("it repeats every %1 periods", "se repite cada %1 periodos", QString::number(rRegla.interval));
    if (rRegla.count > 0)
        return R("it repeats a number of times (COUNT)", "se repite un número de veces (COUNT)");
    if (rRegla.by_set_pos[0] != ArrayMax)
        return R("it picks occurrences by position (BYSETPOS)", "elige ocurrencias por posición (BYSETPOS)");
    if (rRegla.by_year_day[0] != ArrayMax || rRegla.by_week_no[0] != ArrayMax)
        return R("it repeats by day of the year or week number", "se repite por día del año o número de semana");
    if (rRegla.by_second[0] != ArrayMax)
        return R("it repeats by the second", "se repite por segundos");
    fRegla.pHasta = rRegla.until;
    fRegla.paHoras = Valores(rRegla.by_hour, ICAL_BY_HOUR_SIZE);
    fRegla.paMinutos = Valores(rRegla.by_minute, ICAL_BY_MINUTE_SIZE);
    fRegla.paMeses = Valores(rRegla.by_month, ICAL_BY_MONTH_SIZE);
    fRegla.paDiasMes = Valores(rRegla.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    for (int dia : Valores(rRegla.by_day, ICAL_BY_DAY_SIZE)) {
        // A position such as the 1 of 1MO or the -1 of -1FR is nonzero; only plain weekdays pass.
        if (icalrecurrencetype_day_position(short(dia)) != 0)
            return R("it repeats on a numbered weekday of the month (such as 1MO)",
                     "se repite en un día de la semana numerado del mes (como 1MO)");
        fRegla.paDias << Dia_Iso(int(icalrecurrencetype_day_day_of_week(short(dia))));
    }
    fRegla.pFrecuencia = rRegla.freq;
    switch (rRegla.freq) {
    case ICAL_DAILY_RECURRENCE:
    case ICAL_WEEKLY_RECURRENCE:
    case ICAL_MONTHLY_RECURRENCE:
    case ICAL_YEARLY_RECURRENCE:
        return std::nullopt;
    // FREQ=HOURLY;BYHOUR=9,17 fires at 9 and 17 each day, the same as FREQ=DAILY;BYHOUR=9,17, so
    // it is read as daily.
    case ICAL_HOURLY_RECURRENCE:
        // Every hour of a list of hours is the list itself, once a day.
        if (!fRegla.paHoras.isEmpty()) {
            fRegla.pFrecuencia = ICAL_DAILY_RECURRENCE;
            return std::nullopt;
        }
        return R("it repeats every hour, not at a list of times of day",
                 "se repite cada hora, no en una lista de horas del día");
    default:
        return R("it repeats every minute or second", "se repite cada minuto o segundo");
    }
}

// Every number must lie in 1..riMaximo; for example, {1, 15} with riMaximo 32 marks flags 0 and
// 14.
QString Lista_Numeros(const QList<int>& raNumeros, int riMaximo) {
    QList<bool> marcados(riMaximo, false);
    for (int n : raNumeros)
        marcados[n - 1] = true;
    return Texto_Lista_Numeros(marcados);
}

// ISO weekdays 1..7 to seven flags, Monday first.
QString Dias_Semana(const QList<int>& raDias) {
    QList<bool> marcados(7, false);
    for (int d : raDias)
        marcados[d - 1] = true;
    return Texto_Dias_Semana(marcados);
}

// A line libical could not read, when it matters: an empty DESCRIPTION or LOCATION (as some
// programs write them) is no text at all, an empty or unreadable schedule line is an error.
std::optional<QString> Error_De_Lectura(icalcomponent* rComponente) {
    // Schedule properties: a missing value on any of these refuses the component.
    static const char* const Horario[] = {"DTSTART", "DUE", "RRULE", "EXRULE", "EXDATE", "RDATE", "RECURRENCE-ID"};
    for (icalproperty* p = icalcomponent_get_first_property(rComponente, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(rComponente, ICAL_XLICERROR_PROPERTY)) {
        const QString texto = QString::fromUtf8(icalproperty_get_xlicerror(p));
        // Any libical error other than a missing value is returned as it is.
        if (!texto.startsWith(QLatin1String("No value for ")))
            return texto;
        for (const char* nombre : Horario)
            if (texto.startsWith(QLatin1String("No value for ") + QLatin1String(nombre) + u' '))
                return texto;
    }
    return std::nullopt;
}

bool Tzid_Aceptable(const QByteArray& rsTzid) {
    // A zone name is looked up as a file of the zone database: no way out of it.
    for (char c : rsTzid)
        if (!(QChar::isLetterOrNumber(uchar(c)) || c == '/' || c == '_' || c == '-' || c == '+' || c == '.' ||
              c == ' '))
            return false;
    return !rsTzid.contains("..");
}

// Reads one calendar. Leer feeds lines, Tomar receives each finished component, and Mapear turns
// events and to-dos into reminders. VTIMEZONEs are kept in pZonas for the components that follow.
// pLeido gathers the result and is moved out at the end, so an object serves one Leer.
class TLector {
public:
    TLector(const TContextoCalendario& rContexto, int riMaximo, const std::function<bool(const QString&)>& rYaEsta)
        : pContexto(rContexto), piMaximo(riMaximo), pYaEsta(rYaEsta), pZonas(icalcomponent_new_vcalendar()) {
        // An empty or unknown local zone name makes UTC the local zone.
        pLocal = Zona_Por_Nombre(rContexto.psZona);
        if (!pLocal)
            pLocal = icaltimezone_get_utc_timezone();
    }

    TCalendarioLeido Leer(const QByteArray& rTexto);

private:
    void Tomar(TComponente rComponente);
    void Omitir(icalcomponent* rComponente, const QString& rsUid, const TRazon& rRazon);
    std::optional<TRazon> Mapear(icalcomponent* rComponente, TTareaDeCalendario& fLeida);
    std::optional<TRazon> Mapear_Horario(icalcomponent* rComponente, TTipoTarea& fTarea);
    icaltimezone* Zona(const QByteArray& rsTzid);
    bool Mismo_Reloj(icaltimetype rInicio, icaltimezone* rZona) const;
    double A_Local(icaltimetype rHora, icaltimezone* rZona) const;
    void Aplicar_Nuestras(const TNuestras& rNuestras, TTipoTarea& fTarea) const;

    // Held by reference: the caller's context and callback must outlive the reader, as they do
    // inside Tareas_De_Calendario.
    const TContextoCalendario& pContexto;
    int piMaximo;
    const std::function<bool(const QString&)>& pYaEsta;
    TComponente pZonas; // the VTIMEZONEs read so far
    // Counts every VTIMEZONE seen, including those past ZonasPorCalendario that were dropped.
    int piZonas = 0;
    // Never null after construction.
    icaltimezone* pLocal;
    TCalendarioLeido pLeido;
};

TCalendarioLeido TLector::Leer(const QByteArray& rTexto) {
    TFuente fuente{&rTexto};
    // One parser reads the lines (it joins folded ones), another builds the components: the
    // builder is dropped with the component that grew too large, the reader keeps its place.
    TParser lineas(icalparser_new());
    icalparser_set_gen_data(lineas.get(), &fuente);
    TParser constructor(icalparser_new());
    int profundidad = 0;
    int lineasComponente = 0;
    bool descartando = false;
    // Each call returns one unfolded line, read through Siguiente_Trozo, until the text runs out.
    while (char* bruta = icalparser_get_line(lineas.get(), Siguiente_Trozo)) {
        const QByteArray linea = Tomar_Texto(bruta);
        // The VCALENDAR lines are never given to the builder, so each event, to-do or zone comes
        // back from icalparser_add_line as a top-level component of its own, and only one is in
        // memory at a time.
        if (qstricmp(linea.constData(), "BEGIN:VCALENDAR") == 0) {
            pLeido.pbEsCalendario = true;
            continue;
        }
        if (qstricmp(linea.constData(), "END:VCALENDAR") == 0 || (profundidad == 0 && !Empieza(linea, "BEGIN:")))
            continue; // the calendar's own properties
        if (Empieza(linea, "BEGIN:"))
            ++profundidad;
        const bool fin = Empieza(linea, "END:");
        if (!descartando && ++lineasComponente > LineasPorComponente) {
            descartando = true;
            constructor.reset(icalparser_new());
            const TRazon razon = R("a component has more than %1 lines", "un componente tiene más de %1 líneas",
                                   QString::number(LineasPorComponente));
            // The dropped component has no summary or UID read yet, so both are empty.
            pLeido.paOmitidos << TComponenteOmitido{{}, {}, razon.psIngles, razon.psEspanol};
        }
        if (!descartando) {
            if (icalcomponent* hecho = icalparser_add_line(constructor.get(), const_cast<char*>(linea.constData())))
                Tomar(TComponente(hecho));
        }
        // Depth returns to 0 at the end of each top-level component, and an END with no BEGIN is
        // held at 0. The counters then reset for the next component.
        if (fin && --profundidad <= 0) {
            profundidad = 0;
            lineasComponente = 0;
            descartando = false;
        }
    }
    // Reported only when the unfinished component was not already reported as too long.
    if (profundidad > 0 && !descartando) {
        const TRazon razon = R("the calendar ends inside a component", "el calendario termina dentro de un componente");
        pLeido.paOmitidos << TComponenteOmitido{{}, {}, razon.psIngles, razon.psEspanol};
    }
    return std::move(pLeido);
}

void TLector::Omitir(icalcomponent* rComponente, const QString& rsUid, const TRazon& rRazon) {
    const char* resumen = icalcomponent_get_summary(rComponente);
    pLeido.paOmitidos << TComponenteOmitido{QString::fromUtf8(resumen ? resumen : ""), rsUid, rRazon.psIngles,
                                            rRazon.psEspanol};
}

void TLector::Tomar(TComponente rComponente) {
    const icalcomponent_kind tipo = icalcomponent_isa(rComponente.get());
    // Zones are kept for the rest of the calendar, so an event can use a VTIMEZONE written before
    // it; one written after it is not yet known when the event is mapped.
    if (tipo == ICAL_VTIMEZONE_COMPONENT) {
        if (piZonas++ < ZonasPorCalendario)
            icalcomponent_add_component(pZonas.get(), rComponente.release());
        return;
    }
    const char* uid = icalcomponent_get_uid(rComponente.get());
    const QString textoUid = QString::fromUtf8(uid ? uid : "");
    if (tipo != ICAL_VEVENT_COMPONENT && tipo != ICAL_VTODO_COMPONENT) {
        Omitir(rComponente.get(), textoUid, R("it is neither an event nor a to-do", "no es un evento ni una tarea"));
        return;
    }
    // Tested before mapping, and only kept reminders count, so omitted components never fill the
    // limit.
    if (pLeido.paTareas.size() >= piMaximo) {
        Omitir(rComponente.get(), textoUid,
               R("more than %1 reminders in one import", "más de %1 recordatorios en una importación",
                 QString::number(piMaximo)));
        return;
    }
    TTareaDeCalendario leida;
    leida.psUid = textoUid;
    // Mapping comes before the already-imported test because Mapear gives a key to a component
    // with no UID.
    if (const std::optional<TRazon> razon = Mapear(rComponente.get(), leida))
        Omitir(rComponente.get(), textoUid, *razon);
    else if (pYaEsta && pYaEsta(leida.psUid))
        Omitir(rComponente.get(), textoUid, R("it was imported before", "ya se importó antes"));
    else
        pLeido.paTareas << leida;
}

icaltimezone* TLector::Zona(const QByteArray& rsTzid) {
    // The local zone by its name is the local zone, whatever VTIMEZONE the calendar gives for it.
    if (QString::fromUtf8(rsTzid) == pContexto.psZona)
        return pLocal;
    // A VTIMEZONE from the calendar comes before libical's builtin zone of the same name.
    if (icaltimezone* zona = icalcomponent_get_timezone(pZonas.get(), rsTzid.constData()))
        return zona;
    if (!Tzid_Aceptable(rsTzid))
        return nullptr;
    if (icaltimezone* zona = icaltimezone_get_builtin_timezone(rsTzid.constData()))
        return zona;
    // Last, the name is looked up as a TZID of libical's builtin zones instead of as a location
    // name.
    return icaltimezone_get_builtin_timezone_from_tzid(rsTzid.constData());
}

double TLector::A_Local(icaltimetype rHora, icaltimezone* rZona) const {
    // An all-day date becomes 9:00 local time on that day, with no zone applied.
    if (rHora.is_date) // an all-day event
        return FechaOle::Desde(rHora.year, rHora.month, rHora.day, 9);
    // Without a zone the reading is floating and kept as the wall clock.
    if (rZona) {
        rHora.zone = rZona;
        icaltimezone_convert_time(&rHora, rZona, pLocal);
    }
    return Ole_De_Hora(rHora);
}

// A repeat written in another zone lands on the same local time of day only while both zones keep
// the same distance: looked at, from now on, every day of a year.
bool TLector::Mismo_Reloj(icaltimetype rInicio, icaltimezone* rZona) const {
    // Floating, local and all-day starts always agree.
    if (!rZona || rZona == pLocal || rInicio.is_date)
        return true;
    const double inicio = Ole_De_Hora(rInicio);
    // A start in the past is moved forward by whole days to today, so the year checked is the
    // coming one.
    if (inicio < pContexto.pdAhora)
        icaltime_adjust(&rInicio, int(std::floor(pContexto.pdAhora - inicio)), 0, 0, 0);
    qint64 distancia = 0;
    // The shift from rZona to pLocal is compared on 367 days in a row; any change fails. For
    // example, New York and Madrid change clocks on different March and autumn dates, so a repeat
    // in New York is refused when Madrid is local.
    for (int dia = 0; dia <= 366; ++dia) {
        icaltimetype local = rInicio;
        icaltimezone_convert_time(&local, rZona, pLocal);
        // The difference between the two wall-clock readings, in seconds.
        const qint64 diferencia = qint64(icaltime_as_timet(local)) - qint64(icaltime_as_timet(rInicio));
        if (dia == 0)
            distancia = diferencia;
        else if (diferencia != distancia)
            return false;
        icaltime_adjust(&rInicio, 1, 0, 0, 0);
    }
    return true;
}

std::optional<TRazon> TLector::Mapear(icalcomponent* rComponente, TTareaDeCalendario& fLeida) {
    // The component's full text serves both the UTF-8 check and the key of a component without a
    // UID.
    const QByteArray texto = Tomar_Texto(icalcomponent_as_ical_string_r(rComponente));
    // Stateless, so hasError reflects this text alone.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decodificado = utf8(texto);
    if (utf8.hasError())
        return R("its text is not valid UTF-8", "su texto no es UTF-8 válido");
    // The hash of the component's text gives the same key each time the same component is read, so
    // a second import of an event without a UID is still recognised.
    if (fLeida.psUid.isEmpty())
        fLeida.psUid = QStringLiteral("sin-uid-") +
                       QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha256).toHex());
    if (const std::optional<QString> error = Error_De_Lectura(rComponente))
        return R("a line cannot be read: %1", "una línea no se puede leer: %1", *error);
    // Cancelled, done, and single-occurrence components are refused before any field is read.
    if (icalcomponent_get_status(rComponente) == ICAL_STATUS_CANCELLED)
        return R("it is cancelled", "está cancelado");
    if (icalcomponent_get_first_property(rComponente, ICAL_COMPLETED_PROPERTY) ||
        icalcomponent_get_status(rComponente) == ICAL_STATUS_COMPLETED)
        return R("the to-do is done", "la tarea está hecha");
    if (icalcomponent_get_first_property(rComponente, ICAL_RECURRENCEID_PROPERTY))
        return R("it changes one occurrence of a repeating event (RECURRENCE-ID)",
                 "cambia una ocurrencia de un evento que se repite (RECURRENCE-ID)");
    if (icalcomponent_get_first_property(rComponente, ICAL_EXDATE_PROPERTY) ||
        icalcomponent_get_first_property(rComponente, ICAL_RDATE_PROPERTY) ||
        icalcomponent_get_first_property(rComponente, ICAL_EXRULE_PROPERTY))
        return R("it adds or removes single dates (EXDATE, RDATE)", "agrega o quita fechas sueltas (EXDATE, RDATE)");

    TTipoTarea& tarea = fLeida.pTarea;
    const char* resumen = icalcomponent_get_summary(rComponente);
    const char* descripcion = icalcomponent_get_description(rComponente);
    tarea.tsTaskName = QString::fromUtf8(resumen ? resumen : "");
    // The description's lines are joined with CR LF.
    tarea.tsMensaje = Partir_Lineas(QString::fromUtf8(descripcion ? descripcion : "")).join(QStringLiteral("\r\n"));
    // For example, a name of 600,000 characters with a message of 500,000 is refused.
    if (tarea.tsTaskName.size() + tarea.tsMensaje.size() > CaracteresPorTarea)
        return R("its name and message are longer than %1 characters",
                 "su nombre y su mensaje tienen más de %1 caracteres", QString::number(CaracteresPorTarea));
    // Defaults of a reminder made here; Aplicar_Nuestras may replace them from our own properties.
    tarea.tiLenguaje = pContexto.piLenguaje;
    tarea.tiChimora = ModoAvisoYVentana;
    tarea.tiTocarSonido = 1;
    tarea.tiUsarSonidoDefault = 1;
    tarea.tsPathDelSonido = pContexto.psSonidoDefault;
    tarea.tiRepetirSonido = 1;
    tarea.tdFechaCreacion = Obtener_Fecha_Hora(pContexto.pdAhora, pContexto.pdAhora);
    tarea.tiSnoozeTime = -1;

    const TNuestras nuestras = Leer_Nuestras(rComponente);
    // A startup reminder has no schedule, so it needs no DTSTART.
    if (nuestras.Valor(Propiedad::AlIniciar).value_or(QString()) == QLatin1String("1")) {
        tarea.tiTareaTipo = TipoAlIniciar;
    } else if (std::optional<TRazon> razon = Mapear_Horario(rComponente, tarea)) {
        return razon;
    }
    // Our properties are applied after the schedule because several of them are checked against
    // the schedule already mapped.
    Aplicar_Nuestras(nuestras, tarea);
    // A summary written by our export is kept as it is; otherwise one is built from the mapped
    // reminder.
    if (!nuestras.paResumen.isEmpty())
        tarea.tsSummary = nuestras.paResumen.join(QStringLiteral("\r\n"));
    else
        tarea.tsSummary = Lineas_Resumen(tarea, tarea.tiLenguaje, Textos_Lista(tarea.tiLenguaje).psFechaSeparador)
                              .join(QStringLiteral("\r\n"));

    const double ahora = pContexto.pdAhora;
    // Reminders that will never fire again are refused. A monthly one is searched from now and
    // again from a year ahead, since one search reaches only so far; only when both find nothing
    // are its days taken as never coming.
    switch (tarea.tiTareaTipo) {
    case TipoUnaVez:
        if (tarea.tdFechaInicio < ahora)
            return R("it is already over", "ya pasó");
        break;
    case TipoMensual:
        if (Siguiente_Ocurrencia(tarea, ahora) == 0 && Siguiente_Ocurrencia(tarea, FechaOle::Sumar(ahora, 366)) == 0)
            return R("its days never come (such as 30 February)", "sus días nunca llegan (como el 30 de febrero)");
        break;
    case TipoAlIniciar:
        break;
    default:
        if (Siguiente_Ocurrencia(tarea, ahora) == 0)
            return R("it is already over", "ya pasó");
    }
    try {
        // Called only to see whether the reminder can be written; its lines are not kept.
        Lineas_De_Tarea(tarea);
    } catch (const EFechaFueraDeRango&) {
        return {
            {EFechaFueraDeRango(tarea.tdFechaInicio, 0).Texto(), EFechaFueraDeRango(tarea.tdFechaInicio, 1).Texto()}};
    }
    return std::nullopt;
}

std::optional<TRazon> TLector::Mapear_Horario(icalcomponent* rComponente, TTipoTarea& fTarea) {
    icalproperty* propiedadInicio = nullptr;
    // A to-do's DUE comes first; its DTSTART is used only when it has no DUE.
    if (icalcomponent_isa(rComponente) == ICAL_VTODO_COMPONENT)
        propiedadInicio = icalcomponent_get_first_property(rComponente, ICAL_DUE_PROPERTY);
    if (!propiedadInicio)
        propiedadInicio = icalcomponent_get_first_property(rComponente, ICAL_DTSTART_PROPERTY);
    if (!propiedadInicio)
        return R("it has no start time", "no tiene hora de inicio");
    icaltimetype inicioIcal = icalproperty_isa(propiedadInicio) == ICAL_DUE_PROPERTY
                                  ? icalproperty_get_due(propiedadInicio)
                                  : icalproperty_get_dtstart(propiedadInicio);
    icaltimezone* zona = nullptr;
    // A TZID names the zone. Without one, a UTC time (Z suffix) is read as UTC and anything else
    // stays floating.
    if (icalparameter* tzid = icalproperty_get_first_parameter(propiedadInicio, ICAL_TZID_PARAMETER)) {
        const QByteArray nombre(icalparameter_get_tzid(tzid));
        zona = Zona(nombre);
        // An unknown TZID refuses the component instead of reading its time as floating.
        if (!zona)
            return R("its time zone \"%1\" is not defined", "su zona horaria \"%1\" no está definida",
                     QString::fromUtf8(nombre));
    } else if (icaltime_is_utc(inicioIcal)) {
        zona = icaltimezone_get_utc_timezone();
    }
    if (icaltime_is_null_time(inicioIcal))
        return R("its start is not a valid date", "su inicio no es una fecha válida");
    if (!icaltime_is_valid_time(inicioIcal)) {
        // libical converts no year past 3000; a reminder holds none either.
        const double fuera = Ole_De_Hora(inicioIcal);
        if (fuera == 0)
            return R("its start is not a valid date", "su inicio no es una fecha válida");
        return TRazon{EFechaFueraDeRango(fuera, 0).Texto(), EFechaFueraDeRango(fuera, 1).Texto()};
    }
    // For example, DTSTART;TZID=America/New_York:20300110T090000 with Europe/Madrid as the local
    // zone becomes 15:00 of that day.
    const double inicio = A_Local(inicioIcal, zona);
    if (inicio == 0 || !FechaOle::EsValida(inicio))
        return R("its start is not a valid date", "su inicio no es una fecha válida");
    fTarea.tdFechaInicio = inicio;

    // Every RRULE is read first, and any one a reminder cannot follow refuses the whole component.
    QList<TRegla> reglas;
    for (icalproperty* p = icalcomponent_get_first_property(rComponente, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(rComponente, ICAL_RRULE_PROPERTY)) {
        TRegla regla;
        if (std::optional<TRazon> razon = Leer_Regla(icalproperty_get_rrule(p), regla))
            return razon;
        reglas << regla;
    }
    if (reglas.isEmpty()) {
        fTarea.tiTareaTipo = TipoUnaVez;
        return std::nullopt;
    }
    // Only repeats need the check; a single time converts exactly.
    if (!Mismo_Reloj(inicioIcal, zona))
        return R("it repeats in the time zone %1, whose clock changes are not the local zone's",
                 "se repite en la zona horaria %1, cuyos cambios de hora no son los de la zona local",
                 zona == icaltimezone_get_utc_timezone() ? QStringLiteral("UTC")
                                                         : QString::fromUtf8(icaltimezone_get_tzid(zona)));

    const QDate fecha = FechaOle::Fecha(FechaOle::Dia(inicio));
    const QTime hora = FechaOle::Tiempo(inicio);
    const TRegla& primera = reglas.first();
    // The first rule's UNTIL gives the end; every other rule must have the same one, as checked
    // below.
    if (!icaltime_is_null_time(primera.pHasta)) {
        icaltimetype hasta = primera.pHasta;
        double fin;
        // A date-only UNTIL ends at 23:59:59 of that day.
        if (hasta.is_date)
            fin = FechaOle::Desde(hasta.year, hasta.month, hasta.day, 23, 59, 59);
        else
            fin = A_Local(hasta, icaltime_is_utc(hasta) ? icaltimezone_get_utc_timezone() : zona);
        if (fin < inicio)
            return R("its repeat ends before it starts", "su repetición termina antes de empezar");
        fTarea.tiSiempreRepetirHasta = 1;
        fTarea.tdFechaFin = fin;
    }

    const bool porDia = primera.pFrecuencia == ICAL_DAILY_RECURRENCE || primera.pFrecuencia == ICAL_WEEKLY_RECURRENCE;
    const bool conHoras = !primera.paHoras.isEmpty() || !primera.paMinutos.isEmpty();
    // Several rules are taken only as one daily or weekly schedule split by times of day, such as
    // two weekly MO,WE rules with BYHOUR=9 and BYHOUR=18. Everything else must be equal, and no
    // rule may limit the months or days of the month.
    if (reglas.size() > 1) {
        for (const TRegla& otra : reglas)
            if (otra.pFrecuencia != primera.pFrecuencia || otra.paDias != primera.paDias ||
                icaltime_compare(otra.pHasta, primera.pHasta) != 0 || !porDia || !conHoras || !otra.paMeses.isEmpty() ||
                !otra.paDiasMes.isEmpty())
                return R("it has rules that differ in more than their times of day",
                         "tiene reglas que difieren en más que sus horas del día");
    }

    if (porDia) {
        if (!primera.paMeses.isEmpty() || !primera.paDiasMes.isEmpty())
            return R("it repeats daily or weekly only in some months or days of the month",
                     "se repite a diario o cada semana solo en algunos meses o días del mes");
        QList<int> dias = primera.paDias;
        // FREQ=WEEKLY with no BYDAY repeats on the start's own weekday.
        if (dias.isEmpty() && primera.pFrecuencia == ICAL_WEEKLY_RECURRENCE)
            dias << fecha.dayOfWeek();
        if (!conHoras) {
            fTarea.tiTareaTipo = dias.isEmpty() ? TipoDiaria : TipoSemanal;
            if (!dias.isEmpty())
                fTarea.tsDiasSemana = Dias_Semana(dias);
            return std::nullopt;
        }
        // Times of day are kept to the minute, so a start with seconds cannot repeat exactly.
        if (hora.second() != 0)
            return R("its times of day have seconds", "sus horas del día tienen segundos");
        QList<int> minutos;
        // Each rule's hours are crossed with its minutes, and a missing list is taken from the
        // start. For example, BYHOUR=9,17 with a start at 09:30 gives 9:30 and 17:30, that is 570
        // and 1050.
        for (const TRegla& regla : reglas) {
            const QList<int> horas = regla.paHoras.isEmpty() ? QList<int>{hora.hour()} : regla.paHoras;
            const QList<int> minutosHora = regla.paMinutos.isEmpty() ? QList<int>{hora.minute()} : regla.paMinutos;
            for (int h : horas)
                for (int m : minutosHora)
                    if (!minutos.contains(h * 60 + m))
                        minutos << h * 60 + m;
        }
        // 26 is also the most times Minutos_Del_Dia looks for in a day.
        if (minutos.size() > 26)
            return R("it fires more than 26 times a day", "suena más de 26 veces al día");
        std::sort(minutos.begin(), minutos.end());
        QStringList horas;
        for (int m : minutos)
            horas << Convertir_Fecha_a_HHMM(FechaOle::Desde(2000, 1, 1, m / 60, m % 60), true);
        fTarea.tiTareaTipo = TipoHoras;
        // The start keeps its date at 12:00; the firing times come from tsHorasLista.
        fTarea.tdFechaInicio = FechaOle::Desde(fecha.year(), fecha.month(), fecha.day(), 12);
        // 2 selects a list of hours and 1 a range, as Aplicar_Nuestras also maps
        // X-NERLA-HOUR-MODE.
        fTarea.tiRangoHoras = 2;
        fTarea.tsHorasLista = horas.join(u',');
        // No weekday list means every day.
        fTarea.tsDiasSemana = Dias_Semana(dias.isEmpty() ? QList<int>{1, 2, 3, 4, 5, 6, 7} : dias);
        return std::nullopt;
    }

    if (!primera.paDias.isEmpty())
        return R("it repeats monthly or yearly on weekdays", "se repite cada mes o cada año en días de la semana");
    if (conHoras)
        return R("it repeats monthly or yearly at several times of day",
                 "se repite cada mes o cada año a varias horas del día");
    // A start on 29 February needs the end-of-month form to fire every year.
    const bool bisiesto = fecha.month() == 2 && fecha.day() == 29;
    if (primera.pFrecuencia == ICAL_YEARLY_RECURRENCE) {
        // A plain FREQ=YEARLY repeats on the start's day and month.
        if (primera.paMeses.isEmpty() && primera.paDiasMes.isEmpty()) {
            if (bisiesto)
                return R("it repeats every 29 February, which common years lack",
                         "se repite cada 29 de febrero, que los años comunes no tienen");
            fTarea.tiTareaTipo = TipoAnual;
            return std::nullopt;
        }
        // BYMONTH=2;BYMONTHDAY=-1, the last day of February, is the one leap-day form that is
        // taken as yearly.
        if (bisiesto && primera.paMeses == QList<int>{2} && primera.paDiasMes == QList<int>{-1}) {
            fTarea.tiTareaTipo = TipoAnual; // the 29th in leap years, the 28th in the others
            return std::nullopt;
        }
    }
    // End dates are kept for all but monthly reminders; a yearly rule not matched above also ends
    // up here and is refused.
    if (fTarea.tiSiempreRepetirHasta == 1)
        return R("it repeats monthly with an end date", "se repite cada mes con fecha de fin");
    QList<int> diasMes;
    for (int d : primera.paDiasMes) {
        // Among days counted from the end, only -1 (the last day) is accepted; it becomes 32, the
        // last slot of the day list.
        if (d < -1 || d == 0)
            return R("it repeats on days counted from the end of the month",
                     "se repite en días contados desde el fin de mes");
        diasMes << (d == -1 ? 32 : d);
    }
    // Without BYMONTHDAY the start's day of the month is used.
    if (diasMes.isEmpty())
        diasMes << fecha.day();
    QList<int> meses = primera.paMeses;
    // Without BYMONTH, a monthly rule, or a yearly one with BYMONTHDAY, repeats in every month.
    if (meses.isEmpty()) {
        if (primera.pFrecuencia == ICAL_YEARLY_RECURRENCE && primera.paDiasMes.isEmpty())
            meses << fecha.month();
        else
            meses = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    }
    fTarea.tiTareaTipo = TipoMensual;
    // For example, FREQ=MONTHLY;BYMONTHDAY=1,15 gives all twelve months and days 1 and 15.
    fTarea.tsMeses = Lista_Numeros(meses, 12);
    fTarea.tsDias = Lista_Numeros(diasMes, 32);
    return std::nullopt;
}

// Our own properties: what the calendar's standard ones leave open. Each is taken only where it
// describes the same schedule the standard ones give.
void TLector::Aplicar_Nuestras(const TNuestras& rNuestras, TTipoTarea& fTarea) const {
    // Unknown values leave the defaults set in Mapear.
    if (const auto modo = rNuestras.Valor(Propiedad::Alerta)) {
        if (*modo == QLatin1String("NOTIFICATION"))
            fTarea.tiChimora = ModoAviso;
        else if (*modo == QLatin1String("WINDOW"))
            fTarea.tiChimora = ModoVentana;
    }
    // NONE turns the sound off. CHOSEN is taken only together with a file path. DEFAULT or any
    // other value keeps the default choice but takes a given file path.
    if (const auto sonido = rNuestras.Valor(Propiedad::Sonido)) {
        const QString archivo = rNuestras.Valor(Propiedad::ArchivoSonido).value_or(QString());
        if (*sonido == QLatin1String("NONE")) {
            fTarea.tiTocarSonido = 0;
            fTarea.tiRepetirSonido = 0;
            fTarea.tsPathDelSonido.clear();
        } else if (*sonido == QLatin1String("CHOSEN") && !archivo.isEmpty()) {
            fTarea.tiUsarSonidoDefault = 2;
            fTarea.tsPathDelSonido = archivo;
            fTarea.tsSonidoElegido = rNuestras.Valor(Propiedad::NombreSonido).value_or(QString());
        } else if (!archivo.isEmpty()) {
            fTarea.tsPathDelSonido = archivo;
        }
        // Repetition follows X-NERLA-REPEAT-SOUND only while the sound stays on; when it is absent
        // or holds any value but "0", the sound repeats.
        if (fTarea.tiTocarSonido == 1)
            fTarea.tiRepetirSonido = rNuestras.Valor(Propiedad::RepetirSonido) == QLatin1String("0") ? 0 : 1;
    }
    // Auto-delete is kept only for one-time reminders.
    if (fTarea.tiTareaTipo == TipoUnaVez && rNuestras.Valor(Propiedad::AutoDelete) == QLatin1String("1"))
        fTarea.tiAutoDelete = 1;
    if (const auto lenguaje = rNuestras.Valor(Propiedad::Lenguaje))
        fTarea.tiLenguaje = *lenguaje == QLatin1String("ES") ? 1 : 0;
    // The rest adjusts schedules, which startup and one-time reminders do not have.
    if (fTarea.tiTareaTipo == TipoAlIniciar || fTarea.tiTareaTipo == TipoUnaVez)
        return;

    const auto hora = [](const std::optional<QString>& rsTexto) {
        if (!rsTexto)
            return 0.0;
        // Values are iCalendar date-time texts; an unreadable one counts as absent (0).
        const icaltimetype leida = icaltime_from_string(rsTexto->toUtf8().constData());
        return icaltime_is_null_time(leida) ? 0.0 : Ole_De_Hora(leida);
    };
    // An end from our export is taken only when the RRULE had no UNTIL, so it never replaces a
    // standard end.
    if (const double fin = hora(rNuestras.Valor(Propiedad::Fin)); fin != 0 && fTarea.tiSiempreRepetirHasta == 0)
        fTarea.tdFechaFin = fin;
    // Our range or list of hours replaces the list read from the rules only when Minutos_Del_Dia
    // finds the same times of day for both, so a range that fires at exactly the listed minutes
    // comes back as a range.
    if (fTarea.tiTareaTipo == TipoHoras && rNuestras.Valor(Propiedad::ModoHoras)) {
        TTipoTarea propia = fTarea;
        propia.tiRangoHoras = rNuestras.Valor(Propiedad::ModoHoras) == QLatin1String("RANGE") ? 1 : 2;
        propia.tsRangoHoraInicio = rNuestras.Valor(Propiedad::HoraDesde).value_or(fTarea.tsRangoHoraInicio);
        propia.tsRangoHoraFin = rNuestras.Valor(Propiedad::HoraHasta).value_or(fTarea.tsRangoHoraFin);
        // A missing step counts as 1; an unreadable or zero step gives 0, and then our hour
        // properties are ignored.
        propia.tiRangoCadaHora = rNuestras.Valor(Propiedad::CadaHoras).value_or(QStringLiteral("1")).toInt();
        propia.tsHorasLista = rNuestras.Valor(Propiedad::ListaHoras).value_or(QString());
        if (propia.tiRangoCadaHora >= 1 && Minutos_Del_Dia(propia) == Minutos_Del_Dia(fTarea))
            fTarea = propia;
    }
    // The start from X-NERLA-START replaces DTSTART's only when both give the same first firing to
    // the second, so a start set before the first occurrence comes back as it was.
    if (const double inicio = hora(rNuestras.Valor(Propiedad::Inicio)); inicio != 0) {
        TTipoTarea propia = fTarea;
        propia.tdFechaInicio = inicio;
        if (icaltime_compare(Hora_Ical(Primera_Ocurrencia(propia)), Hora_Ical(Primera_Ocurrencia(fTarea))) == 0)
            fTarea = propia;
    }
}

} // namespace

TCalendarioLeido Tareas_De_Calendario(const QByteArray& rTexto, const TContextoCalendario& rContexto, int riMaximo,
                                      const std::function<bool(const QString&)>& rYaEsta) {
    // A new reader on each call, since its result is moved out once.
    return TLector(rContexto, riMaximo, rYaEsta).Leer(rTexto);
}

} // namespace Organizer
