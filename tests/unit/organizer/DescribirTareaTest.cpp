/*
 * Tests Organizer::Describir_Tarea, which turns a reminder record into the text, line by line,
 * that says when it runs, in English for language 0 and in Spanish for any other language. Small
 * builders fill only the fields each reminder type reads: Tarea for the common ones, Semanal and
 * Mensual for days and months, Rango and Lista for the two hourly modes, and Con_Fin for an end.
 * Lineas joins the expected lines with CR LF. The fixture pins the clock to 10:00 on Monday 9
 * January 2012 for every case and restores it afterwards. The three suites hold worked examples,
 * one case per reminder type, and edge cases of the field formats.
 */
#include "organizer/engine/uDescribirTarea.h"

#include "ImprimirTexto.h"
#include "common/FechaOle.h"
#include "common/Reloj.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// The result is the OLE date as a double. Hour, minute and second default to midnight, so F(2012,
// 12, 31) is the very start of that day.
double F(int riAnio, int riMes, int riDia, int riHora = 0, int riMinuto = 0, int riSegundo = 0) {
    return FechaOle::Desde(riAnio, riMes, riDia, riHora, riMinuto, riSegundo);
}

// This is the default start: Monday 9 January 2012 at 9:00, one hour before the fixture's clock.
const double Lunes9 = F(2012, 1, 9, 9, 0);

// riHasta decides the end line. In the cases below, 1 adds "Until …" when the type allows it,
// while 0 and 2 show none even when rdFin is set. For example, Tarea(TipoDiaria, Lunes9, 1,
// F(2012, 12, 31, 23, 59)) ends with "Until Dec 31, 2012 at 11:59:00 PM".
TTipoTarea Tarea(int riTipo, double rdInicio = Lunes9, int riHasta = 0, double rdFin = 0) {
    TTipoTarea t;
    t.tiTareaTipo = riTipo;
    t.tdFechaInicio = rdInicio;
    t.tiSiempreRepetirHasta = riHasta;
    t.tdFechaFin = rdFin;
    return t;
}

// Each digit is a weekday, from 1 for Monday to 7 for Sunday. "15" reads "Monday, Friday", and
// "7654321" still comes out in weekday order. An empty string gives an empty first line.
TTipoTarea Semanal(const char* rsDias) {
    TTipoTarea t = Tarea(TipoSemanal);
    t.tsDiasSemana = QString::fromLatin1(rsDias);
    return t;
}

// Months and days are two-digit numbers between commas, and day 32 reads "Last". For example,
// ",03,06," and ",01,32," give "March, June" and "1, Last". A nonzero riHasta also sets the end to
// 31 Dec 2012, yet monthly descriptions show no end line.
TTipoTarea Mensual(const char* rsMeses, const char* rsDias, int riHasta = 0) {
    TTipoTarea t = Tarea(TipoMensual, Lunes9, riHasta, riHasta ? F(2012, 12, 31) : 0);
    t.tsMeses = QString::fromLatin1(rsMeses);
    t.tsDias = QString::fromLatin1(rsDias);
    return t;
}

// tiRangoHoras 1 selects the range mode. The 24-hour texts are shown in 12-hour form, so "17:00"
// becomes "05:00 PM". A step of 1 reads "Every Hour"; any other step N reads "Every N Hours".
// Hourly descriptions show the start date without its time.
TTipoTarea Rango(const char* rsInicio, const char* rsFin, int riPaso, const char* rsDias = "1") {
    TTipoTarea t = Tarea(TipoHoras);
    t.tiRangoHoras = 1;
    t.tsRangoHoraInicio = QString::fromLatin1(rsInicio);
    t.tsRangoHoraFin = QString::fromLatin1(rsFin);
    t.tiRangoCadaHora = riPaso;
    t.tsDiasSemana = QString::fromLatin1(rsDias);
    // What the other mode keeps is written to the file too, and must not show.
    t.tsHorasLista = QStringLiteral("09:00 AM");
    return t;
}

// tiRangoHoras 2 selects the list mode. The comma-separated times are printed as they are, and a
// blank list drops the Hours line altogether.
TTipoTarea Lista(const char* rsHoras, const char* rsDias = "1") {
    TTipoTarea t = Tarea(TipoHoras);
    t.tiRangoHoras = 2;
    t.tsHorasLista = QString::fromLatin1(rsHoras);
    t.tsDiasSemana = QString::fromLatin1(rsDias);
    return t;
}

