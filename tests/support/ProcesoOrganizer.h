#pragma once
// The real Organizer run as a process, as scripts run it.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

struct TSalida {
    int piEstado;
    QString psSalida;
    QString psErrores;
};

// The Organizer of this build.
inline QString Organizer() {
    return qEnvironmentVariable("NERLA_BIN_DIR") + QStringLiteral("/Organizer");
}

// Runs Organizer with raArgumentos in rEnv and waits for it; one still running after riEsperaMs
// fails the case (and is killed with the QProcess).
inline TSalida Ejecutar_Organizer(const QStringList& raArgumentos, const QProcessEnvironment& rEnv,
                                  int riEsperaMs = 30000) {
    QProcess p;
    p.setProcessEnvironment(rEnv);
    p.start(Organizer(), raArgumentos);
    EXPECT_TRUE(p.waitForFinished(riEsperaMs)) << "still running: " << raArgumentos.join(u' ').toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}
