/*
 * Float_To_Str_Sin_Punto writes a date serial with 15 significant digits, never in exponent form,
 * and drops the sixth character if there is one. That character is the point when the whole part
 * has five digits. Str_To_Float_Sin_Punto reads an optional sign and digits, puts the point back
 * after the fifth character, and returns -1 for anything else. Cabe_Sin_Punto is true for values
 * that come back the same; among dates, that is 18 May 1927 to 13 October 2173.
 */
#include "common/NumeroSinPunto.h"
#include "common/FechaOle.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(NumberWithoutPoint, WritesFifteenDigitsWithoutThePoint) {
    struct Caso {
        double valor;
        const char* texto;
    };
    // Rounding example: 99999.99999999999 at 15 significant digits is 100000. Dropping its sixth
    // character leaves "10000", which reads back as 10000.
    const Caso casos[] = {
        {0.0, "0"},
        {40544.0, "40544"}, // midnight: the whole part alone
        {40544.5, "405445"},
        {40544.375, "40544375"},
        {45000.123456789, "45000123456789"},
        {45000.12345678912, "450001234567891"}, // 15 significant digits: the 16th is rounded off
        {99999.99999999999, "10000"},           // rounds up to a six-digit whole part, as the format does
        {-1.0, "-1"},
        {0.5, "0.5"},
        {0.00001, "0.0001"},                       // never an exponent; the 6th character goes, whatever it is
        {12345678901234567.0, "1234578901234600"}, // 12345678901234600 less its 6th character
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Float_To_Str_Sin_Punto(c.valor).toStdString(), c.texto) << c.valor;
}

// Text reads back only as an optional sign followed by digits; anything else gives -1, which is
// also what "-1" itself reads as.
TEST(NumberWithoutPoint, ReadsThePointBackAfterTheFifthCharacter) {
    struct Caso {
        const char* texto;
        double valor;
    };
    const Caso casos[] = {
        {"0", 0.0},
        {"40544", 40544.0},
        {"405445", 40544.5},
        {"40544375", 40544.375},
        {"1234", 1234.0},
        {"-1", -1.0},
        {"abc", -1.0},
        {"", -1.0},
        {"40544x", -1.0},
        {"4054437.5", -1.0},
        {"1e5", -1.0},
        {" 40544", -1.0},
        {"40544,5", -1.0},
        {"-", -1.0},
        {".", -1.0},
        {"+1234", 1234.0},
        {"405440000", 40544.0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Str_To_Float_Sin_Punto(QString::fromLatin1(c.texto)), c.valor) << c.texto;
}

// Five whole digits leave ten fractional digits of the fifteen, a step of 1e-10 day or about 9
// microseconds, so each millisecond survives.
TEST(NumberWithoutPoint, DateTimesSurviveTheRoundTripToTheMillisecond) {
    const double fechas[] = {
        FechaOle::Desde(1927, 5, 18),
        FechaOle::Desde(2011, 1, 1, 9, 0, 1),
        FechaOle::Desde(2024, 2, 29, 23, 59, 59, 999),
        FechaOle::Desde(2173, 10, 13, 12, 30, 0, 1),
    };
    for (double fecha : fechas) {
        const double leida = Str_To_Float_Sin_Punto(Float_To_Str_Sin_Punto(fecha));
        EXPECT_EQ(FechaOle::FechaHoraLocal(leida), FechaOle::FechaHoraLocal(fecha)) << fecha;
    }
}

// 9999.0 fits because its text has no sixth character to lose. A second before 18 May 1927 is 9999
// and a fraction, and its text does not read back the same.
TEST(NumberWithoutPoint, HoldsWhatReadsBackTheSame) {
    struct Caso {
        const char* nombre;
        double valor;
        bool cabe;
    };
    const Caso casos[] = {
        {"no date", 0.0, true},
        {"first day", FechaOle::Desde(1927, 5, 18), true},
        {"a second before it", FechaOle::Desde(1927, 5, 17, 23, 59, 59), false},
        {"a whole day before it", 9999.0, true}, // five characters stay as they are
        {"last second", FechaOle::Desde(2173, 10, 13, 23, 59, 59, 999), true},
        {"the day after", FechaOle::Desde(2173, 10, 14), false},
        {"year 2200", FechaOle::Desde(2200, 1, 1, 8, 0), false},
        {"rounded up to 100000", 99999.99999999999, false},
        {"the unreadable mark", -1.0, false},
        {"not a number", std::nan(""), false},
        {"infinity", HUGE_VAL, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Cabe_Sin_Punto(c.valor), c.cabe) << c.nombre;
        if (c.cabe) {
            EXPECT_EQ(Float_To_Str_Sin_Punto(Str_To_Float_Sin_Punto(Float_To_Str_Sin_Punto(c.valor))),
                      Float_To_Str_Sin_Punto(c.valor))
                << c.nombre;
        }
    }
}
