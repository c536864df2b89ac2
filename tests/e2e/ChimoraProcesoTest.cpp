// The real alert window program as Organizer starts it, talking over a session bus.
#include "BusPrivado.h"
#include "Esperar.h"
#include "FixturasAudio.h"
#include "common/ArchivoTarea.h"
#include "common/BloqueoCarpetaTareas.h"
#include "common/NerlaConfig.h"
#include "platform/MensajesSistema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using TMensaje = TMensajesSistema::TMensaje;
using TMensajeTarea = TMensajesSistema::TMensajeTarea;

namespace {
QByteArray Bytes(const QString& rsArchivo) {
    QFile archivo(rsArchivo);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}
} // namespace

class ChimoraProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        pOyente = Crear_Mensajes_Sistema();
        ASSERT_TRUE(pOyente->Conectado());
    }

    void Iniciar(QProcess& fProceso, const QStringList& raArgumentos) {
        fProceso.start(qEnvironmentVariable("NERLA_BIN_DIR") + QStringLiteral("/Chimora"), raArgumentos);
        ASSERT_TRUE(fProceso.waitForStarted(10000));
    }
    void Iniciar(const QStringList& raArgumentos) { Iniciar(pChimora, raArgumentos); }

    // Starts the program on a reminder with a repeating sound whose output goes into a wav file,
    // and waits until the sound is heard: the reminder is then shown.
    void Iniciar_Sonando(QProcess& fProceso, const QString& rsArchivo) {
        const QString captura = pCarpeta.filePath(QStringLiteral("captura%1.wav").arg(++piCapturas));
        FixturasAudio::Usar_Salida(FixturasAudio::Salida_A_Wav(captura, true)); // read by the child
        Iniciar(fProceso,
                {rsArchivo, FixturasAudio::Sonido(QStringLiteral("wav")), QString::fromLatin1(NerlaConfig::LaunchToken),
                 QStringLiteral("10"), QStringLiteral("DejaVu Sans")});
        ASSERT_TRUE(FixturasAudio::Esperar([&] { return !FixturasAudio::Muestras_Wav(captura).isEmpty(); }))
            << "no sound from " << rsArchivo.toStdString();
    }

    QString Tarea(const QStringList& raLineas, const QString& rsNombre = QStringLiteral("data 1 \"x\".od")) {
        const QString ruta = pCarpeta.filePath(rsNombre);
        Grabar_Lineas_Archivo_Tarea(ruta, raLineas);
        return ruta;
    }

    // A quick reminder: it deletes itself once answered.
    QString Tarea_Sonando(const QString& rsNombre = QStringLiteral("data 1 \"x\".od")) {
        return Tarea({QStringLiteral("TaskName1=Standup"), QStringLiteral("Lenguaje=0"),
                      QStringLiteral("TocarSonido=1"), QStringLiteral("RepetirSonido=1"),
                      QStringLiteral("AutoDelete=1")},
                     rsNombre);
    }

    TBusPrivado pBus;
    QTemporaryDir pCarpeta;
    std::unique_ptr<TMensajesSistema> pOyente;
    QProcess pChimora;
    int piCapturas = 0;
};

TEST_F(ChimoraProcessTest, ShowsTheReminderWithoutWritingAndClosesOnAnotherProgramsMessage) {
    const QString archivo = Tarea_Sonando(); // a path with spaces and quotes is one argument
    const QByteArray bytes = Bytes(archivo);
    QSignalSpy recibidos(pOyente.get(), &TMensajesSistema::Recibido);
    ASSERT_NO_FATAL_FAILURE(Iniciar_Sonando(pChimora, archivo));
    EXPECT_EQ(Bytes(archivo), bytes);

    ASSERT_TRUE(pOyente->Publicar(TMensaje::NerlaOrganizerClose));
    ASSERT_TRUE(pChimora.waitForFinished(10000));
    EXPECT_EQ(pChimora.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Bytes(archivo), bytes) << "an unanswered reminder stays listed";
    EXPECT_FALSE(QFile::exists(archivo + QLatin1Char('b')));
    // Our own close comes back behind anything the window posted while it was shown.
    ASSERT_TRUE(Esperar_Hasta([&] { return !recibidos.isEmpty(); }));
    ASSERT_EQ(recibidos.count(), 1);
    EXPECT_EQ(recibidos.at(0).at(0).value<TMensaje>(), TMensaje::NerlaOrganizerClose) << "the window posted nothing";
}

TEST_F(ChimoraProcessTest, ShutDownMessageEndsIt) {
    const QString archivo = Tarea_Sonando();
    const QByteArray bytes = Bytes(archivo);
    ASSERT_NO_FATAL_FAILURE(Iniciar_Sonando(pChimora, archivo));
    QProcess::execute(QStringLiteral("dbus-send"),
                      {QStringLiteral("--session"), QStringLiteral("--type=signal"), QStringLiteral("/"),
                       QStringLiteral("org.nerla.Organizer.NerlaOrganizerShutDownMessage")});
    EXPECT_TRUE(pChimora.waitForFinished(10000));
    EXPECT_EQ(Bytes(archivo), bytes);
}

