/*
 * Tests the single-instance lock using a helper process that holds it. While the holder lives,
 * neither this process nor a third can take the lock, however old the lock file is. Once the
 * holder is killed, this process takes the lock and the third is refused again.
 */
#include "platform/InstanciaUnica.h"

#include "ApoyoPlataforma.h"
#include "EntornoPrueba.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Starts another helper that tries the lock, waits for it to end and returns what it printed. A
// refusal prints "ocupado".
QString Respuesta_De_Otro_Proceso() {
    QProcess segundo;
    segundo.start(Ayudante(), {"bloquear"});
    EXPECT_TRUE(segundo.waitForFinished(10000));
    return QString::fromUtf8(segundo.readAllStandardOutput()).trimmed();
}

TEST(SingleInstance, TheSecondGetsInOnlyOnceTheFirstDies) {
    QProcess primero;
    primero.start(Ayudante(), {"bloquear"});
    ASSERT_TRUE(primero.waitForReadyRead(10000));
    ASSERT_EQ(QString::fromUtf8(primero.readLine()).trimmed(), "tomado");

    TInstanciaUnica aqui;
    EXPECT_EQ(aqui.Archivo(), Carpeta_De_Prueba() + "/runtime/NerlaOrganizerMutex.lock");
    EXPECT_FALSE(aqui.Tomar());
    EXPECT_EQ(Respuesta_De_Otro_Proceso(), "ocupado");

    // However old the lock file, a live owner keeps it.
    QFile bloqueo(aqui.Archivo());
    ASSERT_TRUE(bloqueo.open(QIODevice::ReadWrite));
    ASSERT_TRUE(bloqueo.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    bloqueo.close();
    EXPECT_FALSE(aqui.Tomar());

    ::kill(static_cast<pid_t>(primero.processId()), SIGKILL);
    ASSERT_TRUE(primero.waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(aqui.Archivo())) << "a killed owner leaves its lock file behind";
    EXPECT_TRUE(aqui.Tomar());
    EXPECT_EQ(Respuesta_De_Otro_Proceso(), "ocupado");
}

} // namespace
