/*
 * Pins Reloj either to a UTC instant with Fijar_Utc or to a local reading with Fijar. It then
 * checks that Ahora and AhoraUtcMs agree on both sides of the 2024 Europe/Madrid changes; the
 * fixture sets that zone for every test.
 */
#include "common/Reloj.h"
#include "EntornoPrueba.h"
#include "common/FechaOle.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

class Clock : public ::testing::Test {
protected:
    // Each test pins the clock; restoring it here keeps a pinned time from reaching other tests.
    void TearDown() override { Reloj::Restablecer(); }
    ZonaHorariaDePrueba pZona{"Europe/Madrid"};
};

qint64 Utc(int riMes, int riDia, int riHora, int riMinuto) {
    return QDateTime(QDate(2024, riMes, riDia), QTime(riHora, riMinuto), Qt::UTC).toMSecsSinceEpoch();
}

TEST_F(Clock, AMomentGivesTheLocalReadingOfTheZoneOnBothSidesOfEachChange) {
    struct {
        qint64 utc;
        double local;
    } casos[] = {
        {Utc(3, 31, 0, 59), FechaOle::Desde(2024, 3, 31, 1, 59)},   // CET
        {Utc(3, 31, 1, 0), FechaOle::Desde(2024, 3, 31, 3, 0)},     // CEST: 02:00-03:00 never shows
        {Utc(10, 27, 0, 30), FechaOle::Desde(2024, 10, 27, 2, 30)}, // CEST
        {Utc(10, 27, 1, 30), FechaOle::Desde(2024, 10, 27, 2, 30)}, // CET: the same reading an hour later
    };
    for (const auto& caso : casos) {
        Reloj::Fijar_Utc(caso.utc);
        EXPECT_EQ(Reloj::Ahora(), caso.local);
        EXPECT_EQ(Reloj::AhoraUtcMs(), caso.utc);
    }
}

TEST_F(Clock, ALocalReadingGivesItsMoment) {
    Reloj::Fijar(FechaOle::Desde(2024, 7, 1, 12, 0));
    // July is summer time, two hours ahead of UTC.
    EXPECT_EQ(Reloj::AhoraUtcMs(), Utc(7, 1, 10, 0));
    // A reading inside the skipped hour stands for the end of the gap.
    Reloj::Fijar(FechaOle::Desde(2024, 3, 31, 2, 30));
    EXPECT_EQ(Reloj::AhoraUtcMs(), Utc(3, 31, 1, 0));
}

} // namespace
