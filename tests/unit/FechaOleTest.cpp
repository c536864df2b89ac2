#include "FechaOle.h"
#include "EntornoPrueba.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

TEST(FechaOle, SplitsAndBuildsWallClockValues) {
    struct Caso {
        double valor;
        QDate fecha;
        QTime hora;
    };
    const Caso casos[] = {
        {0.0, QDate(1899, 12, 30), QTime(0, 0)},
        {40544.375, QDate(2011, 1, 1), QTime(9, 0)},
        {40544.5, QDate(2011, 1, 1), QTime(12, 0)},
        {40603.0 + 59.0 / 86400.0, QDate(2011, 3, 1), QTime(0, 0, 59)},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(FechaOle::Fecha(c.valor), c.fecha) << c.valor;
        EXPECT_EQ(FechaOle::Tiempo(c.valor), c.hora) << c.valor;
        EXPECT_DOUBLE_EQ(FechaOle::Desde(c.fecha, c.hora), c.valor);
    }
}

TEST(FechaOle, RoundsToTheMillisecondWithoutLeavingTheDay) {
    // A value a hair below midnight rounds up into the next day, never to 24:00.
    const double casiMedianoche = 40545.0 - 1e-10;
    EXPECT_EQ(FechaOle::Fecha(casiMedianoche), QDate(2011, 1, 2));
    EXPECT_EQ(FechaOle::Tiempo(casiMedianoche), QTime(0, 0));
}

TEST(FechaOle, WeekdayIsIso) {
    EXPECT_EQ(FechaOle::DiaSemana(FechaOle::Desde(2011, 3, 7)), 1);          // Monday
    EXPECT_EQ(FechaOle::DiaSemana(FechaOle::Desde(2011, 3, 13, 23, 59)), 7); // Sunday
}

TEST(FechaOle, NumbersOutsideTheRangeAreNoDate) {
    for (double malo : {std::nan(""), 1e300, -1e300, FechaOle::Maximo + 1, FechaOle::Minimo - 1}) {
        EXPECT_FALSE(FechaOle::EsValida(malo)) << malo;
        EXPECT_FALSE(FechaOle::Fecha(malo).isValid()) << malo;
        EXPECT_FALSE(FechaOle::Tiempo(malo).isValid()) << malo;
        EXPECT_EQ(FechaOle::DiaSemana(malo), 0) << malo;
    }
    EXPECT_EQ(FechaOle::Fecha(FechaOle::Minimo), QDate(100, 1, 1));
    EXPECT_EQ(FechaOle::Fecha(FechaOle::Maximo - 0.5), QDate(9999, 12, 31));
    EXPECT_EQ(FechaOle::Desde(2023, 2, 29), 0);
}

TEST(FechaOle, RealMomentOfAWallClockReadingGetsThroughDaylightSavingChanges) {
    // Central European rules written out, so no time-zone database is needed.
    ZonaHorariaDePrueba zona("CET-1CEST,M3.5.0,M10.5.0/3");
    const auto utc = [](int d, int h, int m) {
        return QDateTime(QDate(2011, 3, d), QTime(h, m), Qt::UTC).toMSecsSinceEpoch();
    };
    EXPECT_EQ(FechaOle::Ms_Desde_Epoca(FechaOle::Desde(2011, 3, 26, 2, 30)), utc(26, 1, 30));
    // 02:30 on the spring-forward night does not exist: it is due once the clock reads 03:00.
    EXPECT_EQ(FechaOle::Ms_Desde_Epoca(FechaOle::Desde(2011, 3, 27, 2, 30)), utc(27, 1, 0));
    EXPECT_EQ(FechaOle::Ms_Desde_Epoca(FechaOle::Desde(2011, 3, 27, 3, 0)), utc(27, 1, 0));
    EXPECT_EQ(FechaOle::Ms_Desde_Epoca(FechaOle::Desde(2011, 3, 28, 2, 30)), utc(28, 0, 30));
}
