/*
 * Writes reminder files and builds the texts they carry. Lineas_Resumen builds a reminder's
 * summary lines by type, from the T word picker and the TTextos date forms. Texto_Dias_Semana and
 * Texto_Lista_Numeros turn rows of check marks into the stored weekday and number texts, which
 * Nombres_Dias and Dos_Digitos search again when summarising. Grabar_Tarea_En_Archivo writes the
 * record, optionally keeping a few fields from the file already there.
 */
#include "organizer/engine/uGrabarTarea.h"

#include "common/ArchivoTarea.h"
#include "common/BloqueoCarpetaTareas.h"
#include "common/ClavesTarea.h"
#include "common/FechaOle.h"
#include "common/NombresFecha.h"
#include "common/NumeroSinPunto.h"
#include "common/Reloj.h"
#include "common/TextoFecha.h"

#include <QFileInfo>
#include <optional>

namespace Organizer {

namespace {

// riLenguaje 0 picks English and any other value Spanish; the literals are read as UTF-8, which
// the Spanish accents need.
QString T(int riLenguaje, const char* rsIngles, const char* rsEspaniol) {
    return QString::fromUtf8(riLenguaje == 0 ? rsIngles : rsEspaniol);
}

// Names of the entries present in rsTexto, joined by ", ".
QString Nombres_Dias(const QString& rsDias, int riLenguaje) {
    // Entries come out in the order 1 to 7, each once: "51" names day 1 then day 5.
    QStringList nombres;
    for (int d = 1; d <= 7; ++d)
        if (rsDias.contains(QString::number(d)))
            nombres << NombresFecha::Nombre_Dia_Semana(d, riLenguaje);
    return nombres.join(QStringLiteral(", "));
}

QString Dos_Digitos(int n) {
    // Dos_Digitos(3) is ",03,": with commas on both sides it matches inside ",01,03,32," but not
    // ",13,", the form Texto_Lista_Numeros writes.
    return QLatin1Char(',') + Int_To_Str_Con_Ceros(n, 2) + QLatin1Char(',');
}

class TTextos {
public:
    TTextos(int riLenguaje, const QString& rsSeparador) : piLenguaje(riLenguaje), psSeparador(rsSeparador) {}
    // Date and time with seconds.
    QString D(double x) const {
        return Convertir_FechaHora_a_Cadena(x, psSeparador, true, true, true, false, false, piLenguaje);
    }
    // The date alone.
    QString DD(double x) const {
        return Convertir_FechaHora_a_Cadena(x, psSeparador, true, false, false, false, false, piLenguaje);
    }
    // The time alone, two-digit hours, no seconds.
    QString H(double x) const {
        return Convertir_FechaHora_a_Cadena(x, psSeparador, false, true, false, true, false, piLenguaje);
    }

private:
    int piLenguaje;
    QString psSeparador;
};

void Agregar_Hasta(QStringList& fLineas, const TTipoTarea& rTarea, int riLenguaje, const TTextos& rTextos) {
    if (rTarea.tiSiempreRepetirHasta != 0)
        fLineas << T(riLenguaje, "Until ", "Hasta el ") + rTextos.D(rTarea.tdFechaFin);
}

void Agregar_Dias_Semana(QStringList& fLineas, const TTipoTarea& rTarea, int riLenguaje) {
    const QString dias = Nombres_Dias(rTarea.tsDiasSemana, riLenguaje);
    if (!dias.isEmpty())
        fLineas << T(riLenguaje, "Every ", "Cada ") + dias;
}

QStringList Resumen_Mensual(const TTipoTarea& rTarea, int riLenguaje, const TTextos& rTextos) {
    QStringList lineas;
    QStringList meses;
    for (int m = 1; m <= 12; ++m)
        if (rTarea.tsMeses.contains(Dos_Digitos(m)))
            meses << NombresFecha::Nombre_Mes(m, riLenguaje);
    if (!meses.isEmpty())
        lineas << T(riLenguaje, "Months: ", "Meses: ") + meses.join(QStringLiteral(", "));
    QStringList dias;
    for (int d = 1; d <= 31; ++d)
        if (rTarea.tsDias.contains(Dos_Digitos(d)))
            dias << QString::number(d);
    // 32 is the last day of the month, listed after the numbered days as "Last".
    if (rTarea.tsDias.contains(Dos_Digitos(32)))
        dias << T(riLenguaje, "Last", "Último");
    if (!dias.isEmpty())
        lineas << T(riLenguaje, "Days: ", "Días: ") + dias.join(QStringLiteral(", "));
    lineas << T(riLenguaje, "Starting on ", "Iniciando el ") + rTextos.D(rTarea.tdFechaInicio);
    return lineas;
}

QStringList Resumen_Por_Horas(const TTipoTarea& rTarea, int riLenguaje, const TTextos& rTextos) {
    QStringList lineas;
    Agregar_Dias_Semana(lineas, rTarea, riLenguaje);
    if (rTarea.tiRangoHoras == 1) {
        // The range times are built on today's date; only their time part is printed.
        const double hoy = FechaOle::Dia(Reloj::Ahora());
        QString linea = T(riLenguaje, "Hours ", "Horas ") +
                        rTextos.H(Convertir_HHMM_a_Fecha(hoy, rTarea.tsRangoHoraInicio)) +
                        T(riLenguaje, " to ", " a ") + rTextos.H(Convertir_HHMM_a_Fecha(hoy, rTarea.tsRangoHoraFin));
        // A step of 1 or less reads every hour; a step of 3 reads ", Every 3 Hours".
        if (rTarea.tiRangoCadaHora <= 1)
            linea += T(riLenguaje, ", Every Hour", ", Cada Hora");
        else
            linea += T(riLenguaje, ", Every ", ", Cada ") + QString::number(rTarea.tiRangoCadaHora) +
                     T(riLenguaje, " Hours", " Horas");
        lineas << linea;
    } else if (!rTarea.tsHorasLista.isEmpty()) {
        // The list is split at commas and joined with ", ": "08:00,12:00" becomes "Hours 08:00,
        // 12:00".
        lineas << T(riLenguaje, "Hours ", "Horas ") +
                      rTarea.tsHorasLista.split(QLatin1Char(',')).join(QStringLiteral(", "));
    }
    lineas << T(riLenguaje, "Starting on ", "Iniciando el ") + rTextos.DD(rTarea.tdFechaInicio);
    Agregar_Hasta(lineas, rTarea, riLenguaje, rTextos);
    return lineas;
}

// The value of rsLlave in the file as a date-time, when it is there and readable.
std::optional<double> Fecha_Del_Archivo(const TValoresTarea& rValores, QLatin1String rsLlave) {
    // A missing key gives an empty text and no date; -1 from the conversion is taken as
    // unreadable, so a stored -1 is never kept.
    const QString texto = rValores.Valor(rsLlave);
    if (texto.isEmpty())
        return std::nullopt;
    const double valor = Str_To_Float_Sin_Punto(texto);
    if (valor == -1)
        return std::nullopt;
    return valor;
}

} // namespace

// Lines come back unjoined and in display order; an unknown type gives an empty list.
QStringList Lineas_Resumen(const TTipoTarea& rTarea, int riLenguaje, const QString& rsFechaSeparador) {
    const TTextos textos(riLenguaje, rsFechaSeparador);
    QStringList lineas;
    switch (rTarea.tiTareaTipo) {
    case TipoUnaVez:
        lineas << T(riLenguaje, "One Time. ", "Solo Una Vez. ") + textos.D(rTarea.tdFechaInicio);
        break;
    case TipoDiaria:
        lineas << T(riLenguaje, "Every day, starting on ", "Todos los días, iniciando el ") +
                      textos.D(rTarea.tdFechaInicio);
        Agregar_Hasta(lineas, rTarea, riLenguaje, textos);
        break;
    case TipoSemanal:
        Agregar_Dias_Semana(lineas, rTarea, riLenguaje);
        lineas << T(riLenguaje, "Starting on ", "Iniciando el ") + textos.D(rTarea.tdFechaInicio);
        Agregar_Hasta(lineas, rTarea, riLenguaje, textos);
        break;
    case TipoMensual:
        lineas = Resumen_Mensual(rTarea, riLenguaje, textos);
        break;
    case TipoAlIniciar:
        lineas << T(riLenguaje, "When the Computer Starts", "Cuando la Computadora Inicie");
        break;
    case TipoHoras:
        lineas = Resumen_Por_Horas(rTarea, riLenguaje, textos);
        break;
    case TipoAnual:
        lineas << T(riLenguaje, "Every year, starting on ", "Cada año, iniciando el ") + textos.D(rTarea.tdFechaInicio);
        Agregar_Hasta(lineas, rTarea, riLenguaje, textos);
        break;
    default:
        break;
    }
    return lineas;
}

// Index i marks day i + 1: marks true, false, true give "13", and no marks give an empty text.
QString Texto_Dias_Semana(const QList<bool>& raMarcados) {
    QString texto;
    for (int i = 0; i < raMarcados.size(); ++i)
        if (raMarcados.at(i))
            texto += QString::number(i + 1);
    return texto;
}

// Only the first number gets a leading comma and each gets a trailing one: marks true, false, true
// give ",01,03,", the form Dos_Digitos searches.
QString Texto_Lista_Numeros(const QList<bool>& raMarcados) {
    QString texto;
    for (int i = 0; i < raMarcados.size(); ++i)
        if (raMarcados.at(i))
            texto +=
                (texto.isEmpty() ? QStringLiteral(",") : QString()) + Int_To_Str_Con_Ceros(i + 1, 2) + QLatin1Char(',');
    return texto;
}

void Grabar_Tarea_En_Archivo(const QString& rsArchivo, TTipoTarea rTarea, bool rbConservar) {
    if (!rbConservar) {
        Grabar_Archivo_Tarea(rsArchivo, rTarea);
        return;
    }
    // The lock lives until the function returns, so the read of the old values and the write fall
    // under one hold.
    const TBloqueoCarpetaTareas bloqueo(rsArchivo);
    // A new file has nothing to keep, so rTarea is written as passed.
    if (QFileInfo::exists(rsArchivo)) {
        const TValoresTarea valores = Leer_Valores_Archivo_Tarea(rsArchivo);
        // The creation date, snooze run, last run and snooze time come from the file when present
        // and readable; otherwise rTarea's own values stay.
        if (const auto v = Fecha_Del_Archivo(valores, ClavesTarea::FechaCreacion))
            rTarea.tdFechaCreacion = *v;
        if (const auto v = Fecha_Del_Archivo(valores, ClavesTarea::SnoozeRun))
            rTarea.tdSnoozeRun = *v;
        if (const auto v = Fecha_Del_Archivo(valores, ClavesTarea::LastRunTime))
            rTarea.tdLastRunTime = *v;
        bool esNumero = false;
        // toInt fails on an empty or non-numeric value, which leaves rTarea's snooze time.
        const int snooze = valores.Valor(ClavesTarea::SnoozeTime).toInt(&esNumero);
        if (esNumero)
            rTarea.tiSnoozeTime = snooze;
    }
    Grabar_Archivo_Tarea(rsArchivo, rTarea);
}

} // namespace Organizer
