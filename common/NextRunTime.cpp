#include "common/NextRunTime.h"

#include "common/FechaOle.h"
#include "common/Reloj.h"
#include "common/TextoFecha.h"

#include <algorithm>
#include <array>

namespace {

using FechaOle::Con_Hora;
using FechaOle::Dia;
using FechaOle::Hora;
using FechaOle::Sumar;

// Room of the hourly candidate list. The editor writes at most 24 range times or 8 list times;
// a file with a step of 0, a negative step or a long list must not run away.
constexpr int HorasCandidatas = 26;
// The month of the first candidate and the twelve after it: a day already past this month
// (15 March seen on 20 March) is found again in March of next year.
constexpr int MesesBuscados = 13;
constexpr double TreintaSegundos = 30.0 / 86400.0;
constexpr double MedioSegundo = 0.5 / 86400.0;
// How far tdLastRunTime may lie ahead of now and still be trusted: the fall-back hour of
// daylight saving, with room to spare, but not a clock set back by days.
constexpr double MargenUltimaEjecucion = 3.0 / 24.0;

// The time of day of rdValor on the date of rdBase, or on the next day when that is before rdBase.
double Girar(double rdValor, double rdBase) {
    const double r = Con_Hora(Dia(rdBase), Hora(rdValor));
    return r < rdBase ? Con_Hora(Dia(rdBase) + 1, Hora(rdValor)) : r;
}

double Desde_Base(double rdValor, double rdBase) {
    return rdValor >= rdBase ? rdValor : Girar(rdValor, rdBase);
}

double Comprobar_Fin(const TTipoTarea& rTarea, double rdCandidato) {
    return rTarea.tiSiempreRepetirHasta == 1 && rdCandidato > rTarea.tdFechaFin ? 0 : rdCandidato;
}

double Buscar_Dia_Semana(double rdCandidato, const QString& rsDiasSemana) {
    for (int i = 0; i < 7; ++i) {
        const int dia = FechaOle::DiaSemana(rdCandidato);
        if (rsDiasSemana.contains(QChar(static_cast<char16_t>(u'0' + dia))))
            return rdCandidato;
        rdCandidato = Sumar(rdCandidato, 1);
    }
    return rdCandidato;
}

double Mensual(const TTipoTarea& rTarea, double rdBase) {
    const TNumerosLista meses(rTarea.tsMeses);
    const TNumerosLista dias(rTarea.tsDias);

    const double hora = Hora(rTarea.tdFechaInicio);
    QDate fecha = FechaOle::Fecha(Dia(Desde_Base(rTarea.tdFechaInicio, rdBase)));
    for (int i = 0; i < MesesBuscados && fecha.isValid(); ++i) {
        if (meses.Contiene(fecha.month())) {
            const int ultimo = fecha.daysInMonth();
            for (int k = fecha.day(); k <= ultimo; ++k)
                if (dias.Contiene(k) || (k == ultimo && dias.Contiene(32)))
                    return Con_Hora(FechaOle::Desde(QDate(fecha.year(), fecha.month(), k)), hora);
        }
        fecha = QDate(fecha.year(), fecha.month(), 1).addMonths(1);
    }
    return 0;
}

int Horas_Candidatas(const TTipoTarea& rTarea, std::array<double, HorasCandidatas>& fHoras) {
    const double inicio = rTarea.tdFechaInicio;
    int total = 0;
    if (rTarea.tiRangoHoras == 1) {
        // Counted on the growing scale: on a date before 1899 a later time is a smaller date-time.
        const double primera = Convertir_HHMM_a_Fecha(inicio, rTarea.tsRangoHoraInicio);
        const double desde = FechaOle::Lineal(primera);
        const double limite = FechaOle::Lineal(Convertir_HHMM_a_Fecha(inicio, rTarea.tsRangoHoraFin)) + TreintaSegundos;
        const double paso = rTarea.tiRangoCadaHora / 24.0;
        fHoras[total++] = primera;
        while (total < HorasCandidatas) {
            const double siguiente = desde + total * paso;
            if (siguiente > limite)
                break;
            fHoras[total++] = FechaOle::Desde_Lineal(siguiente);
        }
        return total;
    }
    // The times between commas; a comma at the end adds no empty one.
    const QStringView lista = rTarea.tsHorasLista;
    for (qsizetype desde = 0; desde < lista.size() && total < HorasCandidatas;) {
        qsizetype coma = lista.indexOf(u',', desde);
        if (coma < 0)
            coma = lista.size();
        fHoras[total++] = Convertir_HHMMAMPM_a_Fecha(inicio, lista.sliced(desde, coma - desde));
        desde = coma + 1;
    }
    return total;
}

double Por_Horas(const TTipoTarea& rTarea, double rdBase) {
    std::array<double, HorasCandidatas> horas{};
    const int total = Horas_Candidatas(rTarea, horas);
    double mejor = 0;
    for (int i = 0; i < total && horas[i] != 0; ++i) {
        const double q = Comprobar_Fin(rTarea, Buscar_Dia_Semana(Desde_Base(horas[i], rdBase), rTarea.tsDiasSemana));
        if (q != 0 && (mejor == 0 || q < mejor))
            mejor = q;
    }
    return mejor;
}

// The same month and day in year riAnio; 29 February stands for 28 February in a common year.
QDate Fecha_En_Anio(int riAnio, const QDate& rdFecha) {
    const QDate primero(riAnio, rdFecha.month(), 1);
    return primero.addDays(std::min(rdFecha.day(), primero.daysInMonth()) - 1);
}

double Anual(const TTipoTarea& rTarea, double rdBase) {
    const double inicio = rTarea.tdFechaInicio;
    if (inicio >= rdBase)
        return inicio;
    // Every year before the base's year ends before the base, so start there instead of
    // stepping up from a start that may lie centuries back.
    const QDate fecha = FechaOle::Fecha(Dia(inicio));
    const int primerAnio = std::max(fecha.year() + 1, FechaOle::Fecha(Dia(rdBase)).year());
    for (int anio = primerAnio; anio <= primerAnio + 2; ++anio) {
        const double q = Con_Hora(FechaOle::Desde(Fecha_En_Anio(anio, fecha)), Hora(inicio));
        if (q > rdBase)
            return Comprobar_Fin(rTarea, q);
    }
    return 0;
}

double Regular(const TTipoTarea& rTarea, double rdBase) {
    const double inicio = rTarea.tdFechaInicio;
    if (!FechaOle::EsValida(inicio))
        return 0;
    switch (rTarea.tiTareaTipo) {
    case TipoUnaVez:
        return inicio;
    case TipoDiaria:
        return inicio >= rdBase ? inicio : Comprobar_Fin(rTarea, Girar(inicio, rdBase));
    case TipoSemanal:
        return Comprobar_Fin(rTarea, Buscar_Dia_Semana(Desde_Base(inicio, rdBase), rTarea.tsDiasSemana));
    case TipoMensual:
        return Mensual(rTarea, rdBase);
    case TipoHoras:
        return Por_Horas(rTarea, rdBase);
    case TipoAnual:
        return Anual(rTarea, rdBase);
    default:
        return 0;
    }
}

} // namespace

