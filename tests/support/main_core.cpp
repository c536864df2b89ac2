/*
 * Test entry point with only a QCoreApplication: the environment is prepared before any Qt object
 * exists, then GoogleMock and per-case setup run before every case.
 */
#include "EntornoPrueba.h"

#include <QCoreApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    Preparar_Entorno_De_Prueba();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    Preparar_Cada_Caso();
    return RUN_ALL_TESTS();
}
