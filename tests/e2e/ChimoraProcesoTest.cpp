// The real alert window program as Organizer starts it, talking over a session bus.
#include "BusPrivado.h"
#include "common/ArchivoTarea.h"
#include "common/NerlaConfig.h"
#include "platform/MensajesSistema.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using TMensaje = TMensajesSistema::TMensaje;

class ChimoraProcesoTest : public ::testing::Test {
protected:
    void SetUp() override {
        pOyente = Crear_Mensajes_Sistema();
        ASSERT_TRUE(pOyente->Conectado());
    }

    void Iniciar(const QStringList& raArgumentos) {
        pChimora.start(qEnvironmentVariable("NERLA_BIN_DIR") + QStringLiteral("/Chimora"), raArgumentos);
        ASSERT_TRUE(pChimora.waitForStarted(10000));
    }

    QString Tarea(const QStringList& raLineas) {
        const QString ruta = pCarpeta.filePath(QStringLiteral("data 1 \"x\".od"));
        Grabar_Lineas_Archivo_Tarea(ruta, raLineas);
        return ruta;
    }

    TBusPrivado pBus;
    QTemporaryDir pCarpeta;
    std::unique_ptr<TMensajesSistema> pOyente;
    QProcess pChimora;
};

TEST_F(ChimoraProcesoTest, ShowsTheReminderAndClosesOnAnotherProgramsMessage) {
    const QString archivo = Tarea({QStringLiteral("TaskName1=Standup"), QStringLiteral("Lenguaje=0"),
                                   QStringLiteral("TocarSonido=0"), QStringLiteral("AutoDelete=1")});
    QSignalSpy leidos(pOyente.get(), &TMensajesSistema::NerlaOrganizerReadFiles);
    Iniciar({archivo, QString(), QString::fromLatin1(NerlaConfig::LaunchToken), QStringLiteral("10"),
             QStringLiteral("DejaVu Sans")});

    // Shown: the auto-delete step renamed the file (a path with spaces and quotes is one argument).
    ASSERT_TRUE(leidos.wait(10000));
    EXPECT_TRUE(QFile::exists(archivo + QLatin1Char('b')));
    EXPECT_EQ(pChimora.state(), QProcess::Running);

    ASSERT_TRUE(pOyente->Publicar(TMensaje::NerlaOrganizerClose));
    ASSERT_TRUE(pChimora.waitForFinished(10000));
    EXPECT_EQ(pChimora.exitStatus(), QProcess::NormalExit);
}

TEST_F(ChimoraProcesoTest, ShutDownMessageEndsIt) {
    const QString archivo = Tarea({QStringLiteral("TaskName1=Standup"), QStringLiteral("AutoDelete=1")});
    QSignalSpy leidos(pOyente.get(), &TMensajesSistema::NerlaOrganizerReadFiles);
    Iniciar({archivo, QString(), QString::fromLatin1(NerlaConfig::LaunchToken)});
    ASSERT_TRUE(leidos.wait(10000));
    QProcess::execute(QStringLiteral("dbus-send"),
                      {QStringLiteral("--session"), QStringLiteral("--type=signal"), QStringLiteral("/"),
                       QStringLiteral("org.nerla.Organizer.NerlaOrganizerShutDownMessage")});
    EXPECT_TRUE(pChimora.waitForFinished(10000));
}

TEST_F(ChimoraProcesoTest, WrongLaunchOrTooFewArgumentsEndWithoutShowing) {
    const QString archivo = Tarea({QStringLiteral("TaskName1=Standup"), QStringLiteral("AutoDelete=1")});
    const QStringList casos[] = {{archivo, QString()}, {archivo, QString(), QStringLiteral("0000")}};
    for (const QStringList& argumentos : casos) {
        Iniciar(argumentos);
        EXPECT_TRUE(pChimora.waitForFinished(10000));
        EXPECT_EQ(pChimora.exitCode(), 0);
    }
    EXPECT_TRUE(QFile::exists(archivo)); // never shown, so never renamed
}

// Reminders that could freeze the window: a sound that never answers and a text without a place to
// break it. The program shows them (its auto-delete step posts the reload request) and still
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
class ChimoraCongelada : public ChimoraProcesoTest, public ::testing::WithParamInterface<CasoCongelado> {};

TEST_P(ChimoraCongelada, ShowsTheReminderAndClosesAtOnce) {
    const CasoCongelado& c = GetParam();
    const QString sonido = pCarpeta.filePath(QStringLiteral("s.mp3"));
    if (c.sonidoFifo) {
        ASSERT_EQ(mkfifo(QFile::encodeName(sonido).constData(), 0600), 0);
    }
    const QString archivo = Tarea(
        {QStringLiteral("TaskName1=") + QString(c.largoNombre, QLatin1Char('n')),
         QStringLiteral("Mensaje1=") + QString(c.largoMensaje, QLatin1Char('m')), QStringLiteral("Lenguaje=0"),
         QStringLiteral("TocarSonido=") + QLatin1String(c.sonidoFifo ? "1" : "0"), QStringLiteral("AutoDelete=1")});
    QSignalSpy leidos(pOyente.get(), &TMensajesSistema::NerlaOrganizerReadFiles);
    Iniciar({archivo, sonido, QString::fromLatin1(NerlaConfig::LaunchToken), QStringLiteral("10"),
             QStringLiteral("DejaVu Sans")});
    ASSERT_TRUE(leidos.wait(10000));

    ASSERT_TRUE(pOyente->Publicar(TMensaje::NerlaOrganizerClose));
    EXPECT_TRUE(pChimora.waitForFinished(1000));
}

INSTANTIATE_TEST_SUITE_P(Casos, ChimoraCongelada,
                         ::testing::Values(CasoCongelado{"sonido_fifo", true, 7, 7},
                                           CasoCongelado{"nombre_de_un_millon", false, 1000000, 0},
                                           CasoCongelado{"mensaje_de_un_millon", false, 7, 1000000}),
                         [](const auto& rInfo) { return std::string(rInfo.param.nombre); });