TNumerosLista::TNumerosLista(QStringView rsLista) {
    const auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
    for (qsizetype i = 0; i + 3 < rsLista.size(); ++i) {
        if (rsLista[i] != u',' || rsLista[i + 3] != u',' || !digito(rsLista[i + 1]) || !digito(rsLista[i + 2]))
            continue;
        const int numero = (rsLista[i + 1].unicode() - u'0') * 10 + (rsLista[i + 2].unicode() - u'0');
        if (numero < 64)
            piBits |= quint64{1} << numero;
    }
}

namespace {

// rdBase: occurrences at or after it count; rdBaseSnooze: a snooze at or after it counts.
double Next_Run(const TTipoTarea& rTarea, double rdAhora, double rdBase, double rdBaseSnooze) {
    const double snooze = FechaOle::EsValida(rTarea.tdSnoozeRun) ? rTarea.tdSnoozeRun : 0;
    if (rTarea.tiTareaTipo == TipoAlIniciar)
        return snooze >= rdBaseSnooze ? snooze : -1;

    double base = rdBase;
    // An occurrence at or before the last firing has fired already. After the wall clock goes
    // back (the fall-back hour, a resume with grace) the base could otherwise land before it
    // again and the same occurrence would fire twice.
    const double ultima = rTarea.tdLastRunTime;
    if (ultima >= base && ultima <= rdAhora + MargenUltimaEjecucion)
        base = Sumar(ultima, MedioSegundo);

    double q = Regular(rTarea, base);
    if (q >= base) {
        if (snooze >= rdBaseSnooze && snooze < q)
            q = snooze;
    } else {
        q = snooze >= rdBaseSnooze ? snooze : 0;
    }
    return q;
}

} // namespace

double Calcular_Next_Run_De_Tarea(const TTipoTarea& rTarea, double rdAhora, int riGracia) {
    // The snooze is measured against now, not the base: a snooze that has passed is spent.
    return Next_Run(rTarea, rdAhora, Sumar(rdAhora, -riGracia / 86400.0), rdAhora);
}

double Calcular_Next_Run_Desde(const TTipoTarea& rTarea, double rdAhora, double rdDesde) {
    return Next_Run(rTarea, rdAhora, rdDesde, rdDesde);
}

double Siguiente_Ocurrencia(const TTipoTarea& rTarea, double rdBase) {
    return rTarea.tiTareaTipo == TipoAlIniciar ? -1 : Regular(rTarea, rdBase);
}

void Calcular_Next_Run_Time(TTablaTareas& fTabla, const QString& rsArchivo, int riGracia) {
    const double ahora = Reloj::Ahora();
    for (TTipoTarea& tarea : fTabla)
        if (rsArchivo.isEmpty() || tarea.tsFile.compare(rsArchivo, Qt::CaseInsensitive) == 0)
            tarea.tdNextRunTime = Calcular_Next_Run_De_Tarea(tarea, ahora, riGracia);
}
