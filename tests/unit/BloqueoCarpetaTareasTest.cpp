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
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <functional>
#include <future>
#include <gmock/gmock.h>
#include <ostream>
#include <sys/stat.h>
#include <thread>
#include <vector>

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

// Each case starts from data1.od holding TaskName1=Tarea and Cuenta=0, with the clock fixed. Every
// process a case starts is kept so that TearDown can end it.
class TaskFolderLock : public CarpetaTemporal {
protected:
    void SetUp() override {
        Reloj::Fijar(40544.5);
        pArchivo = Ruta(QStringLiteral("data1.od"));
        Grabar_Lineas_Archivo_Tarea(pArchivo, {QStringLiteral("TaskName1=Tarea"), QStringLiteral("Cuenta=0")});
    }
    void TearDown() override {
        // Processes are killed even after a failed assertion, so no holder or writer outlives the
        // case while still keeping the folder lock.
        for (QProcess* proceso : pProcesos) {
            proceso->kill();
            proceso->waitForFinished();
            delete proceso;
        }
        Reloj::Restablecer();
    }

    QProcess& Escritor(const QStringList& raArgumentos) {
        // The helper writer built next to the test binary. The cases start it in its contar,
        // escrituras and retener modes.
        return Iniciar(QCoreApplication::applicationDirPath() + QStringLiteral("/nerla_escritor_tareas"), raArgumentos);
    }

    QProcess& Iniciar(const QString& rsPrograma, const QStringList& raArgumentos) {
        // Each QProcess is on the heap, so the returned reference stays valid as the list grows;
        // TearDown deletes it.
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

    // Each call deciphers the whole file again, so it sees what other processes wrote last.
    QString Valor(const QString& rsLlave) const {
        return TValoresTarea(Leer_Lineas_Archivo_Tarea(pArchivo)).Valor(rsLlave);
    }

    QString pArchivo;
    QList<QProcess*> pProcesos;
};

} // namespace

