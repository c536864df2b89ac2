#include "BusPrivado.h"

#include <gtest/gtest.h>

TBusPrivado::TBusPrivado(const char* rsVariable) {
    pDaemon.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (pDaemon.waitForStarted(10000) && pDaemon.waitForReadyRead(10000))
        psDireccion = QString::fromUtf8(pDaemon.readLine()).trimmed();
    EXPECT_FALSE(psDireccion.isEmpty()) << "dbus-daemon did not start: " << qPrintable(pDaemon.errorString());
    qputenv(rsVariable, psDireccion.toUtf8());
}

TBusPrivado::~TBusPrivado() {
    pDaemon.kill();
    pDaemon.waitForFinished(5000);
}
