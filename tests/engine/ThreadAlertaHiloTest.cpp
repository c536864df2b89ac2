// The alert thread running for real: its own pauses, the owner's event loop serving its
// synchronous calls, and the ways it is stopped.
#include "ApoyoThread.h"
#include "CodigosThread.h"

#include "common/FechaOle.h"
#include "common/Reloj.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using Organizer::TThreadAlerta;

namespace {

constexpr double UnMs = 1.0 / 86400000.0;
const double Vencimiento = FechaOle::Desde(2024, 5, 15, 8);

class RealThread : public ::testing::Test {
protected:
    void SetUp() override {
        pCarpetas.Escribir(QStringLiteral("data.od"),
                           Tarea_De_Prueba(TipoDiaria, FechaOle::Desde(2024, 5, 1, 8), ModoAvisoYVentana));
        // The clock runs from 1.3 s before the reminder's time: it fires in the thread's second pass.
        const qint64 inicio = FechaOle::Ms_Desde_Epoca(Vencimiento) - 1300;
        auto transcurrido = std::make_shared<QElapsedTimer>();
        transcurrido->start();
        Reloj::Fijar_Fuente_Utc([inicio, transcurrido] { return inicio + transcurrido->elapsed(); });
        pHilo = std::make_unique<TThreadAlerta>();
        pCarpetas.Preparar(*pHilo);
        pReceptor = std::make_unique<QObject>();
        QObject::connect(
            pHilo.get(), &TThreadAlerta::Mensaje_Thread, pReceptor.get(),
            [this](int riMensaje) { paMensajes << riMensaje; }, Qt::QueuedConnection);
    }
    void TearDown() override {
        if (pHilo) {
            EXPECT_TRUE(pHilo->Detener(10000));
        }
        Reloj::Restablecer();
    }

    // The owner's side of the notification call; lbEnLlamada tells the test that the thread has
    // reached the call (it runs on the thread, just before the blocking one).
    void Conectar_Aviso() {
        QObject::connect(
            pHilo.get(), &TThreadAlerta::Sincronizar_Desktop_Alert, pHilo.get(), [this] { pbEnLlamada = true; },
            Qt::DirectConnection);
        QObject::connect(
            pHilo.get(), &TThreadAlerta::Sincronizar_Desktop_Alert, pReceptor.get(),
            [this] {
                pbAvisoEnElHiloDelDueno = QThread::currentThread() == QCoreApplication::instance()->thread();
                ++piAvisos;
            },
            Qt::BlockingQueuedConnection);
    }

    // Waits, without serving any event, until the thread waits for the owner.
    bool Esperar_Llamada_Sin_Atenderla() {
        for (int i = 0; i < 10000 && !pbEnLlamada; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return pbEnLlamada;
    }

    void Comprobar_Pasada_Completa() {
        EXPECT_TRUE(pCarpetas.Esperar_Inicios_Chimora(1));
        EXPECT_NEAR(Leer_De_Nuevo(pCarpetas.Tareas() + QStringLiteral("/data.od")).tdLastRunTime, Vencimiento, UnMs);
    }

    TCarpetasThread pCarpetas;
    std::unique_ptr<TThreadAlerta> pHilo;
    std::unique_ptr<QObject> pReceptor;
    QList<int> paMensajes;
    std::atomic<bool> pbEnLlamada{false};
    bool pbAvisoEnElHiloDelDueno = false;
    int piAvisos = 0;
};

TEST_F(RealThread, FiresAtItsSecondThroughTheOwnersLoopAndStopsWhenAsked) {
    Conectar_Aviso();
    pHilo->start();

    ASSERT_TRUE(QTest::qWaitFor([&] { return paMensajes.contains(MsgRecargar); }, 10000));
    EXPECT_EQ(piAvisos, 1);
    EXPECT_TRUE(pbAvisoEnElHiloDelDueno);
    Comprobar_Pasada_Completa();

    EXPECT_TRUE(pHilo->Detener(5000));
    EXPECT_TRUE(pHilo->isFinished());
    EXPECT_EQ(piAvisos, 1);
}

TEST_F(RealThread, AStopServesTheCallTheThreadWaitsForAndLetsThePassFinish) {
    Conectar_Aviso();
    pHilo->start();
    ASSERT_TRUE(Esperar_Llamada_Sin_Atenderla());

    EXPECT_TRUE(pHilo->Detener());

    EXPECT_EQ(piAvisos, 1);
    Comprobar_Pasada_Completa();
}

// Once the program was told to end, every event loop started returns at once: the stop must
// serve the call some other way.
TEST_F(RealThread, AStopAfterTheProgramWasToldToEndStillServesTheCallTheThreadWaitsFor) {
    Conectar_Aviso();
    pHilo->start();
    ASSERT_TRUE(Esperar_Llamada_Sin_Atenderla());
    QCoreApplication::exit(0);

    EXPECT_TRUE(pHilo->Detener(10000));

    EXPECT_EQ(piAvisos, 1);
    Comprobar_Pasada_Completa();
    // The next tests of this process get event loops that run again.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST_F(RealThread, DestroyingARunningThreadServesThePendingCallInsteadOfDeadlocking) {
    Conectar_Aviso();
    pHilo->start();
    ASSERT_TRUE(Esperar_Llamada_Sin_Atenderla());

    pHilo.reset();

    EXPECT_EQ(piAvisos, 1);
    Comprobar_Pasada_Completa();
}

TEST_F(RealThread, AnOwnerDestroyedWhileTheThreadWaitsReleasesIt) {
    Conectar_Aviso();
    pHilo->start();
    ASSERT_TRUE(Esperar_Llamada_Sin_Atenderla());

    pReceptor.reset();

    EXPECT_TRUE(pHilo->Detener(10000));
    EXPECT_EQ(piAvisos, 0);
    Comprobar_Pasada_Completa();
}

} // namespace
