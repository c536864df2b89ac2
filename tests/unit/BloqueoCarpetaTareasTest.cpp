// Writers of one task file in several processes at once, through the folder lock.
#include "common/BloqueoCarpetaTareas.h"
#include "CarpetaTemporal.h"
#include "ImprimirTexto.h"
#include "common/ArchivoTarea.h"
#include "common/CargarTareas.h"
#include "common/Cifrado.h"
#include "common/EscriturasTarea.h"
#include "common/LineasTarea.h"
#include "common/NumeroSinPunto.h"
#include "common/Reloj.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <future>
#include <gmock/gmock.h>

using namespace std::chrono_literals;
using ::testing::HasSubstr;

namespace {

// Another program following the lock protocol with nothing but the shell: under flock(1) it
// copies the task file, appends one stored line and renames the copy over the original.
const QString kGuionFlock = QStringLiteral(R"(umask 077
f=$1; shift
for linea do
  flock "${f%/*}/.lock" sh -c 'cat -- "$1" >"$1.nuevo" && printf "%s\r\n" "$2" >>"$1.nuevo" && mv -- "$1.nuevo" "$1"' \
    sh "$f" "$linea" || exit 1
done)");

class BloqueoCarpetaTareas : public CarpetaTemporal {
protected:
    void SetUp() override {
        Reloj::Fijar(40544.5);
        pArchivo = Ruta(QStringLiteral("data1.od"));
        Grabar_Lineas_Archivo_Tarea(pArchivo, {QStringLiteral("TaskName1=Tarea"), QStringLiteral("Cuenta=0")});
    }
    void TearDown() override {
        for (QProcess* proceso : pProcesos) {
            proceso->kill();
            proceso->waitForFinished();
            delete proceso;
        }
        Reloj::Restablecer();
    }

    QProcess& Escritor(const QStringList& raArgumentos) {
        return Iniciar(QCoreApplication::applicationDirPath() + QStringLiteral("/nerla_escritor_tareas"), raArgumentos);
    }

    QProcess& Iniciar(const QString& rsPrograma, const QStringList& raArgumentos) {
        auto* proceso = new QProcess;
        pProcesos << proceso;
        proceso->start(rsPrograma, raArgumentos);
        EXPECT_TRUE(proceso->waitForStarted()) << rsPrograma.toStdString();
        return *proceso;
    }