// The reminder is taken by value, so a builder's result can be wrapped and returned changed.
TTipoTarea Con_Fin(TTipoTarea rTarea, int riHasta, double rdFin) {
    rTarea.tiSiempreRepetirHasta = riHasta;
    rTarea.tdFechaFin = rdFin;
    return rTarea;
}

// The expected box, one entry per line; the lines are joined by CR LF.
QString Lineas(std::initializer_list<const char*> raLineas) {
    QStringList lineas;
    for (const char* linea : raLineas)
        lineas << QString::fromUtf8(linea);
    // A single entry gets no separator. An empty first entry leaves the text starting with CR LF,
    // as a weekly reminder without days does.
    return lineas.join(QStringLiteral("\r\n"));
}

// A test row: its name, the reminder, the language number, and the exact text expected back.
struct CasoDescripcion {
    const char* nombre;
    TTipoTarea tarea;
    int lenguaje;
    QString esperado;
};

// gtest prints the row's name in failure messages instead of dumping the struct's bytes.
void PrintTo(const CasoDescripcion& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

class DescribeTask : public ::testing::TestWithParam<CasoDescripcion> {
protected:
    // "Now" is the start day of most rows: a description that said "Today" would show it.
    void SetUp() override { Reloj::Fijar(F(2012, 1, 9, 10, 0)); }
    // Restoring the clock keeps later tests on the real time.
    void TearDown() override { Reloj::Restablecer(); }
};

TEST_P(DescribeTask, SaysWhenItRuns) {
    const CasoDescripcion& caso = GetParam();
    // The whole text is compared exactly, including line breaks and any empty lines.
    EXPECT_EQ(Organizer::Describir_Tarea(caso.tarea, caso.lenguaje), caso.esperado);
}

// The hourly reminder of the examples: from Tuesday 10 January (its time does not show) to 1 March.
TTipoTarea Ejemplo_Por_Horas() {
    // Start and end are set apart from Rango's defaults. The start moves to Tuesday 10 January at
    // 14:30, with an end on 1 March at 18:00 that is shown.
    TTipoTarea t = Con_Fin(Rango("08:00", "17:00", 2, "2"), 1, F(2012, 3, 1, 18, 0));
    t.tdFechaInicio = F(2012, 1, 10, 14, 30);
    return t;
}

// Worked examples, each shown in English and in Spanish.
INSTANTIATE_TEST_SUITE_P(
    Examples, DescribeTask,
    ::testing::Values(
        CasoDescripcion{"weekly_monday_and_friday", Semanal("15"), 0,
                        Lineas({"Every Monday, Friday", "Starting on Jan 9, 2012 at 9:00:00 AM"})},
        CasoDescripcion{"weekly_monday_and_friday_es", Semanal("15"), 1,
                        Lineas({"Cada Lunes, Viernes", "Iniciando el 9/Ene/2012 a las 9:00:00 AM"})},
        CasoDescripcion{"monthly_march_june_day_1_and_last", Mensual(",03,06,", ",01,32,"), 0,
                        Lineas({"Months: March, June", "Days: 1, Last", "Starting on Jan 9, 2012 at 9:00:00 AM"})},
        CasoDescripcion{"monthly_march_june_day_1_and_last_es", Mensual(",03,06,", ",01,32,"), 1,
                        Lineas({"Meses: Marzo, Junio", "Días: 1, Último", "Iniciando el 9/Ene/2012 a las 9:00:00 AM"})},
        CasoDescripcion{"hourly_tuesday_8_to_17_every_2_with_end", Ejemplo_Por_Horas(), 0,
                        Lineas({"Every Tuesday", "Hours 08:00 AM to 05:00 PM, Every 2 Hours",
                                "Starting on Jan 10, 2012", "Until Mar 1, 2012 at 6:00:00 PM"})},
        CasoDescripcion{"hourly_tuesday_8_to_17_every_2_with_end_es", Ejemplo_Por_Horas(), 1,
                        Lineas({"Cada Martes", "Horas 08:00 AM a 05:00 PM, Cada 2 Horas", "Iniciando el 10/Ene/2012",
                                "Hasta el 1/Mar/2012 a las 6:00:00 PM"})}),
    [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

// One case per reminder type. Types 0 and 8 describe to an empty QString, and language 2 falls
// back to Spanish.
INSTANTIATE_TEST_SUITE_P(
    Types, DescribeTask,
    ::testing::Values(
        CasoDescripcion{"one_time", Tarea(TipoUnaVez, F(2012, 1, 5, 15, 4, 5)), 0,
                        Lineas({"One Time. Jan 5, 2012 at 3:04:05 PM"})},
        CasoDescripcion{"one_time_es", Tarea(TipoUnaVez, F(2012, 1, 5, 15, 4, 5)), 1,
                        Lineas({"Solo Una Vez. 5/Ene/2012 a las 3:04:05 PM"})},
        // The start day is today, and still no "Today".
        CasoDescripcion{
            "daily_with_end", Tarea(TipoDiaria, Lunes9, 1, F(2012, 12, 31, 23, 59)), 0,
            Lineas({"Every day, starting on Jan 9, 2012 at 9:00:00 AM", "Until Dec 31, 2012 at 11:59:00 PM"})},
        CasoDescripcion{"daily_with_end_es", Tarea(TipoDiaria, Lunes9, 1, F(2012, 12, 31, 23, 59)), 1,
                        Lineas({"Todos los días, iniciando el 9/Ene/2012 a las 9:00:00 AM",
                                "Hasta el 31/Dic/2012 a las 11:59:00 PM"})},
        CasoDescripcion{"weekly_with_end_every_day_unordered", Con_Fin(Semanal("7654321"), 1, F(2012, 2, 1, 12, 0)), 1,
                        Lineas({"Cada Lunes, Martes, Miércoles, Jueves, Viernes, Sábado, Domingo",
                                "Iniciando el 9/Ene/2012 a las 9:00:00 AM", "Hasta el 1/Feb/2012 a las 12:00:00 PM"})},
        CasoDescripcion{"yearly_at_0_15", Tarea(TipoAnual, F(2012, 2, 29, 0, 15)), 0,
                        Lineas({"Every year, starting on Feb 29, 2012 at 0:15:00 AM"})},
        CasoDescripcion{
            "yearly_with_end_es", Tarea(TipoAnual, F(2012, 2, 29, 0, 15), 1, F(2020, 2, 29, 0, 15)), 1,
            Lineas({"Cada año, iniciando el 29/Feb/2012 a las 0:15:00 AM", "Hasta el 29/Feb/2020 a las 0:15:00 AM"})},
        CasoDescripcion{"at_start_up", Tarea(TipoAlIniciar), 0, Lineas({"When the Computer Starts"})},
        CasoDescripcion{"at_start_up_es", Tarea(TipoAlIniciar), 1, Lineas({"Cuando la Computadora Inicie"})},
        CasoDescripcion{"type_0", Tarea(0), 0, QString()}, CasoDescripcion{"type_8", Tarea(8), 1, QString()},
        // Any language but English takes the Spanish words, as the date texts do.
        CasoDescripcion{"language_2_in_spanish", Semanal("3"), 2,
                        Lineas({"Cada Miércoles", "Iniciando el 9/Ene/2012 a las 9:00:00 AM"})}),
    [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

// Edge cases: missing days or months, numbers not written between commas, ends that are not shown,
// hourly times that do not convert, and blank lists.
INSTANTIATE_TEST_SUITE_P(
    Edges, DescribeTask,
    ::testing::Values(
        CasoDescripcion{"weekly_without_days", Semanal(""), 0, Lineas({"", "Starting on Jan 9, 2012 at 9:00:00 AM"})},
        CasoDescripcion{"monthly_without_months", Mensual(",", ",15,"), 0,
                        Lineas({"", "Days: 15", "Starting on Jan 9, 2012 at 9:00:00 AM"})},
        CasoDescripcion{"monthly_without_months_or_days", Mensual("", ""), 1,
                        Lineas({"", "Iniciando el 9/Ene/2012 a las 9:00:00 AM"})},
        CasoDescripcion{"monthly_only_last", Mensual(",12,", ",32,"), 0,
                        Lineas({"Months: December", "Days: Last", "Starting on Jan 9, 2012 at 9:00:00 AM"})},
        CasoDescripcion{"monthly_only_last_es", Mensual(",12,", ",32,"), 1,
                        Lineas({"Meses: Diciembre", "Días: Último", "Iniciando el 9/Ene/2012 a las 9:00:00 AM"})},
        // A number counts only between two commas: ",1," is not January and ",011," no day.
        CasoDescripcion{"monthly_numbers_between_commas", Mensual(",1,12,", ",011,15,"), 0,
                        Lineas({"Months: December", "Days: 15", "Starting on Jan 9, 2012 at 9:00:00 AM"})},
        CasoDescripcion{
            "monthly_everything",
            Mensual(",01,02,03,04,05,06,07,08,09,10,11,12,",
                    ",01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,"
                    "29,30,31,32,"),
            1,
            Lineas({"Meses: Enero, Febrero, Marzo, Abril, Mayo, Junio, Julio, Agosto, Septiembre, Octubre, "
                    "Noviembre, Diciembre",
                    "Días: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, "
                    "24, 25, 26, 27, 28, 29, 30, 31, Último",
                    "Iniciando el 9/Ene/2012 a las 9:00:00 AM"})},
        CasoDescripcion{"monthly_with_end_has_no_end_line", Mensual(",06,", ",15,", 1), 0,
                        Lineas({"Months: June", "Days: 15", "Starting on Jan 9, 2012 at 9:00:00 AM"})},
        CasoDescripcion{"until_0_without_end_line", Tarea(TipoDiaria, Lunes9, 0, F(2012, 12, 31)), 0,
                        Lineas({"Every day, starting on Jan 9, 2012 at 9:00:00 AM"})},
        CasoDescripcion{"until_2_without_end_line", Con_Fin(Semanal("1"), 2, F(2012, 12, 31)), 0,
                        Lineas({"Every Monday", "Starting on Jan 9, 2012 at 9:00:00 AM"})},
        CasoDescripcion{"hourly_step_1_noon_to_midnight", Rango("12:00", "23:00", 1), 0,
                        Lineas({"Every Monday", "Hours 12:00 PM to 11:00 PM, Every Hour", "Starting on Jan 9, 2012"})},
        CasoDescripcion{"hourly_step_1_es", Rango("00:00", "8:30", 1), 1,
                        Lineas({"Cada Lunes", "Horas 00:00 AM a 08:30 AM, Cada Hora", "Iniciando el 9/Ene/2012"})},
        CasoDescripcion{
            "hourly_step_3", Rango("06:00", "18:00", 3, "67"), 0,
            Lineas({"Every Saturday, Sunday", "Hours 06:00 AM to 06:00 PM, Every 3 Hours", "Starting on Jan 9, 2012"})},
        // The loader takes any five characters; a time that does not convert is not midnight.
        CasoDescripcion{"hourly_time_that_does_not_convert", Rango("25:00", "17:00", 1), 0,
                        Lineas({"Every Monday", "Hours 25:00 to 05:00 PM, Every Hour", "Starting on Jan 9, 2012"})},
        CasoDescripcion{"hourly_list", Lista("08:00 AM,01:30 PM,11:45 PM"), 0,
                        Lineas({"Every Monday", "Hours 08:00 AM, 01:30 PM, 11:45 PM", "Starting on Jan 9, 2012"})},
        CasoDescripcion{"hourly_list_with_end_es", Con_Fin(Lista("08:00 AM"), 1, F(2012, 6, 30, 20, 0)), 1,
                        Lineas({"Cada Lunes", "Horas 08:00 AM", "Iniciando el 9/Ene/2012",
                                "Hasta el 30/Jun/2012 a las 8:00:00 PM"})},
        CasoDescripcion{"hourly_blank_list", Lista("  "), 0, Lineas({"Every Monday", "Starting on Jan 9, 2012"})},
        CasoDescripcion{"hourly_without_days", Lista("08:00 AM", ""), 0,
                        Lineas({"", "Hours 08:00 AM", "Starting on Jan 9, 2012"})}),
    [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

} // namespace
