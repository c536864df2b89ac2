// Waking the computer for the next reminder, with python3-dbusmock's logind announcing the sleep
// on a private system bus.
#include "BusPrivado.h"
#include "ImprimirTexto.h"
#include "common/FechaOle.h"
#include "common/Reloj.h"
#include "organizer/engine/uDespertarEquipo.h"
#include "platform/Energia.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using Organizer::TDespertarEquipo;
using Organizer::TTemporizadorDespertar;

namespace {

// logind's bus name, object path and manager interface. Every call and every emitted signal in
// this file goes to them on the system bus, which the fixture points at a private bus.
const QString Servicio = "org.freedesktop.login1";
const QString Ruta = "/org/freedesktop/login1";
const QString Interfaz = "org.freedesktop.login1.Manager";

// Calls ListInhibitors synchronously and counts the entries in the reply's array. Each entry's
// four strings and two uints are read in full only so that the argument cursor reaches the next
// entry. The tests read 1 as the program's sleep lock being held and 0 as released.
int Inhibidores() {
    const QDBusMessage respuesta =
        QDBusConnection::systemBus().call(QDBusMessage::createMethodCall(Servicio, Ruta, Interfaz, "ListInhibitors"));
    const QDBusArgument arreglo = respuesta.arguments().value(0).value<QDBusArgument>();
    int cuantos = 0;
    arreglo.beginArray();
    while (!arreglo.atEnd()) {
        QString what, who, why, mode;
        uint uid = 0, pid = 0;
        arreglo.beginStructure();
        arreglo >> what >> who >> why >> mode >> uid >> pid;
        arreglo.endStructure();
        ++cuantos;
    }
    arreglo.endArray();
    return cuantos;
}

// Notes what the timer was told, and whether the sleep was still held back at that moment.
struct TRegistroTemporizador {
    QList<double> paProgramado;
    int piCancelado = 0;
    // Starts at -1 so a record that Programar never touched differs from one taken while no lock
    // was held.
    int piInhibidoresAlProgramar = -1;
};

// Records the engine's requests instead of arming anything. Programar reports success and queries
// the bus at that very moment, so the record shows whether the sleep was still held back when the
// timer was set.
class TTemporizadorDePrueba : public TTemporizadorDespertar {
public:
    explicit TTemporizadorDePrueba(TRegistroTemporizador& rRegistro) : pRegistro(rRegistro) {}
    bool Programar(double rdFecha) override {
        pRegistro.paProgramado << rdFecha;
        pRegistro.piInhibidoresAlProgramar = Inhibidores();
        return true;
    }
    void Cancelar() override { ++pRegistro.piCancelado; }

private:
    TRegistroTemporizador& pRegistro;
};

// The fixed "now" that SetUp gives Reloj. Every case's dates are offsets from it, and Hora is 3600
// seconds in date units.
const double Ahora = FechaOle::Desde(2041, 7, 1, 8, 0, 0);
const double Segundo = FechaOle::UnSegundo;
const double Hora = 3600 * FechaOle::UnSegundo;

class WakeComputer : public ::testing::Test {
protected:
    // The clock is fixed before anything reads it. The mock logind gets up to 20 s to claim its
    // name, and only then is TEnergia created, which must report itself available.
    void SetUp() override {
        Reloj::Fijar(Ahora);
        pLogind.start("/usr/bin/python3", {"-m", "dbusmock", "--template", "logind"});
        ASSERT_TRUE(pLogind.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return QDBusConnection::systemBus().interface()->isServiceRegistered(Servicio).value(); }, 20000))
            << "python3-dbusmock's logind did not start: " << pLogind.readAllStandardError().constData();
        pEnergia = Crear_Energia();
        ASSERT_TRUE(pEnergia->Disponible());
    }
    // pDespertar holds a reference to *pEnergia, so it is destroyed first. The mock logind is
    // killed next, and the real clock comes back last.
    void TearDown() override {
        pDespertar.reset();
        pEnergia.reset();
        pLogind.kill();
        pLogind.waitForFinished(5000);
        Reloj::Restablecer();
    }

    // The lambda reads paProximas each time it is called, so the engine sees the list as it is at
    // the moment of the sleep. The engine owns the test timer, while pRegistro lives on as a
    // fixture member.
    void Crear(const QList<double>& raProximas) {
        paProximas = raProximas;
        pDespertar = std::make_unique<TDespertarEquipo>(
            *pEnergia, [this] { return paProximas; }, std::make_unique<TTemporizadorDePrueba>(pRegistro));
    }

    // Announces the sleep (rbAntes) or the wake and waits until the lock shows it was handled.
    static void Anunciar_Sueno(bool rbAntes) {
        // The mock emits PrepareForSleep with signature "b". The wait then expects 0 inhibitors
        // after a sleep, since the lock is released once handled, and 1 after a wake, since it is
        // taken again.
        QDBusMessage emitir = QDBusMessage::createMethodCall(Servicio, Ruta, "org.freedesktop.DBus.Mock", "EmitSignal");
        emitir << Interfaz << QString("PrepareForSleep") << QString("b") << QVariantList{rbAntes};
        ASSERT_EQ(QDBusConnection::systemBus().call(emitir).type(), QDBusMessage::ReplyMessage);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Inhibidores() == (rbAntes ? 0 : 1); }, 10000));
    }

    // Declared first, so it is built before the mock process and the bus users, and destroyed
    // after them.
    TBusPrivado pBusSistema{"DBUS_SYSTEM_BUS_ADDRESS"};
    QProcess pLogind;
    std::unique_ptr<TEnergia> pEnergia;
    std::unique_ptr<TDespertarEquipo> pDespertar;
    QList<double> paProximas;
    TRegistroTemporizador pRegistro;
};

