/*
 * Checks Calcular_Next_Run_Time one task at a time. Each case pins Reloj to a chosen local moment,
 * runs a pass over a one-row table with a grace in seconds, and compares the task's tdNextRunTime
 * as text. The results follow conventions the cases show: 0 means no further run, and -1 means a
 * start-up task with nothing pending. Later tests push the hourly list and step to their limits
 * and feed numbers that are no date into every date field. Others check that a pass can be
 * narrowed to one file and pin down how TNumerosLista reads ",NN," lists.
 */
#include "common/NextRunTime.h"
#include "ImprimirTexto.h"
#include "TareasDePrueba.h"
#include "common/Reloj.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

using namespace TareasDePrueba;

namespace {

// Readable form for failures; the date and time are split by hand so that no time zone can
// move a wall-clock value that falls into a daylight-saving gap.
QString Texto(double rdValor) {
    // 0 and -1 are the no-run and start-up results, not dates, so they print as bare numbers and a
    // mismatch against them stays readable.
    if (rdValor == 0 || rdValor == -1)
        return QString::number(rdValor);
    // Values FechaOle does not accept, such as NaN, infinities or values far out of range, are
    // labelled and printed raw instead of going through a date conversion.
    if (!FechaOle::EsValida(rdValor))
        return QStringLiteral("not a date: ") + QString::number(rdValor);
    return FechaOle::Fecha(rdValor).toString(Qt::ISODate) + u' ' +
           FechaOle::Tiempo(rdValor).toString(QStringLiteral("HH:mm:ss.zzz"));
}

// Pins the clock to rdAhora and runs one pass with an empty file name, so the single task is
// recomputed. It restores the real clock before returning, so no later test sees the pinned
// moment. rTarea is const and is only copied into the table.
double Calcular(const TTipoTarea& rTarea, double rdAhora, int riGracia) {
    Reloj::Fijar(rdAhora);
    TTablaTareas tabla{rTarea};
    Calcular_Next_Run_Time(tabla, QString(), riGracia);
    Reloj::Restablecer();
    return tabla[0].tdNextRunTime;
}

// One row of a table-driven test: the name printed on failure, the task, the pinned local moment,
// the grace in seconds, and the expected tdNextRunTime (0 for none, -1 for a start-up task).
struct Caso {
    const char* nombre;
    TTipoTarea tarea;
    double ahora;
    int gracia;
    double esperado;
};

// Every month written as ",NN,". The outer commas matter, because a number counts only where
// ",NN," stands in the text.
const char* const MesesTodos = ",01,02,03,04,05,06,07,08,09,10,11,12,";

} // namespace

