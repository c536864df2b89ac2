/*
 * Builds the reminder records shared by the calendar tests. Tarea makes a base record, and Hasta,
 * Horas, Rango, Lista and Mensual each set one group of fields on a copy, so calls nest.
 * Filas_Tareas lists named variants of each type. Describir turns a record into one line of type,
 * local start, optional end, type fields, name and message, so a test can compare an imported
 * reminder with a single expected string. The texts contain commas, semicolons, backslashes and
 * CRLF breaks, which an export must escape and an import must restore.
 */
#include "ApoyoCalendario.h"

namespace ApoyoCalendario {

namespace {

// The time parts default to 0, so F(2026, 3, 5) is midnight.
double F(int riAnio, int riMes, int riDia, int riHora = 0, int riMinuto = 0, int riSegundo = 0) {
    return FechaOle::Desde(riAnio, riMes, riDia, riHora, riMinuto, riSegundo);
}

// The number goes into both the file path and the name, so each row has its own file and therefore
// its own UID. Every row shares the same fixed creation time.
TTipoTarea Tarea(int riTipo, double rdInicio, int riNumero) {
    TTipoTarea t;
    t.tsFile = QStringLiteral("/carpeta/data4600%1-7.od").arg(riNumero);
    t.tsTaskName = QStringLiteral("Recordatorio %1, con; comas").arg(riNumero);
    t.tsMensaje = QStringLiteral("Primera línea\r\nSegunda \\ línea");
    t.tsSummary = QStringLiteral("Resumen del horario\r\nHasta siempre");
    t.tiLenguaje = 1;
    t.tiChimora = ModoAvisoYVentana;
    t.tiTocarSonido = 1;
    t.tiUsarSonidoDefault = 1;
    t.tsPathDelSonido = QStringLiteral("/sonidos/s1.mp3");
    t.tiRepetirSonido = 1;
    t.tiTareaTipo = riTipo;
    t.tdFechaInicio = rdInicio;
    t.tdFechaCreacion = F(2026, 2, 20, 8, 30, 15);
    return t;
}

// Takes the record by value and returns the changed copy, so it can wrap any other builder. It
// sets the flag that makes the end date count.
TTipoTarea Hasta(TTipoTarea t, double rdFin) {
    t.tiSiempreRepetirHasta = 1;
    t.tdFechaFin = rdFin;
    return t;
}

// One character per weekday as given, for example "135" or "57".
TTipoTarea Horas(TTipoTarea t, const char* rsDias) {
    t.tsDiasSemana = QString::fromLatin1(rsDias);
    return t;
}

// Range mode (tiRangoHoras 1) stores its from and to times as text exactly as passed, "9:00"
// included, along with the step riPaso.
TTipoTarea Rango(double rdFecha, const char* rsDesde, const char* rsHasta, int riPaso, const char* rsDias, int riN) {
    TTipoTarea t = Horas(Tarea(TipoHoras, rdFecha, riN), rsDias);
    t.tiRangoHoras = 1;
    t.tsRangoHoraInicio = QString::fromLatin1(rsDesde);
    t.tsRangoHoraFin = QString::fromLatin1(rsHasta);
    t.tiRangoCadaHora = riPaso;
    return t;
}

// List mode (tiRangoHoras 2) takes its times from rsLista. The range fields are set to fixed
// values as well.
TTipoTarea Lista(double rdFecha, const char* rsLista, const char* rsDias, int riN) {
    TTipoTarea t = Horas(Tarea(TipoHoras, rdFecha, riN), rsDias);
    t.tiRangoHoras = 2;
    t.tsRangoHoraInicio = QStringLiteral("09:00");
    t.tsRangoHoraFin = QStringLiteral("10:00");
    t.tsHorasLista = QString::fromLatin1(rsLista);
    return t;
}

// Months and days are two-digit values wrapped in commas, for example ",01,06,12,", so every entry
// is framed on both sides.
TTipoTarea Mensual(double rdInicio, const char* rsMeses, const char* rsDias, int riN) {
    TTipoTarea t = Tarea(TipoMensual, rdInicio, riN);
    t.tsMeses = QString::fromLatin1(rsMeses);
    t.tsDias = QString::fromLatin1(rsDias);
    return t;
}

} // namespace

// Builds a fresh list on each call. The row names become parts of gtest test names.
QList<TFilaTarea> Filas_Tareas() {
    QList<TFilaTarea> filas;
    // These are the values the quick reminder writes: auto-delete on, language 0, and an English
    // summary that includes the seconds.
    TTipoTarea rapido = Tarea(TipoUnaVez, F(2026, 3, 10, 8, 30, 5), 1);
    rapido.tiAutoDelete = 1;
    rapido.tiLenguaje = 0;
    rapido.tsSummary = QStringLiteral("One time. Mar 10, 2026 at 8:30:05 AM");
    filas << TFilaTarea{"UnaVezRapido", rapido};
    TTipoTarea aviso = Tarea(TipoUnaVez, F(2026, 4, 2, 23, 59), 2);
    aviso.tiChimora = ModoAviso;
    aviso.tiTocarSonido = 0;
    aviso.tiRepetirSonido = 0;
    filas << TFilaTarea{"UnaVezAvisoSinSonido", aviso};
    TTipoTarea ventana = Tarea(TipoUnaVez, F(2026, 3, 29, 2, 30), 3); // in the hour Madrid skips
    ventana.tiChimora = ModoVentana;
    ventana.tiUsarSonidoDefault = 2;
    ventana.tsSonidoElegido = QStringLiteral("Campana, suave");
    ventana.tsPathDelSonido = QStringLiteral("/mis sonidos/campana.ogg");
    ventana.tiRepetirSonido = 0;
    filas << TFilaTarea{"UnaVezVentanaSonidoElegido", ventana};
    filas << TFilaTarea{"Diaria", Tarea(TipoDiaria, F(2026, 3, 5, 7, 15), 4)};
    filas << TFilaTarea{"DiariaHasta", Hasta(Tarea(TipoDiaria, F(2026, 3, 5, 7, 15), 5), F(2026, 6, 30, 23))};
    // An end date is stored without the flag that uses it, so Describir prints no "hasta", and the
    // round trip has to keep the unused end as it is.
    TTipoTarea finGuardado = Tarea(TipoDiaria, F(2025, 1, 1, 6), 6);
    finGuardado.tdFechaFin = F(2025, 12, 31, 12);
    filas << TFilaTarea{"DiariaPasadaConFinSinUsar", finGuardado};
    filas << TFilaTarea{"SemanalDesdeSuDia", Horas(Tarea(TipoSemanal, F(2026, 3, 4, 18), 7), "135")};
    filas << TFilaTarea{"SemanalDesdeOtroDia",
                        Hasta(Horas(Tarea(TipoSemanal, F(2026, 3, 3, 18), 8), "57"), F(2026, 10, 31, 18))};
    filas << TFilaTarea{"MensualUltimoDia",
                        Mensual(F(2026, 3, 2, 21), ",01,02,03,04,05,06,07,08,09,10,11,12,", ",32,", 9)};
    filas << TFilaTarea{"MensualVarios", Mensual(F(2026, 3, 1, 12), ",01,06,12,", ",01,15,31,32,", 10)};
    filas << TFilaTarea{"MensualUnMesYaPasado", Mensual(F(2026, 3, 20, 9), ",03,", ",15,", 11)};
    // A reminder run at start-up has no time and keeps a start of 0.
    filas << TFilaTarea{"AlIniciar", Tarea(TipoAlIniciar, 0, 12)};
    filas << TFilaTarea{"HorasRango", Rango(F(2026, 3, 2, 12), "08:00", "17:00", 4, "12345", 13)};
    filas << TFilaTarea{"HorasRangoQueCruzaMedianoche", Rango(F(2026, 3, 2, 12), "22:00", "02:00", 1, "1234567", 14)};
    filas << TFilaTarea{"HorasRangoHasta",
                        Hasta(Rango(F(2026, 3, 2, 12), "9:00", "17:30", 2, "67", 15), F(2026, 5, 1, 23, 59, 59))};
    filas << TFilaTarea{"HorasListaSinRejilla", Lista(F(2026, 3, 3, 12), "08:00 AM,12:30 PM", "1234567", 16)};
    filas << TFilaTarea{"HorasListaEnRejilla",
                        Lista(F(2026, 3, 3, 12), "08:00 AM,08:30 AM,01:00 PM,01:30 PM", "246", 17)};
    filas << TFilaTarea{"Anual", Hasta(Tarea(TipoAnual, F(2026, 5, 20, 9), 18), F(2036, 5, 20, 9))};
    // Starts on 29 February of a leap year.
    filas << TFilaTarea{"Anual29DeFebrero", Tarea(TipoAnual, F(2028, 2, 29, 8), 19)};
    // Starts decades before the context's "now", so the next run is a later anniversary and not
    // the start itself.
    filas << TFilaTarea{"AnualYaEmpezado", Tarea(TipoAnual, F(1990, 11, 3, 7, 45), 20)};
    return filas;
}

// Every date is printed in local time, so the same record reads the same in every zone. For
// example, a weekly Tuesday/Thursday reminder with an end gives "3 2026-03-03 09:00:00 hasta
// 2026-06-30 09:00:00 días 24 | Team meeting | Room 4/Bring the notes".
QString Describir(const TTipoTarea& rTarea) {
    const auto fecha = [](double rdValor) {
        return FechaOle::FechaHoraLocal(rdValor).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    QString texto = QString::number(rTarea.tiTareaTipo) + u' ' + fecha(rTarea.tdFechaInicio);
    // The end is printed only when the reminder repeats until that date.
    if (rTarea.tiSiempreRepetirHasta == 1)
        texto += QStringLiteral(" hasta ") + fecha(rTarea.tdFechaFin);
    if (rTarea.tiTareaTipo == TipoMensual)
        texto += QStringLiteral(" meses ") + rTarea.tsMeses + QStringLiteral(" días ") + rTarea.tsDias;
    if (rTarea.tiTareaTipo == TipoSemanal || rTarea.tiTareaTipo == TipoHoras)
        texto += QStringLiteral(" días ") + rTarea.tsDiasSemana;
    if (rTarea.tiTareaTipo == TipoHoras)
        texto += QStringLiteral(" horas ") + rTarea.tsHorasLista;
    // CRLF breaks in the message become "/" so the description stays on one line.
    return texto + QStringLiteral(" | ") + rTarea.tsTaskName + QStringLiteral(" | ") +
           QString(rTarea.tsMensaje).replace(QStringLiteral("\r\n"), QStringLiteral("/"));
}

} // namespace ApoyoCalendario