struct TCaso {
    const char* nombre;
    QList<double> paProximas;
    double pdEsperada; // 0: no timer
};
// Lets gtest print a case by its name.
void PrintTo(const TCaso& rCaso, std::ostream* fSalida) {
    *fSalida << rCaso.nombre;
}

class WakeOnSleep : public WakeComputer, public ::testing::WithParamInterface<TCaso> {};

// On the sleep, either nothing is armed or exactly one date is armed while the lock is still held,
// and there is no Reanudado yet. On the wake, Reanudado fires once, and Cancelar runs once only if
// something was armed.
TEST_P(WakeOnSleep, ArmsForTheNextOneStillAhead) {
    Crear(GetParam().paProximas);
    QSignalSpy reanudado(pDespertar.get(), &TDespertarEquipo::Reanudado);
    Anunciar_Sueno(true);
    if (GetParam().pdEsperada == 0) {
        EXPECT_TRUE(pRegistro.paProgramado.isEmpty());
        EXPECT_FALSE(pDespertar->Armado());
    } else {
        ASSERT_EQ(pRegistro.paProgramado.size(), 1);
        EXPECT_DOUBLE_EQ(pRegistro.paProgramado[0], GetParam().pdEsperada);
        EXPECT_EQ(pRegistro.piInhibidoresAlProgramar, 1) << "armed before the system may sleep";
        EXPECT_TRUE(pDespertar->Armado());
    }
    EXPECT_EQ(reanudado.size(), 0);

    Anunciar_Sueno(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reanudado.size() == 1; }, 10000)) << "the owner reloads";
    EXPECT_EQ(pRegistro.piCancelado, GetParam().pdEsperada == 0 ? 0 : 1);
    EXPECT_FALSE(pDespertar->Armado());
}

// For example, in the first case 0 and -1 are skipped, the 48-hour date is later, and the repeated
// +30 s date still arms once at Ahora + 30 s. A date equal to Ahora does not count as ahead, so
// "OnlyPastOnes" arms nothing.
INSTANTIATE_TEST_SUITE_P(Cases, WakeOnSleep,
                         ::testing::Values(TCaso{"TheEarliestInThirtySeconds",
                                                 {Ahora + 48 * Hora, Ahora + 30 * Segundo, 0, -1, Ahora + 30 * Segundo},
                                                 Ahora + 30 * Segundo},
                                           TCaso{"NoneWillRunAgain", {0, -1, 0, 30000}, 0}, TCaso{"EmptyTable", {}, 0},
                                           TCaso{"APastOneDoesNotHideTheNext",
                                                 {Ahora + 2 * Hora, Ahora - Hora, Ahora + Hora, Ahora},
                                                 Ahora + Hora},
                                           TCaso{"OnlyPastOnes", {Ahora - Hora, Ahora}, 0}),
                         [](const ::testing::TestParamInfo<TCaso>& rInfo) { return std::string(rInfo.param.nombre); });

// "WakeUpComputer" = "0": a sleep arms nothing, and a wake leaves a timer armed earlier alone, yet
// the owner still reloads.
TEST_F(WakeComputer, OffArmsNothingAndCancelsNothing) {
    // The option is switched off between the arming and the wake, so the earlier timer is left
    // uncancelled (0 calls) even though Reanudado still reaches 2.
    Crear({Ahora + Hora});
    pDespertar->Fijar_Wake_Up_Computer(false);
    QSignalSpy reanudado(pDespertar.get(), &TDespertarEquipo::Reanudado);
    Anunciar_Sueno(true);
    EXPECT_TRUE(pRegistro.paProgramado.isEmpty());
    Anunciar_Sueno(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reanudado.size() == 1; }, 10000));

    pDespertar->Fijar_Wake_Up_Computer(true);
    Anunciar_Sueno(true);
    ASSERT_EQ(pRegistro.paProgramado.size(), 1);
    pDespertar->Fijar_Wake_Up_Computer(false);
    Anunciar_Sueno(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reanudado.size() == 2; }, 10000));
    EXPECT_EQ(pRegistro.piCancelado, 0);
}

// The program's own timer: armed on the sleep, disarmed on the wake.
TEST_F(WakeComputer, WithTheSystemTimer) {
    // Without a timer argument the engine uses its own. Its disarming after the wake is awaited
    // rather than checked at once.
    paProximas = {Ahora + Hora};
    pDespertar = std::make_unique<TDespertarEquipo>(*pEnergia, [this] { return paProximas; });
    Anunciar_Sueno(true);
    EXPECT_TRUE(pDespertar->Armado());
    Anunciar_Sueno(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pDespertar->Armado(); }, 10000));
}

} // namespace
