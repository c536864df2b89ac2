/*
 * Checks the date and time text helpers. It covers zero padding, putting a time of day on another
 * date, and formatting dates in language 0 or 1 with optional relative day words. It also checks
 * conversions between HH:MM text, 12-hour AM/PM text and dates, with malformed input giving 0 or
 * the "12:00" fallback. A last loop proves that the text for every minute of a day reads back to
 * the exact same date.
 */
#include "common/TextoFecha.h"
#include "ImprimirTexto.h"
#include "TareasDePrueba.h"
#include "common/NombresFecha.h"
#include "common/Reloj.h"

#include <gtest/gtest.h>

#include <limits>

using TareasDePrueba::F;

// The width is a minimum, not a limit: 2011 at width 2 keeps all four digits, and width 0 adds no
// zeros.
TEST(DateText, IntToStrConCeros) {
    EXPECT_EQ(Int_To_Str_Con_Ceros(5, 2), "05");
    EXPECT_EQ(Int_To_Str_Con_Ceros(0, 2), "00");
    EXPECT_EQ(Int_To_Str_Con_Ceros(12, 2), "12");
    EXPECT_EQ(Int_To_Str_Con_Ceros(2011, 2), "2011");
    EXPECT_EQ(Int_To_Str_Con_Ceros(7, 0), "7");
}

// Only the date is taken from the first argument, and only the whole seconds of the time from the
// second: 08:05:09.7 becomes 08:05:09 on 1 March 2011. A NaN date or a time of 1e300 gives 0.
TEST(DateText, ObtenerFechaHoraTakesWholeSecondsOfTheTime) {
    const double hora = F(1999, 7, 7, 8, 5, 9) + 0.7 * FechaOle::UnSegundo;
    EXPECT_EQ(Obtener_Fecha_Hora(F(2011, 3, 1, 23, 59, 59), hora), F(2011, 3, 1, 8, 5, 9));
    EXPECT_EQ(Obtener_Fecha_Hora(F(1899, 12, 25, 23, 59, 59), hora), F(1899, 12, 25, 8, 5, 9));
    EXPECT_EQ(Obtener_Fecha_Hora(std::numeric_limits<double>::quiet_NaN(), hora), 0);
    EXPECT_EQ(Obtener_Fecha_Hora(F(2011, 3, 1), 1e300), 0);
}

