#include "EntornoPrueba.h"

#include <QApplication>
#include <gmock/gmock.h>

// The window tests that read what the X server holds (the titles a window manager shows): the
// windows go to the display the test runs under instead of offscreen. Without a display they run
// offscreen and the tests that need one skip.
int main(int argc, char** argv) {
    Preparar_Entorno_De_Prueba();
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    Preparar_Cada_Caso();
    return RUN_ALL_TESTS();
}
