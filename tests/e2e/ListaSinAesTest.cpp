// Organizer --list where OpenSSL offers no AES: every reminder gets its error line, no crash.
#include "common/ArchivoTarea.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Two valid task files are written to the real data folder. Organizer then lists them with an
// OpenSSL configuration that loads only the null provider. Each file must give its own error line,
// in name order, with nothing on standard output and exit code 1.
TEST(ListWithoutAes, EachReminderGetsAnErrorLineAndTheListingEnds) {
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QStringLiteral("/Nerla Organizer/System/");
    // The folder may not exist yet in a fresh environment, and the task files are written straight
    // into it.
    ASSERT_TRUE(QDir().mkpath(carpeta));
    TTipoTarea tarea;
    tarea.tsTaskName = QStringLiteral("Daily");
    // Both files hold the same valid task. Any error comes from the missing cipher, not from their
    // content.
    for (const char* nombre : {"a.od", "b.od"})
        Grabar_Archivo_Tarea(carpeta + QLatin1String(nombre), tarea);

    QTemporaryDir temporal;
    const QString configuracion = temporal.filePath(QStringLiteral("sin-aes.cnf"));
    QFile archivo(configuracion);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    // Only the null provider: OpenSSL then offers no cipher at all.
    archivo.write("openssl_conf = inicio\n[inicio]\nproviders = proveedores\n"
                  "[proveedores]\nnull = nulo\n[nulo]\nactivate = 1\n");
    // Closed here so the whole configuration is on disk before the child reads it.
    archivo.close();

    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // OPENSSL_CONF is read by OpenSSL inside the child, so only the program under test loses AES.
    entorno.insert(QStringLiteral("OPENSSL_CONF"), configuracion);
    p.setProcessEnvironment(entorno);
    p.start(qEnvironmentVariable("NERLA_BIN_DIR") + QStringLiteral("/Organizer"),
            {QStringLiteral("--list"), QStringLiteral("--tsv")});
    ASSERT_TRUE(p.waitForFinished(30000));

    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    // Exit code 1 means some files could not be read; the run itself still finished.
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray());
    const QString causa = QStringLiteral(": AES-128 is not available from OpenSSL\n");
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()), "Error 207 - Cannot read the task file " + carpeta + "a.od" +
                                                               causa + "Error 207 - Cannot read the task file " +
                                                               carpeta + "b.od" + causa);
}
