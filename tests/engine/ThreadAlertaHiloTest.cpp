// The alert thread running for real: its own pauses, the owner's event loop showing what it
// posts, and the ways it is stopped.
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
#include <cmath>
#include <functional>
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

    // The owner's side of the notification, served by this thread's event loop when it runs.
    void Conectar_Aviso() {
        QObject::connect(
            pHilo.get(), &TThreadAlerta::Sincronizar_Desktop_Alert, pReceptor.get(),
            [this] {
                pbAvisoEnElHiloDelDueno = QThread::currentThread() == QCoreApplication::instance()->thread();
                ++piAvisos;
            },
            Qt::QueuedConnection);
    }

    // The owner's thread is held (a box, a long write): it serves no event while it waits.
    bool Esperar_Sin_Atender_Eventos(const std::function<bool()>& rCondicion) const {
        for (int i = 0; i < 10000 && !rCondicion(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return rCondicion();
    }

    QString Archivo() const { return pCarpetas.Tareas() + QStringLiteral("/data.od"); }

    TCarpetasThread pCarpetas;
    std::unique_ptr<TThreadAlerta> pHilo;
    std::unique_ptr<QObject> pReceptor;
    QList<int> paMensajes;
    bool pbAvisoEnElHiloDelDueno = false;
    int piAvisos = 0;
};

TEST_F(RealThread, FiresAtItsSecondThroughTheOwnersLoopAndStopsWhenAsked) {
    Conectar_Aviso();
    pHilo->start();

    ASSERT_TRUE(QTest::qWaitFor([&] { return paMensajes.contains(MsgRecargar); }, 10000));
    EXPECT_EQ(piAvisos, 1);
    EXPECT_TRUE(pbAvisoEnElHiloDelDueno);
    EXPECT_TRUE(pCarpetas.Esperar_Inicios_Chimora(1));
    EXPECT_NEAR(Leer_De_Nuevo(Archivo()).tdLastRunTime, Vencimiento, UnMs);

    EXPECT_TRUE(pHilo->Detener(5000));
    EXPECT_TRUE(pHilo->isFinished());
    EXPECT_EQ(piAvisos, 1);
}

// The thread starts the alert window and records the firing while the owner's thread serves
// nothing; the notification is shown once the owner gets to it.
TEST_F(RealThread, AHeldOwnerDelaysOnlyTheNotificationNeverTheFiring) {
    Conectar_Aviso();
    pHilo->start();

    EXPECT_TRUE(Esperar_Sin_Atender_Eventos([&] {
        return pCarpetas.Inicios_Chimora().size() == 1 &&
               std::abs(Leer_De_Nuevo(Archivo()).tdLastRunTime - Vencimiento) < UnMs;
    }));
    EXPECT_EQ(piAvisos, 0);

    EXPECT_TRUE(QTest::qWaitFor([&] { return piAvisos == 1; }, 5000));
    EXPECT_TRUE(pbAvisoEnElHiloDelDueno);
}

// Neither a stop nor the thread's end waits for an owner that has not shown the notification
// yet, or that is gone.
TEST_F(RealThread, AStopOrAGoneOwnerNeverWaitsForTheNotification) {
    Conectar_Aviso();
    pHilo->start();
    ASSERT_TRUE(Esperar_Sin_Atender_Eventos([&] { return pCarpetas.Inicios_Chimora().size() == 1; }));
    pReceptor.reset();

    EXPECT_TRUE(pHilo->Detener(5000));

    QCoreApplication::processEvents();
    EXPECT_EQ(piAvisos, 0);
    EXPECT_NEAR(Leer_De_Nuevo(Archivo()).tdLastRunTime, Vencimiento, UnMs);
}

} // namespace
