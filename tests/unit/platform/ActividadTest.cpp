#include "platform/Actividad.h"

#include "ApoyoPlataforma.h"

#include <QDBusConnection>
#include <QTest>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// A screen saver service on the test's own bus that counts the activity requests.
class TSalvapantallasFalso : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    std::atomic<int> piPedidos{0};
public Q_SLOTS:
    void SimulateUserActivity() { ++piPedidos; }
};

TEST(Activity, AsksTheScreenSaverForActivityFromAnyThread) {
    TBusPrivado bus;
    // Without the service the request goes nowhere and nothing fails.
    Mantener_Sistema_Y_Pantalla_Activos();

    TSalvapantallasFalso salvapantallas;
    QDBusConnection sesion = QDBusConnection::sessionBus();
    ASSERT_TRUE(
        sesion.registerObject("/org/freedesktop/ScreenSaver", &salvapantallas, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(sesion.registerService("org.freedesktop.ScreenSaver"));

    // The alert thread asks, not the main thread.
    std::unique_ptr<QThread> hilo(QThread::create([] { Mantener_Sistema_Y_Pantalla_Activos(); }));
    hilo->start();
    ASSERT_TRUE(hilo->wait(10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return salvapantallas.piPedidos == 1; }, 10000));
}

} // namespace

#include "ActividadTest.moc"