TEST(DateText, FechaHoraACadena) {
    // Fixes the current time so the relative words are judged against 5 Jan 2011 10:00. In the
    // cases below, the 4th gives "Yesterday", the 6th gives "Tomorrow", and the 7th and the 3rd
    // fall back to the full date.
    Reloj::Fijar(F(2011, 1, 5, 10, 0));
    struct Caso {
        double fecha;
        const char* separador;
        bool incluirFecha, incluirHora, segundos, dosDigitos, relativa;
        int lenguaje;
        const char* esperado;
    };
    // Worked cases: with both include flags false, the full date and time still appear. An empty
    // separator in language 1 still gives one space. Midnight hours print as "0:15 AM". Language 2
    // gives the day/month/year form and no relative word. A NaN date gives empty text.
    const Caso casos[] = {
        {F(2011, 1, 5, 8, 5), " at ", true, true, true, false, true, 0, "Today at 8:05:00 AM"},
        {F(2011, 1, 5, 23, 59, 59), " at ", true, true, true, false, true, 0, "Today at 11:59:59 PM"},
        {F(2011, 1, 4, 12, 30), " at ", true, true, true, false, true, 0, "Yesterday at 12:30:00 PM"},
        {F(2011, 1, 6, 0, 15), " at ", true, true, true, false, true, 0, "Tomorrow at 0:15:00 AM"},
        {F(2011, 1, 5, 8, 5), " a las ", true, true, true, false, true, 1, "Hoy a las 8:05:00 AM"},
        {F(2011, 1, 4, 8, 5), " a las ", true, true, true, false, true, 1, "Ayer a las 8:05:00 AM"},
        {F(2011, 1, 6, 8, 5), " a las ", true, true, true, false, true, 1, "Mañana a las 8:05:00 AM"},
        {F(2011, 1, 7, 23, 30), " at ", true, true, true, false, true, 0, "Jan 7, 2011 at 11:30:00 PM"},
        {F(2011, 1, 3, 0, 15), " a las ", true, true, true, false, true, 1, "3/Ene/2011 a las 0:15:00 AM"},
        {F(2011, 1, 5, 8, 5), " at ", true, true, true, false, false, 0, "Jan 5, 2011 at 8:05:00 AM"},
        {F(2011, 1, 5, 8, 5), " ", true, true, false, true, false, 0, "Jan 5, 2011 08:05 AM"},
        {F(2011, 1, 5, 8, 5), "", true, true, false, false, false, 1, "5/Ene/2011 8:05 AM"},
        {F(2011, 1, 5, 8, 5), " at ", true, false, true, false, true, 0, "Today"},
        {F(2011, 1, 5, 8, 5), " at ", false, true, false, false, true, 0, "8:05 AM"},
        {F(2011, 1, 5, 8, 5), " at ", false, false, false, false, false, 0, "Jan 5, 2011 at 8:05 AM"},
        {F(2011, 1, 5, 8, 5), " - ", true, true, false, false, true, 2, "5/Ene/2011 - 8:05 AM"},
        {F(2011, 8, 31, 12, 0), " ", true, false, false, false, false, 1, "31/Ago/2011"},
        {std::numeric_limits<double>::quiet_NaN(), " at ", true, true, true, false, true, 0, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Convertir_FechaHora_a_Cadena(c.fecha, QString::fromUtf8(c.separador), c.incluirFecha, c.incluirHora,
                                               c.segundos, c.dosDigitos, c.relativa, c.lenguaje),
                  QString::fromUtf8(c.esperado))
            << c.esperado;

    // Every month abbreviation, in both languages, is checked on day 9. With the time left out, no
    // separator is needed, so an empty QString is passed.
    const char* ingles[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* espaniol[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
    for (int mes = 1; mes <= 12; ++mes) {
        const double fecha = F(2010, mes, 9, 9);
        EXPECT_EQ(Convertir_FechaHora_a_Cadena(fecha, {}, true, false, false, false, false, 0),
                  QString::fromLatin1(ingles[mes - 1]) + QStringLiteral(" 9, 2010"));
        EXPECT_EQ(Convertir_FechaHora_a_Cadena(fecha, {}, true, false, false, false, false, 1),
                  QStringLiteral("9/") + QString::fromLatin1(espaniol[mes - 1]) + QStringLiteral("/2010"));
    }
    EXPECT_EQ(NombresFecha::Nombre_Mes(9, 1), "Septiembre");
    EXPECT_EQ(NombresFecha::Nombre_Dia_Semana(3, 1), QString::fromUtf8("Miércoles"));
    // A month number past 12 gives an empty QString rather than a name.
    EXPECT_EQ(NombresFecha::Nombre_Mes(13, 0), QString());
}

// Unlike Convertir_FechaHora_a_Cadena, the 12-hour form pads the hour and writes midnight as 12.
// The 40 seconds are dropped, not rounded, so 23:59:40 stays 23:59.
TEST(DateText, FechaAHHMM) {
    struct Caso {
        int hora, minuto;
        const char* veinticuatro;
        const char* doce;
    };
    const Caso casos[] = {
        {0, 5, "00:05", "12:05 AM"},  {1, 0, "01:00", "01:00 AM"},  {11, 59, "11:59", "11:59 AM"},
        {12, 5, "12:05", "12:05 PM"}, {13, 5, "13:05", "01:05 PM"}, {23, 59, "23:59", "11:59 PM"},
    };
    for (const Caso& c : casos) {
        const double fecha = F(2011, 3, 1, c.hora, c.minuto, 40);
        EXPECT_EQ(Convertir_Fecha_a_HHMM(fecha, false), c.veinticuatro);
        EXPECT_EQ(Convertir_Fecha_a_HHMM(fecha, true), c.doce);
    }
}

TEST(DateText, HHMMAFecha) {
    const double dia = F(2011, 3, 1, 17, 45);
    struct Caso {
        const char* texto;
        double esperado;
    };
    // Accepted text has a one- or two-digit hour from 0 to 23 and exactly two minute digits from
    // 00 to 59. Anything else, empty text included, gives 0. A good time replaces the 17:45 of dia
    // and keeps its day.
    const Caso casos[] = {
        {"8:30", F(2011, 3, 1, 8, 30)},
        {"08:30", F(2011, 3, 1, 8, 30)},
        {"00:00", F(2011, 3, 1)},
        {"23:59", F(2011, 3, 1, 23, 59)},
        {"24:00", 0},
        {"08:60", 0},
        {"-1:30", 0},
        {"ab:cd", 0},
        {"8:3", 0},
        {"008:30", 0},
        {"", 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Convertir_HHMM_a_Fecha(dia, QString::fromLatin1(c.texto)), c.esperado) << c.texto;
    // Before 1899 the time of day still counts forward from the day's start.
    EXPECT_EQ(Convertir_HHMM_a_Fecha(F(1899, 12, 25, 17, 45), QStringLiteral("08:30")), F(1899, 12, 25, 8, 30));
    // An infinite day gives 0 even though the text is valid.
    EXPECT_EQ(Convertir_HHMM_a_Fecha(std::numeric_limits<double>::infinity(), QStringLiteral("08:30")), 0);
}

TEST(DateText, HHMMAMPMAHHMM) {
    // 12 AM maps to hour 00 and 12 PM stays 12, and the suffix is matched without case. Text with
    // no AM/PM suffix ("14:30"), and empty text, give "12:00".
    const char* casos[][2] = {
        {"12:05 AM", "00:05"}, {"12:05 PM", "12:05"}, {"01:05 PM", "13:05"}, {"1:05 PM", "13:05"},
        {"11:59 PM", "23:59"}, {"08:00 am", "08:00"}, {"12:00 AM", "00:00"}, {"00:00 AM", "00:00"},
        {"12:00 PM", "12:00"}, {"14:30", "12:00"},    {"", "12:00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Convertir_HHMMAMPM_a_HHMM(QString::fromLatin1(c[0])), c[1]) << c[0];
}

// Damaged times read as they always have: the hour's two characters are read as a number
// (sign and space included) and anything that is not AM counts as PM; the time of a date built
// straight from the text is the time of its 24-hour form.
TEST(DateText, HHMMAMPMOddInput) {
    // Worked cases: "-5:30 PM" reads hour -5 and adds 12, giving "07:30". "99:00 PM" gives 111.
    // "08:3x AM" passes its minutes through unchecked. A one-digit minute, a trailing "X" or a
    // lone "P" falls back to "12:00".
    const char* casos[][2] = {
        {"-5:30 PM", "07:30"}, {" 5:30 PM", "17:30"}, {"99:00 PM", "111:00"}, {"+1:15 PM", "13:15"},
        {"1:05 Pm", "13:05"},  {"08:00 aM", "08:00"}, {"7:5 PM", "12:00"},    {"08:00 AMX", "12:00"},
        {"12:30 pm", "12:30"}, {"12:30 am", "00:30"}, {"ab:cd PM", "12:00"},  {"1:5", "12:00"},
        {"08:3x AM", "08:3x"}, {"-9:00 PM", "03:00"}, {"1:00 P", "12:00"},    {"0:00 AM", "00:00"},
        {"12:00 am", "00:00"},
    };
    const double dia = F(2011, 3, 1, 17, 45);
    for (const auto& c : casos) {
        const QString texto = QString::fromLatin1(c[0]);
        EXPECT_EQ(Convertir_HHMMAMPM_a_HHMM(texto), c[1]) << c[0];
        // The date form is compared with the 24-hour parse of the expected text. This ties
        // Convertir_HHMMAMPM_a_Fecha to the same reading, fallbacks included.
        EXPECT_EQ(Convertir_HHMMAMPM_a_Fecha(dia, texto), Convertir_HHMM_a_Fecha(dia, QString::fromLatin1(c[1])))
            << c[0];
    }
}

// What the editor writes must read back as the same time, in both forms, for every minute.
TEST(DateText, EveryMinuteRoundTrips) {
    const double dia = F(2011, 3, 1);
    // 1440 minutes in a day. The date check below is exact, so the parse must build the same
    // double as dia + minuto / 1440.0. The first ASSERT that fails stops the loop at that minute.
    for (int minuto = 0; minuto < 24 * 60; ++minuto) {
        const double hora = dia + minuto / 1440.0;
        const QString doce = Convertir_Fecha_a_HHMM(hora, true);
        const QString veinticuatro = Convertir_Fecha_a_HHMM(hora, false);
        ASSERT_EQ(Convertir_HHMMAMPM_a_HHMM(doce), veinticuatro) << doce.toStdString();
        ASSERT_EQ(Convertir_HHMM_a_Fecha(dia, veinticuatro), hora) << veinticuatro.toStdString();
    }
}

// Returns the text before the first separator and removes that text and the separator from the
// list. A leading separator gives an empty piece. With no separator found, or an empty one, the
// whole text is returned and the list is emptied.
TEST(DateText, ExtraerCadenaHastaSigno) {
    QString lista = QStringLiteral("08:00 AM,12:30 PM");
    EXPECT_EQ(Extraer_Cadena_Hasta_Signo(lista, QStringLiteral(",")), "08:00 AM");
    EXPECT_EQ(lista, "12:30 PM");
    EXPECT_EQ(Extraer_Cadena_Hasta_Signo(lista, QStringLiteral(",")), "12:30 PM");
    EXPECT_TRUE(lista.isEmpty());

    QString vacio = QStringLiteral(",10");
    EXPECT_EQ(Extraer_Cadena_Hasta_Signo(vacio, QStringLiteral(",")), "");
    EXPECT_EQ(vacio, "10");

    QString sinSigno = QStringLiteral("10 minutes");
    EXPECT_EQ(Extraer_Cadena_Hasta_Signo(sinSigno, QString()), "10 minutes");
    EXPECT_TRUE(sinSigno.isEmpty());
}
