/*
 * Tests TEnergia, the sleep notifier, against python3-dbusmock's logind template on a private
 * system bus. SetUp starts the mock and waits until its service name is registered. Two helpers
 * drive the tests: Inhibidores lists logind's inhibitor locks, and Anunciar_Sueno makes the mock
 * emit PrepareForSleep. The main test follows the lock through one sleep and resume. The others
 * check that without logind the notifier is unavailable and says so once.
 */
#include "platform/Energia.h"

#include "ApoyoPlataforma.h"
#include "ProcesoPropio.h"
#include "platform/Avisos.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Servicio = "org.freedesktop.login1";
const QString Ruta = "/org/freedesktop/login1";
const QString Interfaz = "org.freedesktop.login1.Manager";

struct TInhibidor {
    QString what, who, why, mode;
};

// python3-dbusmock's logind on a private system bus.
class Power : public ::testing::Test {
protected:
    void SetUp() override {
        const QString python = "/usr/bin/python3";
        ASSERT_TRUE(QFile::exists(python));
        pLogind.start(python, {"-m", "dbusmock", "--template", "logind"});
        ASSERT_TRUE(pLogind.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return QDBusConnection::systemBus().interface()->isServiceRegistered(Servicio).value(); }, 20000))
            << "python3-dbusmock's logind did not start: " << pLogind.readAllStandardError().constData();
    }
    void TearDown() override {
        pLogind.kill();
        pLogind.waitForFinished(5000);
    }

    // Unpacks ListInhibitors' array of (what, who, why, mode, uid, pid) structures. uid and pid
    // are read only to move past them.
    static QList<TInhibidor> Inhibidores() {
        const QDBusMessage respuesta = QDBusConnection::systemBus().call(
            QDBusMessage::createMethodCall(Servicio, Ruta, Interfaz, "ListInhibitors"));
        QList<TInhibidor> lista;
        const QDBusArgument arreglo = respuesta.arguments().value(0).value<QDBusArgument>();
        arreglo.beginArray();
        while (!arreglo.atEnd()) {
            TInhibidor inhibidor;
            uint uid = 0, pid = 0;
            arreglo.beginStructure();
            arreglo >> inhibidor.what >> inhibidor.who >> inhibidor.why >> inhibidor.mode >> uid >> pid;
            arreglo.endStructure();
            lista << inhibidor;
        }
        arreglo.endArray();
        return lista;
    }

    static void Anunciar_Sueno(bool rbAntes) {
        QDBusMessage emitir = QDBusMessage::createMethodCall(Servicio, Ruta, "org.freedesktop.DBus.Mock", "EmitSignal");
        // EmitSignal takes the interface, the signal name, the D-Bus signature and the arguments.
        // "b" is one boolean: true before sleeping, false after resuming.
        emitir << Interfaz << QString("PrepareForSleep") << QString("b") << QVariantList{rbAntes};
        ASSERT_EQ(QDBusConnection::systemBus().call(emitir).type(), QDBusMessage::ReplyMessage);
    }

    TBusPrivado pBusSistema{"DBUS_SYSTEM_BUS_ADDRESS"};
    QProcess pLogind;
};

TEST_F(Power, TellsBeforeSleepWithTheLockHeldAndReleasesItAfterwards) {
    auto energia = Crear_Energia();
    // Right after creation, one delay lock on sleep must be held under the program's name.
    ASSERT_TRUE(energia->Disponible());
    QList<TInhibidor> inhibidores = Inhibidores();
    ASSERT_EQ(inhibidores.size(), 1);
    EXPECT_EQ(inhibidores[0].what, "sleep");
    EXPECT_EQ(inhibidores[0].mode, "delay");
    EXPECT_EQ(inhibidores[0].who, "Nerla Organizer");

    // Stays -1 until the before-sleep signal runs. The handler records how many locks exist at
    // that moment.
    int bloqueosDuranteElAviso = -1;
    QObject::connect(energia.get(), &TEnergia::Antes_De_Suspender,
                     [&] { bloqueosDuranteElAviso = static_cast<int>(Inhibidores().size()); });
    int reanudaciones = 0;
    QObject::connect(energia.get(), &TEnergia::Despues_De_Reanudar, [&] { ++reanudaciones; });

    Anunciar_Sueno(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloqueosDuranteElAviso >= 0; }, 10000));
    // The lock still being there inside the handler shows the signal comes before the lock is
    // released.
    EXPECT_EQ(bloqueosDuranteElAviso, 1) << "the timer is armed before the system may sleep";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Inhibidores().isEmpty(); }, 10000)) << "the lock is let go";
    EXPECT_EQ(reanudaciones, 0);

    Anunciar_Sueno(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reanudaciones == 1; }, 10000));
    // Resuming takes a fresh delay lock.
    EXPECT_EQ(Inhibidores().size(), 1) << "taken again for the next sleep";
}

// No logind on the bus, or no system bus at all: the program runs without sleep notices.
void Sin_Logind_Se_Avisa_Una_Vez() {
    QStringList avisos;
    Fijar_Destino_Avisos([&](const QString& rsLinea) { avisos << rsLinea; });
    // Two creations but one notice: the warning is given once per process.
    EXPECT_FALSE(Crear_Energia()->Disponible());
    EXPECT_FALSE(Crear_Energia()->Disponible());
    EXPECT_EQ(avisos.size(), 1);
    Fijar_Destino_Avisos({});
}

TEST(PowerWithoutLogind, ABusWithoutLogind) {
    TBusPrivado bus("DBUS_SYSTEM_BUS_ADDRESS");
    Sin_Logind_Se_Avisa_Una_Vez();
}

TEST(PowerWithoutLogind, NoSystemBus) {
    // Once connected, a process stays on its bus.
    if (En_Proceso_Propio())
        return;
    // An address whose socket path does not exist, so connecting to the system bus fails.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/nerla-system-bus");
    Sin_Logind_Se_Avisa_Una_Vez();
}

} // namespace
