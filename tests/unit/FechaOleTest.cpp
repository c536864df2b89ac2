#include "common/FechaOle.h"
#include "EntornoPrueba.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

// The wall-clock reading alone, held in UTC so that no local time zone can move or refuse it.
QDateTime Lectura(double rdValor) {
    return QDateTime(FechaOle::Fecha(rdValor), FechaOle::Tiempo(rdValor), Qt::UTC);
}

struct CasoFecha {
    const char* nombre;
    double valor;
    QDate fecha;
    QTime hora;
    double desde; // what that date and time build: the value itself unless it rounds or is not the usual form
};

void PrintTo(const CasoFecha& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

class OleDateRoundTrip : public ::testing::TestWithParam<CasoFecha> {};

// Below zero the whole part counts back and the fraction still runs forward from midnight.
TEST_P(OleDateRoundTrip, SplitsAndBuildsTheSameWallClockReading) {
    const CasoFecha& c = GetParam();
    EXPECT_EQ(FechaOle::Fecha(c.valor), c.fecha);
    EXPECT_EQ(FechaOle::Tiempo(c.valor), c.hora);
    EXPECT_EQ(FechaOle::Desde(c.fecha, c.hora), c.desde);
    EXPECT_EQ(Lectura(c.desde), QDateTime(c.fecha, c.hora, Qt::UTC));
}

const double CasiMedianoche = 1e-11;

INSTANTIATE_TEST_SUITE_P(
    Cases, OleDateRoundTrip,
    ::testing::Values(CasoFecha{"zero", 0.0, QDate(1899, 12, 30), QTime(0, 0), 0.0},
                      CasoFecha{"noon_2011", 40544.5, QDate(2011, 1, 1), QTime(12, 0), 40544.5},
                      CasoFecha{"nine_2011", 40544.375, QDate(2011, 1, 1), QTime(9, 0), 40544.375},
                      CasoFecha{"a_second_before_the_minute", 40603.0 + 59.0 / 86400.0, QDate(2011, 3, 1),
                                QTime(0, 0, 59), 40603.0 + 59.0 / 86400.0},
                      CasoFecha{"almost_midnight_goes_to_the_next_day", 40545.0 - CasiMedianoche, QDate(2011, 1, 2),
                                QTime(0, 0), 40545.0},
                      CasoFecha{"minus_one", -1.0, QDate(1899, 12, 29), QTime(0, 0), -1.0},
                      CasoFecha{"minus_one_and_a_quarter", -1.25, QDate(1899, 12, 29), QTime(6, 0), -1.25},
                      CasoFecha{"minus_almost_one", -1.0 - (1 - CasiMedianoche), QDate(1899, 12, 30), QTime(0, 0), 0.0},
                      CasoFecha{"minus_half_is_noon_of_day_zero", -0.5, QDate(1899, 12, 30), QTime(12, 0), 0.5},
                      CasoFecha{"almost_minus_one_is_midnight_of_the_31st", -(1 - CasiMedianoche), QDate(1899, 12, 31),
                                QTime(0, 0), 1.0},
                      CasoFecha{"25_dec_1899_0600", -5.25, QDate(1899, 12, 25), QTime(6, 0), -5.25},
                      CasoFecha{"25_dec_1899_almost_midnight", -5.99999999999, QDate(1899, 12, 26), QTime(0, 0), -4.0},
                      CasoFecha{"17_aug_1898_0600", -500.25, QDate(1898, 8, 17), QTime(6, 0), -500.25},
                      CasoFecha{"first_day_at_midnight", -657434.0, QDate(100, 1, 1), QTime(0, 0), -657434.0},
                      CasoFecha{"first_day_last_millisecond", FechaOle::Minimo, QDate(100, 1, 1),
                                QTime(23, 59, 59, 999), -657434.0 - 86399999.0 / 86400000.0},
                      CasoFecha{"last_day_last_millisecond", FechaOle::Maximo, QDate(9999, 12, 31),
                                QTime(23, 59, 59, 999), 2958465.0 + 86399999.0 / 86400000.0}),
    [](const auto& rFila) { return std::string(rFila.param.nombre); });

} // namespace

// Every wall-clock reading of the days around 30 December 1899, to the millisecond: built and split
// again it is the same reading, the scale that grows with time grows, and moving by Sumar lands on
// the same reading as moving the QDateTime.
TEST(OleDate, EveryMinuteAroundDayZeroRoundTrips) {
    const QDateTime desde(QDate(1899, 12, 27), QTime(0, 0), Qt::UTC);
    const qint64 paso = 60 * 1000 + 7; // a minute and an odd millisecond, so every millisecond slot is hit
    double anterior = FechaOle::Desde(desde);
    for (qint64 ms = paso; ms < 6 * 86400000LL; ms += paso) {
        const QDateTime esperado = desde.addMSecs(ms);
        const double valor = FechaOle::Desde(esperado);
        ASSERT_EQ(Lectura(valor), esperado) << valor;
        ASSERT_EQ(FechaOle::Con_Hora(FechaOle::Dia(valor), FechaOle::Hora(valor)), valor) << valor;
        ASSERT_LT(FechaOle::Lineal(anterior), FechaOle::Lineal(valor)) << valor;
        ASSERT_EQ(Lectura(FechaOle::Sumar(anterior, paso / 86400000.0)), esperado) << valor;
        ASSERT_EQ(FechaOle::Fecha(FechaOle::Sumar(valor, -3)), esperado.date().addDays(-3)) << valor;
        anterior = valor;
    }
}

TEST(OleDate, WeekdayIsIso) {
    EXPECT_EQ(FechaOle::DiaSemana(FechaOle::Desde(2011, 3, 7)), 1);          // Monday
    EXPECT_EQ(FechaOle::DiaSemana(FechaOle::Desde(2011, 3, 13, 23, 59)), 7); // Sunday
}

TEST(OleDate, NumbersOutsideTheRangeAreNoDate) {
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

TEST(OleDate, RealMomentOfAWallClockReadingGetsThroughDaylightSavingChanges) {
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