// Rules per type, as the cases show them. Weekday codes run from 1 for Monday to 7 for Sunday, and
// day 32 in a monthly list is the last day of the month. An hourly range whose end is before its
// start gives its start only. A time list stops at the first entry that does not convert ("13:00
// PM") and keeps the entries before it.
TEST(NextRunTime, RulesOfEveryType) {
    // A start long before each pinned moment, so the cases show repetition rather than a first
    // run.
    const double d8 = F(2011, 1, 1, 8);
    // Grace example: a daily 08:00 task seen at 08:00:30 is 30 s late. With grace 0 it moves to
    // 08:00 tomorrow; with grace 90 the 30 s lie inside the grace and today's 08:00 stands. A
    // monthly task on the 31st seen on 5 April skips April, which has no 31st, and lands on 31
    // May.
    const Caso casos[] = {
        // Daily
        {"daily, 30 s late", Tarea(TipoDiaria, d8), F(2011, 3, 1, 8, 0, 30), 0, F(2011, 3, 2, 8)},
        {"daily, 30 s late, grace 90", Tarea(TipoDiaria, d8), F(2011, 3, 1, 8, 0, 30), 90, F(2011, 3, 1, 8)},
        {"daily, start ahead beats an earlier end", Tarea(TipoDiaria, F(2011, 4, 1, 8), F(2011, 3, 15)),
         F(2011, 3, 1, 9), 0, F(2011, 4, 1, 8)},
        {"daily, occurrence exactly at the end", Tarea(TipoDiaria, d8, F(2011, 3, 5, 8)), F(2011, 3, 5, 7), 0,
         F(2011, 3, 5, 8)},
        {"daily, end a second before the occurrence", Tarea(TipoDiaria, d8, F(2011, 3, 5, 7, 59, 59)), F(2011, 3, 5, 7),
         0, 0},
        // Weekly (1 March 2011 is a Tuesday)
        {"weekly from a future Wednesday, Mondays", Semanal(F(2011, 3, 2, 10), "1"), F(2011, 3, 1, 9), 0,
         F(2011, 3, 7, 10)},
        {"weekly, Sundays only", Semanal(F(2011, 1, 5, 10), "7"), F(2011, 3, 1, 11), 0, F(2011, 3, 6, 10)},
        {"weekly, every day, today's time passed", Semanal(F(2011, 1, 5, 10), "1234567"), F(2011, 3, 1, 11), 0,
         F(2011, 3, 2, 10)},
        {"weekly, next match after the end", Semanal(F(2011, 1, 5, 10), "1", F(2011, 3, 6)), F(2011, 3, 1), 0, 0},
        // Monthly
        {"monthly 31st seen on 5 April", Mensual(d8, MesesTodos, ",31,"), F(2011, 4, 5, 9), 0, F(2011, 5, 31, 8)},
        {"monthly last day seen on 5 April", Mensual(d8, MesesTodos, ",32,"), F(2011, 4, 5, 9), 0, F(2011, 4, 30, 8)},
        {"monthly last day of a leap February", Mensual(d8, ",02,", ",32,"), F(2012, 2, 10), 0, F(2012, 2, 29, 8)},
        {"monthly 30 February never comes", Mensual(d8, ",02,", ",30,"), F(2011, 1, 20), 0, 0},
        {"monthly 15 March seen on 20 March: next year", Mensual(d8, ",03,", ",15,"), F(2011, 3, 20), 0,
         F(2012, 3, 15, 8)},
        {"monthly 15 March seen in February", Mensual(d8, ",03,", ",15,"), F(2012, 2, 10), 0, F(2012, 3, 15, 8)},
        {"monthly, on the day before its time", Mensual(d8, ",03,", ",15,"), F(2011, 3, 15, 7), 0, F(2011, 3, 15, 8)},
        {"monthly, on the day just after its time", Mensual(d8, ",03,", ",15,"), F(2011, 3, 15, 8, 0, 1), 0,
         F(2012, 3, 15, 8)},
        // Hourly
        {"range 08-17 every 4 h, at 12:30", Rango(F(2011, 1, 1, 12), "08:00", "17:00", 4), F(2011, 3, 1, 12, 30), 0,
         F(2011, 3, 1, 16)},
        {"range 08-17 every 4 h, after 16:00", Rango(F(2011, 1, 1, 12), "08:00", "17:00", 4), F(2011, 3, 1, 16, 1), 0,
         F(2011, 3, 2, 8)},
        {"range end is inclusive", Rango(F(2011, 1, 1, 12), "08:00", "17:00", 1), F(2011, 3, 1, 16, 30), 0,
         F(2011, 3, 1, 17)},
        {"range 22-02 gives 22:00 only", Rango(F(2011, 1, 1, 12), "22:00", "02:00", 4), F(2011, 3, 1, 22, 30), 0,
         F(2011, 3, 2, 22)},
        {"range 08-08 gives 08:00 only", Rango(F(2011, 1, 1, 12), "8:00", "08:00", 1), F(2011, 3, 1, 9), 0,
         F(2011, 3, 2, 8)},
        {"range on Mondays only", Rango(F(2011, 1, 1, 12), "08:00", "17:00", 4, "1"), F(2011, 3, 1, 9), 0,
         F(2011, 3, 7, 8)},
        {"range with an end date", Rango(F(2011, 1, 1, 12), "08:00", "17:00", 4, "1234567", F(2011, 3, 1, 12)),
         F(2011, 3, 1, 9), 0, F(2011, 3, 1, 12)},
        {"range past its end date", Rango(F(2011, 1, 1, 12), "08:00", "17:00", 4, "1234567", F(2011, 3, 1, 12)),
         F(2011, 3, 1, 12, 30), 0, 0},
        {"list, at 09:00", Lista(F(2011, 1, 1, 12), QStringLiteral("08:00 AM,12:30 PM")), F(2011, 3, 1, 9), 0,
         F(2011, 3, 1, 12, 30)},
        {"list stops at an entry that does not convert",
         Lista(F(2011, 1, 1, 12), QStringLiteral("08:00 AM,13:00 PM,10:00 AM")), F(2011, 3, 1, 9), 0, F(2011, 3, 2, 8)},
        // Yearly
        {"yearly, two years on", Tarea(TipoAnual, F(2010, 6, 10, 9)), F(2012, 7, 1), 0, F(2013, 6, 10, 9)},
        {"yearly, this year's date still ahead", Tarea(TipoAnual, F(2010, 6, 10, 9)), F(2012, 6, 10, 8), 0,
         F(2012, 6, 10, 9)},
        {"yearly, past its end", Tarea(TipoAnual, F(2010, 6, 10, 9), F(2013, 1, 1)), F(2012, 7, 1), 0, 0},
        {"yearly 29 Feb in a common year", Tarea(TipoAnual, F(2012, 2, 29, 9)), F(2013, 1, 10), 0, F(2013, 2, 28, 9)},
        {"yearly 29 Feb after a common year's 28th", Tarea(TipoAnual, F(2012, 2, 29, 9)), F(2015, 3, 1), 0,
         F(2016, 2, 29, 9)},
        {"yearly from a start centuries back", Tarea(TipoAnual, F(1900, 1, 1, 9)), F(2024, 5, 1), 0, F(2025, 1, 1, 9)},
        // Once, snoozes and start-up tasks
        {"once, ahead", Tarea(TipoUnaVez, F(2011, 3, 2, 8)), F(2011, 3, 1), 0, F(2011, 3, 2, 8)},
        {"once, past", Tarea(TipoUnaVez, d8), F(2011, 3, 1, 9), 0, 0},
        {"once, past, snooze pending", Con_Snooze(Tarea(TipoUnaVez, d8), F(2011, 3, 1, 9, 5)), F(2011, 3, 1, 9), 0,
         F(2011, 3, 1, 9, 5)},
        {"once, past, snooze passed", Con_Snooze(Tarea(TipoUnaVez, d8), F(2011, 3, 1, 8, 55)), F(2011, 3, 1, 9), 0, 0},
        {"start-up task", Tarea(TipoAlIniciar, 0), F(2011, 3, 1, 9), 0, -1},
        {"start-up task, snooze pending", Con_Snooze(Tarea(TipoAlIniciar, 0), F(2011, 3, 1, 9, 5)), F(2011, 3, 1, 9), 0,
         F(2011, 3, 1, 9, 5)},
        {"start-up task, snooze passed", Con_Snooze(Tarea(TipoAlIniciar, 0), F(2011, 3, 1, 8)), F(2011, 3, 1, 9), 0,
         -1},
        {"daily, snooze later than the regular run waits", Con_Snooze(Tarea(TipoDiaria, d8), F(2011, 3, 1, 8, 5)),
         F(2011, 3, 1, 7, 55), 0, F(2011, 3, 1, 8)},
        {"daily, that snooze after the regular run fired",
         Con_Ultima(Con_Snooze(Tarea(TipoDiaria, d8), F(2011, 3, 1, 8, 5)), F(2011, 3, 1, 8)), F(2011, 3, 1, 8, 0, 1),
         0, F(2011, 3, 1, 8, 5)},
        // An occurrence at or before the last firing has fired already.
        {"daily fired, clock set back an hour", Con_Ultima(Tarea(TipoDiaria, d8), F(2011, 3, 1, 8)),
         F(2011, 3, 1, 7, 0, 30), 90, F(2011, 3, 2, 8)},
        {"once fired, resume with grace 600", Con_Ultima(Tarea(TipoUnaVez, F(2011, 3, 1, 8)), F(2011, 3, 1, 8)),
         F(2011, 3, 1, 8, 5), 600, 0},
        {"daily not yet fired today, resume with grace 600", Con_Ultima(Tarea(TipoDiaria, d8), F(2011, 2, 28, 8)),
         F(2011, 3, 1, 8, 0, 5), 600, F(2011, 3, 1, 8)},
        {"list, the slot after the last firing still fires",
         Con_Ultima(Lista(F(2011, 1, 1, 12), QStringLiteral("08:00 AM,08:05 AM")), F(2011, 3, 1, 8)),
         F(2011, 3, 1, 8, 5, 3), 600, F(2011, 3, 1, 8, 5)},
        {"clock set back by a day re-lives that day", Con_Ultima(Tarea(TipoDiaria, d8), F(2011, 3, 1, 8)),
         F(2011, 2, 28, 7), 90, F(2011, 2, 28, 8)},
        {"fired, clock set back, snooze still wins",
         Con_Ultima(Con_Snooze(Tarea(TipoDiaria, d8), F(2011, 3, 1, 7, 40)), F(2011, 3, 1, 8)), F(2011, 3, 1, 7, 30),
         90, F(2011, 3, 1, 7, 40)},
    };
    // Both sides go through Texto, so a failure shows two dates instead of two serial numbers.
    for (const Caso& c : casos)
        EXPECT_EQ(Texto(Calcular(c.tarea, c.ahora, c.gracia)), Texto(c.esperado)) << c.nombre;
}