// A kill, Ctrl+C or the end of the session ends the window as its own close does: a normal exit,
// and the reminder stays as it was, to be found among the missed ones.
struct CasoSenal {
    const char* nombre;
    int senal;
};
void PrintTo(const CasoSenal& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
class ChimoraSignal : public ChimoraProcessTest, public ::testing::WithParamInterface<CasoSenal> {};

TEST_P(ChimoraSignal, EndsTheWindowAndLeavesTheReminderAsItWas) {
    const QString archivo = Tarea_Sonando();
    const QByteArray bytes = Bytes(archivo);
    ASSERT_NO_FATAL_FAILURE(Iniciar_Sonando(pChimora, archivo));
    ASSERT_EQ(::kill(static_cast<pid_t>(pChimora.processId()), GetParam().senal), 0);
    ASSERT_TRUE(pChimora.waitForFinished(10000));
    EXPECT_EQ(pChimora.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pChimora.exitCode(), 0);
    EXPECT_EQ(Bytes(archivo), bytes);
    EXPECT_EQ(QDir(pCarpeta.path()).entryList({QStringLiteral("*.od*")}), QStringList{QFileInfo(archivo).fileName()});
}

INSTANTIATE_TEST_SUITE_P(Cases, ChimoraSignal,
                         ::testing::Values(CasoSenal{"sigterm", SIGTERM}, CasoSenal{"sigint", SIGINT},
                                           CasoSenal{"sighup", SIGHUP}),
                         [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

TEST_F(ChimoraProcessTest, AHeldFolderLockDoesNotKeepTheReminderFromBeingShownAndHeard) {
    const QString archivo = Tarea_Sonando();
    const QByteArray bytes = Bytes(archivo);
    const int bloqueo = ::open(QFile::encodeName(TBloqueoCarpetaTareas::Archivo_Bloqueo(archivo)).constData(),
                               O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(bloqueo, 0);
    ASSERT_EQ(::flock(bloqueo, LOCK_EX), 0);
    // Heard while the lock is still held here.
    ASSERT_NO_FATAL_FAILURE(Iniciar_Sonando(pChimora, archivo));
    EXPECT_EQ(Bytes(archivo), bytes);
    ::close(bloqueo);
    pChimora.terminate();
    EXPECT_TRUE(pChimora.waitForFinished(10000));
}

// Two reminders fired together: the close for one ends only its own window, whatever form of the
// path it carries.
TEST_F(ChimoraProcessTest, MessagesForOneTaskFileEndOnlyItsWindow) {
    const QString archivoA = Tarea_Sonando(QStringLiteral("a.od"));
    const QString archivoB = Tarea_Sonando(QStringLiteral("b.od"));
    QProcess chimoraB;
    ASSERT_NO_FATAL_FAILURE(Iniciar_Sonando(pChimora, archivoA));
    ASSERT_NO_FATAL_FAILURE(Iniciar_Sonando(chimoraB, archivoB));

    ASSERT_TRUE(pOyente->Publicar(TMensajeTarea::NerlaOrganizerCloseTask, pCarpeta.path() + QStringLiteral("/./a.od")));
    ASSERT_TRUE(pChimora.waitForFinished(10000));
    EXPECT_EQ(chimoraB.state(), QProcess::Running);

    ASSERT_TRUE(pOyente->Publicar(TMensajeTarea::NerlaOrganizerCloseTask, archivoB));
    EXPECT_TRUE(chimoraB.waitForFinished(10000));
    EXPECT_TRUE(QFile::exists(archivoA));
    EXPECT_TRUE(QFile::exists(archivoB));
}

TEST_F(ChimoraProcessTest, WrongLaunchOrTooFewArgumentsEndWithoutShowing) {
    const QString archivo = Tarea({QStringLiteral("TaskName1=Standup"), QStringLiteral("AutoDelete=1")});
    const QStringList casos[] = {{archivo, QString()}, {archivo, QString(), QStringLiteral("0000")}};
    for (const QStringList& argumentos : casos) {
        Iniciar(argumentos);
        EXPECT_TRUE(pChimora.waitForFinished(10000));
        EXPECT_EQ(pChimora.exitCode(), 0);
    }
    EXPECT_TRUE(QFile::exists(archivo));
}

// Reminders that could freeze the window: a sound that never answers and a text without a place to
// break it. The program shows them (a test reminder's file is deleted once it is shown) and still
// ends as soon as another program asks it to close.
struct CasoCongelado {
    const char* nombre;
    bool sonidoFifo;
    qsizetype largoNombre;
    qsizetype largoMensaje;
};
void PrintTo(const CasoCongelado& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
class ChimoraFrozen : public ChimoraProcessTest, public ::testing::WithParamInterface<CasoCongelado> {};

TEST_P(ChimoraFrozen, ShowsTheReminderAndClosesAtOnce) {
    const CasoCongelado& c = GetParam();
    const QString sonido = pCarpeta.filePath(QStringLiteral("s.mp3"));
    if (c.sonidoFifo) {
        ASSERT_EQ(mkfifo(QFile::encodeName(sonido).constData(), 0600), 0);
    }
    const QString archivo =
        Tarea({QStringLiteral("TaskName1=") + QString(c.largoNombre, QLatin1Char('n')),
               QStringLiteral("Mensaje1=") + QString(c.largoMensaje, QLatin1Char('m')), QStringLiteral("Lenguaje=0"),
               QStringLiteral("TocarSonido=") + QLatin1String(c.sonidoFifo ? "1" : "0")},
              QStringLiteral("prueba.tmp"));
    Iniciar({archivo, sonido, QString::fromLatin1(NerlaConfig::LaunchToken), QStringLiteral("10"),
             QStringLiteral("DejaVu Sans")});
    ASSERT_TRUE(Esperar_Hasta([&] { return !QFile::exists(archivo); }));

    ASSERT_TRUE(pOyente->Publicar(TMensaje::NerlaOrganizerClose));
    EXPECT_TRUE(pChimora.waitForFinished(1000));
}

INSTANTIATE_TEST_SUITE_P(Cases, ChimoraFrozen,
                         ::testing::Values(CasoCongelado{"sound_fifo", true, 7, 7},
                                           CasoCongelado{"name_of_a_million", false, 1000000, 0},
                                           CasoCongelado{"message_of_a_million", false, 7, 1000000}),
                         [](const auto& rInfo) { return std::string(rInfo.param.nombre); });
