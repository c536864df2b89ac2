/*
 * Tests the wake timer TDespertador with the program clock set years away from the system time, so
 * the one-second deadlines ring on time only if the timer measures from the program's clock. The
 * checks cover ringing after the given time, cancelling and re-arming, and working without
 * CAP_WAKE_ALARM while saying so once.
 */
#include "platform/Despertador.h"

#include "common/FechaOle.h"
#include "common/Reloj.h"
#include "platform/Avisos.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The program's clock is set far from the system's: the timer must follow the program's.
class WakeAlarm : public ::testing::Test {
protected:
    void SetUp() override { Reloj::Fijar(pdAhora); }
    void TearDown() override { Reloj::Restablecer(); }
    const double pdAhora = FechaOle::Desde(2041, 7, 1, 8, 0, 0);
};

// Arms one second after rdAhora and waits up to ten seconds for Vencido. At least 900 ms must
// pass, a little slack for timer rounding, and the timer must be disarmed after it rings.
void Vence_Un_Segundo_Despues(TDespertador& rDespertador, double rdAhora) {
    QSignalSpy vencido(&rDespertador, &TDespertador::Vencido);
    QElapsedTimer reloj;
    reloj.start();
    ASSERT_TRUE(rDespertador.Programar(rdAhora + FechaOle::UnSegundo));
    EXPECT_TRUE(rDespertador.Armado());
    ASSERT_TRUE(vencido.wait(10000));
    EXPECT_GE(reloj.elapsed(), 900) << "not before its time";
    EXPECT_FALSE(rDespertador.Armado());
}

TEST_F(WakeAlarm, RingsAtTheGivenTime) {
    TDespertador despertador;
    Vence_Un_Segundo_Despues(despertador, pdAhora);
}

TEST_F(WakeAlarm, CancelDisarmsAndArmingAgainReplaces) {
    TDespertador despertador;
    QSignalSpy vencido(&despertador, &TDespertador::Vencido);
    ASSERT_TRUE(despertador.Programar(pdAhora + FechaOle::UnSegundo));
    despertador.Cancelar();
    EXPECT_FALSE(despertador.Armado());
    ASSERT_TRUE(despertador.Programar(pdAhora + FechaOle::UnaHora));
    // Half a second. This third arming replaces the hour-long one, so exactly one Vencido must
    // come.
    ASSERT_TRUE(despertador.Programar(pdAhora + FechaOle::UnSegundo / 2));
    ASSERT_TRUE(vencido.wait(10000));
    // Past the time of the cancelled arming: it must not ring.
    QTest::qWait(1000);
    EXPECT_EQ(vencido.count(), 1) << "only the last arming counts";
}

// Takes CAP_WAKE_ALARM away from this process (a test runs as root in some containers).
void Quitar_Permiso_De_Despertar() {
    // Version 3 capabilities come as two 32-bit words. CAP_WAKE_ALARM is in the second word, hence
    // the bit index minus 32.
    __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct datos[2]{};
    ASSERT_EQ(syscall(SYS_capget, &cabecera, datos), 0);
    const unsigned bit = 1u << (CAP_WAKE_ALARM - 32);
    datos[1].effective &= ~bit;
    datos[1].permitted &= ~bit;
    datos[1].inheritable &= ~bit;
    // With the bit cleared from the permitted set as well, the process cannot raise it again.
    ASSERT_EQ(syscall(SYS_capset, &cabecera, datos), 0);
}

TEST_F(WakeAlarm, WithoutTheWakePermissionItWorksAllTheSameAndSaysSoOnce) {
    Quitar_Permiso_De_Despertar();
    QStringList avisos;
    Fijar_Destino_Avisos([&](const QString& rsLinea) { avisos << rsLinea; });
    TDespertador despertador;
    // A second timer shows the notice is given once, not once per timer.
    TDespertador otro;
    EXPECT_FALSE(despertador.Puede_Despertar());
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith("Waking the computer for reminders is not available")) << qPrintable(avisos[0]);
    Vence_Un_Segundo_Despues(despertador, pdAhora);
    Fijar_Destino_Avisos({});
}

} // namespace
