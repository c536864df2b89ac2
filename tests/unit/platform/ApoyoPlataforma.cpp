#include "ApoyoPlataforma.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

QString Ayudante() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/nerla_ayudante_plataforma");
}

int Modo(const QString& rsRuta) {
    struct stat datos {};
    if (::stat(QFile::encodeName(rsRuta).constData(), &datos) != 0)
        return -1;
    return static_cast<int>(datos.st_mode & 07777);
}