TEST_F(TaskFolderLock, WritersInThreeProcessesAtOnceLoseNoUpdate) {
    constexpr int kVeces = 150;
    QStringList marcas;
    QStringList almacenadas;
    // The shell script appends stored lines without enciphering, so the 40 marks are enciphered
    // here first.
    for (int i = 1; i <= 40; ++i) {
        marcas << QStringLiteral("Marca%1=%1").arg(i);
        almacenadas << Encriptar(marcas.last());
    }

    QProcess& contar = Escritor({QStringLiteral("contar"), pArchivo, QString::number(kVeces)});
    QProcess& escrituras = Escritor({QStringLiteral("escrituras"), pArchivo, QString::number(kVeces)});
    // With sh -c, "sh" becomes $0, the task file $1 and the enciphered marks the rest, which the
    // script's loop walks in order.
    QProcess& guion =
        Iniciar(QStringLiteral("sh"),
                QStringList{QStringLiteral("-c"), kGuionFlock, QStringLiteral("sh"), pArchivo} + almacenadas);
    Esperar_Exito(contar);
    Esperar_Exito(escrituras);
    Esperar_Exito(guion);

    // Every one of the 150 counts and snoozes survived: a write made from a stale copy would have
    // lost some of them.
    EXPECT_EQ(Valor(QStringLiteral("Cuenta")), QString::number(kVeces));
    EXPECT_EQ(Valor(QStringLiteral("SnoozeTime")), QString::number(kVeces));
    EXPECT_EQ(Valor(QStringLiteral("LastRunTime")), Float_To_Str_Sin_Punto(kVeces));
    QStringList vistas;
    for (const QString& linea : Leer_Lineas_Archivo_Tarea(pArchivo))
        if (linea.startsWith(QLatin1String("Marca")))
            vistas << linea;
    // All 40 marks are present in their order, so none of the script's appends was overwritten by
    // the other two writers.
    EXPECT_EQ(vistas, marcas);

    // The lock file stays, private, and is no reminder.
    EXPECT_EQ(QFileInfo(Ruta(QStringLiteral(".lock"))).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QStringList archivos;
    QList<QByteArray> ilegibles;
    // Only the task file matches "*.od": the lock file does not, and no temporary copy with that
    // ending is left behind.
    Get_Files(archivos, pCarpeta.path(), QStringLiteral("*.od"), true, ilegibles);
    EXPECT_EQ(archivos, QStringList{pArchivo});
}

TEST_F(TaskFolderLock, AHolderKilledWithSignal9LetsTheWaitingWriteBackThrough) {
    QProcess& retener = Escritor({QStringLiteral("retener"), pArchivo});
    // The helper prints this line only once it holds the lock, so the checks below run against a
    // lock that is really taken.
    ASSERT_TRUE(retener.waitForReadyRead(10000));
    ASSERT_EQ(retener.readLine(), "bloqueado\n");

    try {
        // A 50 ms wait ends in a refusal whose text names the other holder.
        TBloqueoCarpetaTareas intento(pArchivo, 50ms);
        ADD_FAILURE() << "locked twice";
    } catch (const EArchivoTarea& e) {
        EXPECT_THAT(e.Texto().toStdString(), HasSubstr("another program keeps it locked"));
    }

    // The write runs on another thread because it blocks on the lock, while this thread kills the
    // holder.
    auto snooze = std::async(std::launch::async, [this] { Grabar_Snooze(pArchivo, 7); });
    // After 200 ms the write must still be waiting, since it has not had the lock.
    EXPECT_EQ(snooze.wait_for(200ms), std::future_status::timeout) << "wrote while another process held the lock";
    ::kill(pid_t(retener.processId()), SIGKILL);
    // The waiting write gets through within TBloqueoCarpetaTareas::EsperaMaxima.
    ASSERT_EQ(snooze.wait_for(TBloqueoCarpetaTareas::EsperaMaxima), std::future_status::ready);
    snooze.get();
    EXPECT_EQ(Valor(QStringLiteral("SnoozeTime")), QStringLiteral("7"));
}

TEST_F(TaskFolderLock, AHeldLockGivesItsErrorAfterTheWaitAndATryOnlyNeverWaits) {
    QProcess& retener = Escritor({QStringLiteral("retener"), pArchivo});
    ASSERT_TRUE(retener.waitForReadyRead(10000));
    // A 0 ms wait makes a single attempt. With 300 ms the attempt keeps waiting that long before
    // giving up with EBloqueoOcupado.
    for (const std::chrono::milliseconds espera : {0ms, 300ms}) {
        const auto inicio = std::chrono::steady_clock::now();
        EXPECT_THROW(TBloqueoCarpetaTareas(pArchivo, espera), EBloqueoOcupado) << espera.count();
        EXPECT_GE(std::chrono::steady_clock::now() - inicio, espera) << "gave up before its time";
    }
    // The wait was ended by this thread's own timer; other threads and later waits are untouched.
    ::kill(pid_t(retener.processId()), SIGKILL);
    ASSERT_TRUE(retener.waitForFinished(10000));
    EXPECT_NO_THROW(TBloqueoCarpetaTareas(pArchivo, 0ms));
}

TEST_F(TaskFolderLock, WaitersTakeTurnsAndNoneIsRefused) {
    // Each of 40 threads in 3 processes takes the lock 10 times with a short wait, holding it a
    // little: with a fair queue every one gets through.
    constexpr int kHilos = 40;
    // 40 threads each take the lock 10 times, while the contar and escrituras writers in two other
    // processes compete for it too.
    std::vector<std::future<int>> hilos;
    for (int h = 0; h < kHilos; ++h)
        hilos.push_back(std::async(std::launch::async, [this] {
            int negados = 0;
            for (int i = 0; i < 10; ++i) {
                try {
                    // The 5 s wait is far above what the queue should need; each holder keeps the
                    // lock for about 1 ms.
                    const TBloqueoCarpetaTareas bloqueo(pArchivo, 5000ms);
                    std::this_thread::sleep_for(1ms);
                } catch (const EBloqueoOcupado&) {
                    ++negados;
                }
            }
            return negados;
        }));
    QProcess& contar = Escritor({QStringLiteral("contar"), pArchivo, QStringLiteral("100")});
    QProcess& escrituras = Escritor({QStringLiteral("escrituras"), pArchivo, QStringLiteral("50")});
    int negados = 0;
    for (auto& hilo : hilos)
        negados += hilo.get();
    EXPECT_EQ(negados, 0);
    Esperar_Exito(contar);
    Esperar_Exito(escrituras);
    // The 100 counts of the contar writer all landed despite the competing threads.
    EXPECT_EQ(Valor(QStringLiteral("Cuenta")), QStringLiteral("100"));
}

struct CasoBloqueoRaro {
    const char* nombre;
    std::function<void(const QString&)> crear;
    const char* causa;
};
void PrintTo(const CasoBloqueoRaro& rCaso, std::ostream* fSalida) {
    *fSalida << rCaso.nombre;
}
class OddLock : public CarpetaTemporal, public ::testing::WithParamInterface<CasoBloqueoRaro> {};

// Something other than a regular file where the lock should be refuses every write at once,
// with the reason, instead of making each one wait.
TEST_P(OddLock, RefusesTheWriteAtOnceAndSaysWhy) {
    const QString archivo = Ruta(QStringLiteral("data1.od"));
    Grabar_Lineas_Archivo_Tarea(archivo, {QStringLiteral("TaskName1=Tarea")});
    // The odd entry is made at the lock path of this task file, while the task file itself stays a
    // normal file.
    GetParam().crear(TBloqueoCarpetaTareas::Archivo_Bloqueo(archivo));
    const QByteArray antes = Bytes(archivo);
    try {
        Grabar_Snooze(archivo, 7);
        ADD_FAILURE() << "wrote without the lock";
    } catch (const EBloqueoOcupado&) {
        ADD_FAILURE() << "waited for a lock that can never be had";
    } catch (const EArchivoTarea& e) {
        EXPECT_THAT(e.Texto().toStdString(), HasSubstr(GetParam().causa));
    }
    // The refused write leaves the task file byte for byte as it was.
    EXPECT_EQ(Bytes(archivo), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddLock,
    ::testing::Values(CasoBloqueoRaro{"folder", [](const QString& rsBloqueo) { ASSERT_TRUE(QDir().mkdir(rsBloqueo)); },
                                      "it is a folder, not a regular file"},
                      CasoBloqueoRaro{"link",
                                      [](const QString& rsBloqueo) {
                                          // The link dangles (nothing named ".real" exists) and is
                                          // still refused for being a link.
                                          ASSERT_TRUE(QFile::link(rsBloqueo + QStringLiteral(".real"), rsBloqueo));
                                      },
                                      "it is a symbolic link, not a regular file"},
                      CasoBloqueoRaro{"fifo",
                                      [](const QString& rsBloqueo) {
                                          // A FIFO has no kind of its own in the expected text,
                                          // only that it is not a regular file.
                                          ASSERT_EQ(::mkfifo(QFile::encodeName(rsBloqueo).constData(), 0600), 0);
                                      },
                                      "it is not a regular file"}),
    [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

TEST_F(TaskFolderLock, AProgramStartedWhileTheLockIsHeldDoesNotKeepIt) {
    {
        const TBloqueoCarpetaTareas bloqueo(pArchivo);
        // sleep keeps running after this scope ends. If it had inherited the lock's descriptor,
        // the lock would still be held and the attempt below would throw.
        Iniciar(QStringLiteral("sleep"), {QStringLiteral("60")});
    }
    EXPECT_NO_THROW(TBloqueoCarpetaTareas(pArchivo, 500ms));
}

TEST_F(TaskFolderLock, WithoutAesAWriteBackIsATaskFileErrorAndChangesNothing) {
    // The writer reads this configuration through OPENSSL_CONF, so only its own process loses AES
    // while the test process keeps it.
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
    // The writer reports the failure with exit code 3 and a single line on standard error.
    EXPECT_EQ(escrituras.exitCode(), 3);
    EXPECT_EQ(escrituras.readAllStandardError().trimmed(),
              "Cannot write the task file " + pArchivo.toUtf8() + ": AES-128 is not available from OpenSSL");
    // Nothing was written, so the failure happened before the file was touched.
    EXPECT_EQ(Bytes(pArchivo), antes);
}
