// The program's own boxes while an alert window is on the screen: they must open where the user
// sees them, not under the alert window (which stays above every normal window).
#include "Esperar.h"
#include "organizer/gui/base/uMensajes.h"
#include "platform/VentanasAlerta.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Organizer;

namespace {

QWidget* Caja_De_Problemas() {
    for (QWidget* ventana : QApplication::topLevelWidgets())
        if (ventana->objectName() == QLatin1String("CajaProblemas") && ventana->isVisible())
            return ventana;
    return nullptr;
}

bool Encima(const QWidget* rVentana) {
    return rVentana != nullptr && rVentana->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace

class BoxesOverAlertWindows : public ::testing::Test {
protected:
    void TearDown() override {
        if (QWidget* caja = Caja_De_Problemas())
            caja->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pAlerta.kill();
        pAlerta.waitForFinished(10000);
    }

    // An alert window process as the session sees it: a program named as the alert window
    // program (a renamed sleep) with a task file as its first argument.
    void Abrir_Ventana_Alerta() {
        const QString programa = pCarpeta.filePath(QStringLiteral("Chimora"));
        ASSERT_TRUE(QFile::link(QStringLiteral("/bin/sleep"), programa));
        pAlerta.start(programa, {QStringLiteral("60")});
        ASSERT_TRUE(pAlerta.waitForStarted(10000));
        ESPERAR(Archivos_Con_Ventana_Abierta(QStringLiteral("Chimora")).contains(QStringLiteral("60")));
    }

    QTemporaryDir pCarpeta;
    QProcess pAlerta;
};

TEST_F(BoxesOverAlertWindows, AMessageBoxOpensInTheAlertWindowsLayer) {
    Abrir_Ventana_Alerta();
    bool encima = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(Esperar_Hasta([] { return QApplication::activeModalWidget() != nullptr; }));
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr);
        encima = Encima(caja) && caja->isVisible();
        caja->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(MessageBoxBeep(nullptr, QStringLiteral("Delete the reminder?"), QStringLiteral("Confirm"), 1, 0), 1);
    EXPECT_TRUE(encima);
}

TEST_F(BoxesOverAlertWindows, TheProblemsBoxJoinsTheLayerWhenAnAlertWindowAppearsWhileItIsOpen) {
    TCajaProblemas problemas;
    problemas.Mostrar(nullptr, QStringLiteral("Error 5 - first"), 0);
    ASSERT_NE(Caja_De_Problemas(), nullptr);
    Abrir_Ventana_Alerta();
    problemas.Mostrar(nullptr, QStringLiteral("Error 5 - second"), 0);
    EXPECT_TRUE(Encima(Caja_De_Problemas()));
}