// A task file can hold a start before 30 December 1899, where the day counts back and the time of
// day still runs forward (-500.25 is 17 August 1898 06:00). Such a task repeats like any other.
TEST(NextRunTime, StartsBefore1899) {
    // 19:00 is past both 06:00 and 18:00, so a daily task seen then moves to the next day.
    const double ahora19 = F(2024, 5, 15, 19);
    // Every case below that uses -500.25 relies on this encoding. If F built that date
    // differently, those cases would test another moment, so the test stops here.
    ASSERT_EQ(F(1898, 8, 17, 6), -500.25);
    // The -0.75 case holds day zero with a minus sign. Its result at 18:00 shows that the fraction
    // is read as 0.75 of a day forward, not backward.
    const Caso casos[] = {
        {"daily 06:00, after 18:00", Tarea(TipoDiaria, -500.25), ahora19, 0, F(2024, 5, 16, 6)},
        {"daily 06:00, before 06:00", Tarea(TipoDiaria, -500.25), F(2024, 5, 15, 5), 0, F(2024, 5, 15, 6)},
        {"daily 18:30, at noon", Tarea(TipoDiaria, F(1899, 12, 25, 18, 30)), F(2024, 5, 15, 12), 0,
         F(2024, 5, 15, 18, 30)},
        {"daily on day zero written below zero", Tarea(TipoDiaria, -0.75), F(2024, 5, 15, 12), 0, F(2024, 5, 15, 18)},
        {"daily that ended before 1899", Tarea(TipoDiaria, -500.25, F(1899, 1, 1)), ahora19, 0, 0},
        {"weekly on Mondays", Semanal(-500.25, "1"), ahora19, 0, F(2024, 5, 20, 6)},
        {"monthly on the 15th at 18:30", Mensual(F(1850, 1, 1, 18, 30), MesesTodos, ",15,"), ahora19, 0,
         F(2024, 6, 15, 18, 30)},
        {"range 08-17 every 4 h", Rango(F(1899, 12, 25, 12), "08:00", "17:00", 4), F(2024, 5, 15, 12, 30), 0,
         F(2024, 5, 15, 16)},
        {"range 22-02 gives 22:00 only", Rango(F(1899, 12, 25, 12), "22:00", "02:00", 4), F(2024, 5, 15, 22, 30), 0,
         F(2024, 5, 16, 22)},
        {"list", Lista(F(1899, 12, 25, 12), QStringLiteral("08:00 AM,12:30 PM")), F(2024, 5, 15, 9), 0,
         F(2024, 5, 15, 12, 30)},
        {"yearly", Tarea(TipoAnual, F(1850, 6, 10, 9)), F(2024, 7, 1), 0, F(2025, 6, 10, 9)},
        {"once", Tarea(TipoUnaVez, -500.25), ahora19, 0, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Texto(Calcular(c.tarea, c.ahora, c.gracia)), Texto(c.esperado)) << c.nombre;
}

// A time list keeps at most its first 26 entries; any entry beyond them is ignored. Seen at 02:00,
// an 11:00 PM entry in 26th place gives 23:00 today. Pushed to 27th place it is ignored, and
// tomorrow's 01:00 wins.
TEST(NextRunTime, HourlyListHoldsAtMost26Times) {
    // Holds 25 entries; each case appends the rest.
    QStringList veintiseis;
    for (int i = 0; i < 25; ++i)
        veintiseis << QStringLiteral("01:00 AM");
    const QString tarde = QStringLiteral("11:00 PM");
    const double fecha = F(2011, 1, 1, 12);
    // 02:00 is after every 01:00 AM entry, so those point to tomorrow and only a later entry can
    // win today.
    const double ahora = F(2011, 3, 1, 2);
    // Steps 0 and INT_MAX leave only the range start, so at 09:00 the next run is 08:00 tomorrow.
    // A step of -1 still gives 10:00 at 09:30, as a one-hour step would. A start that does not
    // convert gives no run at all, even with step 0.
    const Caso casos[] = {
        {"26th entry counts", Lista(fecha, (veintiseis + QStringList{tarde}).join(u',')), ahora, 0, F(2011, 3, 1, 23)},
        {"27th entry is left out", Lista(fecha, (veintiseis + QStringList{veintiseis[0], tarde}).join(u',')), ahora, 0,
         F(2011, 3, 2, 1)},
        {"step 0", Rango(fecha, "08:00", "17:00", 0), F(2011, 3, 1, 9), 0, F(2011, 3, 2, 8)},
        {"negative step", Rango(fecha, "08:00", "17:00", -1), F(2011, 3, 1, 9, 30), 0, F(2011, 3, 1, 10)},
        {"huge step", Rango(fecha, "08:00", "17:00", INT_MAX), F(2011, 3, 1, 9), 0, F(2011, 3, 2, 8)},
        {"start that does not convert", Rango(fecha, "xx:00", "17:00", 1), F(2011, 3, 1, 9), 0, 0},
        {"start that does not convert, step 0", Rango(fecha, "", "17:00", 0), F(2011, 3, 1, 9), 0, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Texto(Calcular(c.tarea, c.ahora, c.gracia)), Texto(c.esperado)) << c.nombre;
}

// Task files can hold any number where a date belongs. None of them may crash the pass, loop,
// or put something that is no date into tdNextRunTime.
TEST(NextRunTime, NumbersThatAreNoDate) {
    // 09:00 on 1 March is after the 08:00 start of the range and list tasks and before the once
    // task's run on 2 March.
    const double ahora = F(2011, 3, 1, 9);
    const double d8 = F(2011, 1, 1, 8);
    // One task of every type, plus a range whose step is INT_MIN, so the bad dates are also met
    // together with the most negative step.
    const TTipoTarea tareas[] = {
        Tarea(TipoUnaVez, F(2011, 3, 2, 8)),
        Tarea(TipoDiaria, d8),
        Semanal(d8, "135"),
        Mensual(d8, MesesTodos, ",15,32,"),
        Tarea(TipoAlIniciar, 0),
        Rango(d8, "08:00", "17:00", 2),
        Lista(d8, QStringLiteral("08:00 AM,01:00 PM")),
        Tarea(TipoAnual, d8),
        Rango(d8, "08:00", "17:00", INT_MIN),
    };
    const double inf = std::numeric_limits<double>::infinity();
    // NaN, both infinities, values beyond any date, and ten million either way.
    const double malos[] = {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e300, -1e300, 1e7, -1e7};
    // A result passes when it is 0 (no run), -1 (start-up task) or not earlier than now.
    auto sensato = [&](double rdValor) { return rdValor == 0 || rdValor == -1 || rdValor >= ahora; };

    for (const TTipoTarea& tarea : tareas) {
        // Baseline with every field sound. It must itself be valid and sensible, or the
        // comparisons below would measure against a broken value, hence ASSERT.
        const double normal = Calcular(tarea, ahora, 0);
        ASSERT_TRUE(FechaOle::EsValida(normal) && sensato(normal)) << tarea.tiTareaTipo << Texto(normal).toStdString();
        for (double malo : malos) {
            const std::string donde = std::to_string(tarea.tiTareaTipo) + " / " + std::to_string(malo);
            TTipoTarea t = tarea;
            t.tdFechaInicio = malo;
            // A start date that is no date leaves the task with no run: 0, or -1 for a start-up
            // task.
            EXPECT_EQ(Calcular(t, ahora, 0), tarea.tiTareaTipo == TipoAlIniciar ? -1 : 0) << "start " << donde;

            t = tarea;
            t.tdSnoozeRun = malo;
            // A bad snooze time is ignored: the result equals the untouched task's.
            EXPECT_EQ(Calcular(t, ahora, 0), normal) << "snooze " << donde;

            t = tarea;
            t.tdLastRunTime = malo;
            // A bad last-run time is ignored too; both sides run with grace 90.
            EXPECT_EQ(Calcular(t, ahora, 90), Calcular(tarea, ahora, 90)) << "last run " << donde;

            t = tarea;
            // With the repeat-until flag set, a bad end date may stop the task or leave it
            // running. Only a valid, sensible result is required.
            t.tiSiempreRepetirHasta = 1;
            t.tdFechaFin = malo;
            const double conFin = Calcular(t, ahora, 0);
            EXPECT_TRUE(FechaOle::EsValida(conFin) && sensato(conFin)) << "end " << donde;
        }
    }
}

// The file name that narrows a pass is matched without regard to case: "/T/DATAb.OD" picks
// "/t/dataB.od" only. A name that matches no row changes nothing, and an empty name recomputes
// every row.
TEST(NextRunTime, RecomputesOnlyTheNamedFile) {
    TTablaTareas tabla{Tarea(TipoDiaria, F(2011, 1, 1, 8)), Tarea(TipoDiaria, F(2011, 1, 1, 9)),
                       Tarea(TipoDiaria, F(2011, 1, 1, 10))};
    const char* archivos[] = {"/t/dataa.od", "/t/dataB.od", "/t/datac.od"};
    for (int i = 0; i < 3; ++i) {
        tabla[i].tsFile = QString::fromLatin1(archivos[i]);
        // 12345 marks rows that no pass has touched.
        tabla[i].tdNextRunTime = 12345;
    }
    // 07:00 is before each task's hour, so a recomputed row lands on its own hour today.
    Reloj::Fijar(F(2011, 3, 1, 7));

    Calcular_Next_Run_Time(tabla, QStringLiteral("/T/DATAb.OD"), 0);
    EXPECT_EQ(tabla[0].tdNextRunTime, 12345);
    EXPECT_EQ(Texto(tabla[1].tdNextRunTime), Texto(F(2011, 3, 1, 9)));
    EXPECT_EQ(tabla[2].tdNextRunTime, 12345);

    Calcular_Next_Run_Time(tabla, QStringLiteral("/t/other.od"), 0);
    EXPECT_EQ(tabla[0].tdNextRunTime, 12345);

    Calcular_Next_Run_Time(tabla, QString(), 0);
    EXPECT_EQ(Texto(tabla[0].tdNextRunTime), Texto(F(2011, 3, 1, 8)));
    EXPECT_EQ(Texto(tabla[2].tdNextRunTime), Texto(F(2011, 3, 1, 10)));
}

// A month or day list holds a number exactly where ",NN," stands in the text, whatever else is
// around it: overlapping commas, gaps, numbers of other widths and digits of other scripts.
TEST(NextRunTime, NumberListsReadAsTheTextHoldsThem) {
    const char16_t* listas[] = {u",01,02,03,04,05,06,07,08,09,10,11,12,",
                                u",01,02",
                                u"01,02,",
                                u",1,",
                                u",001,",
                                u",01,,02,",
                                u",32,",
                                u",00,33,99,",
                                u",\u0661\u0662,",
                                u",0\u0661,",
                                u", 1,",
                                u",+1,",
                                u"",
                                u",,",
                                u"x,15,y,31,z",
                                u",12,13,14,"};
    for (const char16_t* lista : listas) {
        const QString texto = QString::fromUtf16(lista);
        const TNumerosLista numeros(texto);
        for (int n = 0; n < 64; ++n)
            EXPECT_EQ(numeros.Contiene(n), texto.contains(QStringLiteral(",%1,").arg(n, 2, 10, QLatin1Char('0'))))
                << texto.toStdString() << " " << n;
        // Numbers just outside 0 to 63 report false for every list.
        EXPECT_FALSE(numeros.Contiene(64));
        EXPECT_FALSE(numeros.Contiene(-1));
    }
}