    static void Esperar_Exito(QProcess& rProceso) {
        ASSERT_TRUE(rProceso.waitForFinished(60000));
        EXPECT_EQ(rProceso.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(rProceso.exitCode(), 0) << rProceso.readAllStandardError().toStdString();
    }

    QString Valor(const QString& rsLlave) const {
        return TValoresTarea(Leer_Lineas_Archivo_Tarea(pArchivo)).Valor(rsLlave);
    }

    QString pArchivo;
    QList<QProcess*> pProcesos;
};

} // namespace

TEST_F(BloqueoCarpetaTareas, WritersInThreeProcessesAtOnceLoseNoUpdate) {
    constexpr int kVeces = 150;
    QStringList marcas;
    QStringList almacenadas;
    for (int i = 1; i <= 40; ++i) {
        marcas << QStringLiteral("Marca%1=%1").arg(i);
        almacenadas << Encriptar(marcas.last());
    }

    QProcess& contar = Escritor({QStringLiteral("contar"), pArchivo, QString::number(kVeces)});
    QProcess& escrituras = Escritor({QStringLiteral("escrituras"), pArchivo, QString::number(kVeces)});
    QProcess& guion =
        Iniciar(QStringLiteral("sh"),
                QStringList{QStringLiteral("-c"), kGuionFlock, QStringLiteral("sh"), pArchivo} + almacenadas);
    Esperar_Exito(contar);
    Esperar_Exito(escrituras);
    Esperar_Exito(guion);

    EXPECT_EQ(Valor(QStringLiteral("Cuenta")), QString::number(kVeces));
    EXPECT_EQ(Valor(QStringLiteral("SnoozeTime")), QString::number(kVeces));
    EXPECT_EQ(Valor(QStringLiteral("LastRunTime")), Float_To_Str_Sin_Punto(kVeces));
    QStringList vistas;
    for (const QString& linea : Leer_Lineas_Archivo_Tarea(pArchivo))
        if (linea.startsWith(QLatin1String("Marca")))
            vistas << linea;
    EXPECT_EQ(vistas, marcas);

    // The lock file stays, private, and is no reminder.
    EXPECT_EQ(QFileInfo(Ruta(QStringLiteral(".lock"))).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QStringList archivos;
    QList<QByteArray> ilegibles;
    Get_Files(archivos, pCarpeta.path(), QStringLiteral("*.od"), true, ilegibles);
    EXPECT_EQ(archivos, QStringList{pArchivo});
}

TEST_F(BloqueoCarpetaTareas, AHolderKilledWithSignal9LetsTheWaitingWriteBackThrough) {
    QProcess& retener = Escritor({QStringLiteral("retener"), pArchivo});
    ASSERT_TRUE(retener.waitForReadyRead(10000));
    ASSERT_EQ(retener.readLine(), "bloqueado\n");

    try {
        TBloqueoCarpetaTareas intento(pArchivo, 50ms);
        ADD_FAILURE() << "locked twice";
    } catch (const EArchivoTarea& e) {
        EXPECT_THAT(e.Texto().toStdString(), HasSubstr("another program keeps it locked"));
    }

    auto snooze = std::async(std::launch::async, [this] { Grabar_Snooze(pArchivo, 7); });
    EXPECT_EQ(snooze.wait_for(200ms), std::future_status::timeout) << "wrote while another process held the lock";
    ::kill(pid_t(retener.processId()), SIGKILL);
    ASSERT_EQ(snooze.wait_for(TBloqueoCarpetaTareas::EsperaMaxima), std::future_status::ready);
    snooze.get();
    EXPECT_EQ(Valor(QStringLiteral("SnoozeTime")), QStringLiteral("7"));
}

TEST_F(BloqueoCarpetaTareas, AProgramStartedWhileTheLockIsHeldDoesNotKeepIt) {
    {
        const TBloqueoCarpetaTareas bloqueo(pArchivo);
        Iniciar(QStringLiteral("sleep"), {QStringLiteral("60")});
    }
    EXPECT_NO_THROW(TBloqueoCarpetaTareas(pArchivo, 500ms));
}

TEST_F(BloqueoCarpetaTareas, WithoutAesAWriteBackIsATaskFileErrorAndChangesNothing) {
    const QString configuracion = Ruta(QStringLiteral("sin-aes.cnf"));
    // Only the null provider: OpenSSL then offers no cipher at all.
    Escribir_Bytes(configuracion, "openssl_conf = inicio\n[inicio]\nproviders = proveedores\n"
                                  "[proveedores]\nnull = nulo\n[nulo]\nactivate = 1\n");
    const QByteArray antes = Bytes(pArchivo);
    QProcess escrituras;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("OPENSSL_CONF"), configuracion);
    escrituras.setProcessEnvironment(entorno);
    escrituras.start(QCoreApplication::applicationDirPath() + QStringLiteral("/nerla_escritor_tareas"),
                     {QStringLiteral("escrituras"), pArchivo, QStringLiteral("1")});
    ASSERT_TRUE(escrituras.waitForFinished(30000));
    EXPECT_EQ(escrituras.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(escrituras.exitCode(), 3);
    EXPECT_EQ(escrituras.readAllStandardError().trimmed(),
              "Cannot write the task file " + pArchivo.toUtf8() + ": AES-128 is not available from OpenSSL");
    EXPECT_EQ(Bytes(pArchivo), antes);
}
