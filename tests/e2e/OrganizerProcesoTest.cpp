// The real resident program as a user starts it, talking over a session bus.
#include "BusPrivado.h"
#include "Esperar.h"
#include "platform/MensajesSistema.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

using TMensaje = TMensajesSistema::TMensaje;

namespace {

class OrganizerProcesoTest : public ::testing::Test {
protected:
    void SetUp() override {
        pOyente = Crear_Mensajes_Sistema();
        ASSERT_TRUE(pOyente->Conectado());
    }
    void TearDown() override {
        for (QProcess* p : {&pPrimero, &pSegundo})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    static void Iniciar(QProcess& fProceso) {
        fProceso.setProcessChannelMode(QProcess::ForwardedChannels);
        fProceso.start(qEnvironmentVariable("NERLA_BIN_DIR") + QStringLiteral("/Organizer"), QStringList{});
        ASSERT_TRUE(fProceso.waitForStarted(10000));
    }

    static QString Bloqueo() {
        return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
               QStringLiteral("/NerlaOrganizerMutex.lock");
    }

    TBusPrivado pBus;
    std::unique_ptr<TMensajesSistema> pOyente;
    QProcess pPrimero;
    QProcess pSegundo;
};

TEST_F(OrganizerProcesoTest, ASecondStartLeavesOneInstanceAndTheShutDownMessageEndsIt) {
    Iniciar(pPrimero);
    ASSERT_TRUE(Esperar_Hasta([] { return QFile::exists(Bloqueo()); }, 20000));

    QSignalSpy llamadas(pOyente.get(), &TMensajesSistema::NerlaOrganizerMessage);
    Iniciar(pSegundo);
    ASSERT_TRUE(pSegundo.waitForFinished(20000));
    EXPECT_EQ(pSegundo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pSegundo.exitCode(), 0);
    EXPECT_TRUE(Esperar_Hasta([&] { return llamadas.size() == 1; })); // it asked the first one to come forward
    EXPECT_EQ(pPrimero.state(), QProcess::Running);

    QProcess::execute(QStringLiteral("dbus-send"),
                      {QStringLiteral("--session"), QStringLiteral("--type=signal"), QStringLiteral("/"),
                       QStringLiteral("org.nerla.Organizer.NerlaOrganizerShutDownMessage")});
    ASSERT_TRUE(pPrimero.waitForFinished(20000));
    EXPECT_EQ(pPrimero.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pPrimero.exitCode(), 0);
}

} // namespace
