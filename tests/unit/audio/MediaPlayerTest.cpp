#include "common/audio/MediaPlayer.h"
#include "FixturasAudio.h"

#include "EntornoPrueba.h"

#include <QFile>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <vector>

using namespace FixturasAudio;
using R = TMediaPlayer::TResultadoNotify;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr int piMuestrasBarrido = 17640; // 0.4 s at 44.1 kHz

struct Evento {
    R resultado;
    QString texto;
    bool operator==(const Evento& o) const { return resultado == o.resultado && texto == o.texto; }
};

void PrintTo(const Evento& e, std::ostream* os) {
    *os << static_cast<int>(e.resultado) << " \"" << e.texto.toStdString() << '"';
}

class MediaPlayerTest : public ::testing::Test {
protected:
    // The player is made on demand, after the test chose its output.
    TMediaPlayer& Player() {
        if (!pPlayer) {
            pPlayer = std::make_unique<TMediaPlayer>();
            QObject::connect(pPlayer.get(), &TMediaPlayer::Notify, [this](R rResultado, const QString& rsTexto) {
                eventos.push_back({rResultado, rsTexto});
            });
        }
        return *pPlayer;
    }

    std::unique_ptr<TMediaPlayer> pPlayer;
    std::vector<Evento> eventos;
};

class MediaPlayerFormatTest : public MediaPlayerTest, public ::testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(MediaPlayerFormatTest, PlaysToItsEndWithOneSuccessfulEvent) {
    const QString captura = Carpeta_De_Prueba() + QStringLiteral("/captura.wav");
    const QString archivo = Sonido(QString::fromLatin1(GetParam()));
    Usar_Salida(Salida_A_Wav(captura));

    ASSERT_EQ(Player().Abrir(archivo).toStdString(), "");
    EXPECT_FALSE(Player().Tocando());
    Player().Play();
    EXPECT_TRUE(Player().Tocando());
    ASSERT_TRUE(Esperar([&] { return !eventos.empty(); }));
    Dejar_Correr();
    EXPECT_THAT(eventos, ElementsAre(Evento{R::Exitoso, {}}));
    EXPECT_FALSE(Player().Tocando());
    Player().Cerrar();

    // Compressed types carry some codec delay and padding; none of them may lose the sound.
    const auto muestras = Muestras_Wav(captura).size();
    EXPECT_GE(muestras, piMuestrasBarrido * 98 / 100);
    EXPECT_LE(muestras, piMuestrasBarrido + 4096);
}

INSTANTIATE_TEST_SUITE_P(Types, MediaPlayerFormatTest, ::testing::Values("mp3", "wav", "wma", "aiff", "au"));

TEST_F(MediaPlayerTest, PlayAtTheEndStartsAgainFromTheBeginning) {
    const QString captura = Carpeta_De_Prueba() + QStringLiteral("/captura.wav");
    const QString archivo = Sonido(QStringLiteral("wav"));
    Usar_Salida(Salida_A_Wav(captura));
    ASSERT_EQ(Player().Abrir(archivo).toStdString(), "");
    Player().Play();
    ASSERT_TRUE(Esperar([&] { return eventos.size() == 1; }));
    Player().Play();
    EXPECT_TRUE(Player().Tocando());
    ASSERT_TRUE(Esperar([&] { return eventos.size() == 2; }));
    EXPECT_THAT(eventos, ElementsAre(Evento{R::Exitoso, {}}, Evento{R::Exitoso, {}}));
    Player().Cerrar();
    // The capture is rewritten by the second run, which must hold the whole sound again.
    EXPECT_EQ(Muestras_Wav(captura), Muestras_Wav(archivo));
}

TEST_F(MediaPlayerTest, OpeningAnotherFileAbortsThePlayBefore) {
    Usar_Salida(QStringLiteral("fakesink sync=true"));
    ASSERT_EQ(Player().Abrir(Sonido(QStringLiteral("wav"))).toStdString(), "");
    Player().Play();
    ASSERT_EQ(Player().Abrir(Sonido(QStringLiteral("au"))).toStdString(), "");
    EXPECT_FALSE(Player().Tocando());
    Player().Play();
    ASSERT_TRUE(Esperar([&] { return eventos.size() == 2; }));
    EXPECT_THAT(eventos, ElementsAre(Evento{R::Abortado, {}}, Evento{R::Exitoso, {}}));
    EXPECT_EQ(Player().Archivo(), Sonido(QStringLiteral("au")));
}

TEST_F(MediaPlayerTest, StopAndCloseEndThePlayWithAbortedAndClearlyAfterwards) {
    Usar_Salida(QStringLiteral("fakesink sync=true"));
    ASSERT_EQ(Player().Abrir(Sonido(QStringLiteral("wav"))).toStdString(), "");
    Player().Play();
    Player().Stop();
    EXPECT_FALSE(Player().Tocando());
    EXPECT_THAT(eventos, IsEmpty()) << "the event comes after the command, not inside it";
    ASSERT_TRUE(Esperar([&] { return !eventos.empty(); }));
    Player().Cerrar();
    Dejar_Correr();
    EXPECT_THAT(eventos, ElementsAre(Evento{R::Abortado, {}}));
}

TEST_F(MediaPlayerTest, PlayingOnWhilePlayingSupersedesTheEarlierRequest) {
    Usar_Salida(QStringLiteral("fakesink sync=true"));
    ASSERT_EQ(Player().Abrir(Sonido(QStringLiteral("wav"))).toStdString(), "");
    Player().Play();
    Player().Play();
    ASSERT_TRUE(Esperar([&] { return eventos.size() == 2; }));
    EXPECT_THAT(eventos, ElementsAre(Evento{R::Reemplazado, {}}, Evento{R::Exitoso, {}}));
}

TEST_F(MediaPlayerTest, CommandsOnAnIdlePlayerDoNothing) {
    Player().Stop();
    Player().Play();
    Player().Cerrar();
    Player().Stop();
    Dejar_Correr();
    EXPECT_FALSE(Player().Tocando());
    EXPECT_THAT(eventos, IsEmpty());
}

TEST_F(MediaPlayerTest, AFileThatCannotBePlayedGivesTheMediaLayersText) {
    Usar_Salida(QStringLiteral("fakesink sync=true"));
    struct Caso {
        QString archivo;
        const char* texto;
    };
    const Caso casos[] = {
        {Carpeta_De_Prueba() + QStringLiteral("/no-such-sound.mp3"), "Resource not found."},
        {Archivo_Que_No_Es_Sonido(), "This appears to be a text file"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Player().Abrir(c.archivo), QString::fromUtf8(c.texto)) << c.archivo.toStdString();
        EXPECT_FALSE(Player().Tocando());
        Player().Play(); // nothing is open, so nothing plays
        EXPECT_FALSE(Player().Tocando());
    }
    // After a failure the player still opens and plays a good file.
    ASSERT_EQ(Player().Abrir(Sonido(QStringLiteral("au"))).toStdString(), "");
    Player().Play();
    ASSERT_TRUE(Esperar([&] { return !eventos.empty(); }));
    EXPECT_THAT(eventos, ElementsAre(Evento{R::Exitoso, {}}));
}

// What is not a regular file could hold the source's open or read for ever (a FIFO that nobody
// writes blocks the open itself, where no time-out reaches it): it fails at once, and the player
// still plays a good file afterwards.
namespace {
struct CasoNoRegular {
    const char* nombre;
    QString (*preparar)(); // the path given to the player
};
void PrintTo(const CasoNoRegular& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
class MediaPlayerNotARegularFileTest : public MediaPlayerTest, public ::testing::WithParamInterface<CasoNoRegular> {};

QString Fifo(const QString& rsNombre) {
    const QString ruta = Carpeta_De_Prueba() + QLatin1Char('/') + rsNombre;
    EXPECT_EQ(mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    return ruta;
}
} // namespace

TEST_P(MediaPlayerNotARegularFileTest, FailsAtOnceAndLeavesThePlayerUsable) {
    Usar_Salida(QStringLiteral("fakesink sync=true"));
    EXPECT_EQ(Player().Abrir(GetParam().preparar()), QStringLiteral("The sound file is not a regular file"));
    Player().Play();
    EXPECT_FALSE(Player().Tocando());
    ASSERT_EQ(Player().Abrir(Sonido(QStringLiteral("au"))).toStdString(), "");
    Player().Play();
    ASSERT_TRUE(Esperar([&] { return !eventos.empty(); }));
    EXPECT_THAT(eventos, ElementsAre(Evento{R::Exitoso, {}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MediaPlayerNotARegularFileTest,
    ::testing::Values(CasoNoRegular{"fifo_without_writer", [] { return Fifo(QStringLiteral("s.mp3")); }},
                      CasoNoRegular{"link_to_fifo",
                                    [] {
                                        const QString enlace = Carpeta_De_Prueba() + QStringLiteral("/e.wav");
                                        EXPECT_TRUE(QFile::link(Fifo(QStringLiteral("t")), enlace));
                                        return enlace;
                                    }},
                      CasoNoRegular{"device", [] { return QStringLiteral("/dev/zero"); }},
                      CasoNoRegular{"folder", [] { return Carpeta_De_Prueba(); }}),
    [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

TEST_F(MediaPlayerTest, ASoundReplacedByAFifoBetweenTwoPlaysFailsTheSecondPlay) {
    Usar_Salida(QStringLiteral("fakesink sync=true"));
    const QString archivo = Carpeta_De_Prueba() + QStringLiteral("/cambia.au");
    ASSERT_TRUE(QFile::copy(Sonido(QStringLiteral("au")), archivo));
    ASSERT_EQ(Player().Abrir(archivo).toStdString(), "");
    Player().Play();
    ASSERT_TRUE(Esperar([&] { return eventos.size() == 1; }));

    // Playing again from the end opens the file again.
    ASSERT_TRUE(QFile::remove(archivo));
    ASSERT_EQ(mkfifo(QFile::encodeName(archivo).constData(), 0600), 0);
    Player().Play();
    EXPECT_FALSE(Player().Tocando());
    ASSERT_TRUE(Esperar([&] { return eventos.size() == 2; }));
    EXPECT_THAT(eventos, ElementsAre(Evento{R::Exitoso, {}},
                                     Evento{R::Fallido, QStringLiteral("The sound file is not a regular file")}));
}

TEST_F(MediaPlayerTest, TheNoEventInstructionIsUsedUpByTheNextCommand) {
    Usar_Salida(QStringLiteral("fakesink sync=true"));
    const QString archivo = Sonido(QStringLiteral("wav"));

    // Given before a play: that play runs to its end without an event.
    ASSERT_EQ(Player().Abrir(archivo).toStdString(), "");
    Player().Sin_Notificar();
    Player().Play();
    EXPECT_TRUE(Player().Tocando());
    ASSERT_TRUE(Esperar([&] { return !Player().Tocando(); }));
    Dejar_Correr();
    EXPECT_THAT(eventos, IsEmpty());

    // Given before an open: the open takes it, the play after it asks for its event again.
    Player().Sin_Notificar();
    ASSERT_EQ(Player().Abrir(archivo).toStdString(), "");
    Player().Play();
    ASSERT_TRUE(Esperar([&] { return !eventos.empty(); }));
    EXPECT_THAT(eventos, ElementsAre(Evento{R::Exitoso, {}}));
}

TEST_F(MediaPlayerTest, ABadOutputDescriptionIsTheOpenFailure) {
    Usar_Salida(QStringLiteral("nosuchelement ! fakesink"));
    const QString error = Player().Abrir(Sonido(QStringLiteral("wav")));
    EXPECT_TRUE(error.startsWith(QStringLiteral("NERLA_AUDIO_SINK: "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("nosuchelement"))) << error.toStdString();
    Player().Play();
    EXPECT_FALSE(Player().Tocando());
}

TEST_F(MediaPlayerTest, WithoutAnAudioDeviceOpeningFails) {
    // The default output with every sound server and card out of reach.
    qunsetenv("NERLA_AUDIO_SINK");
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse");
    const QString alsa = Carpeta_De_Prueba() + QStringLiteral("/asound.conf");
    QFile(alsa).open(QIODevice::WriteOnly);
    qputenv("ALSA_CONFIG_PATH", QFile::encodeName(alsa));
    qputenv("JACK_NO_START_SERVER", "1");

    const QString error = Player().Abrir(Sonido(QStringLiteral("wav")));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Player().Tocando());
}

TEST_F(MediaPlayerTest, ARepeatPromisedButNotPlayedEndsAfterTheRound) {
    // The owner promised to play again but does not: the end that was held back for the
    // repeat must still reach the output, or the player would hang at the end of the sound.
    const QString captura = Carpeta_De_Prueba() + QStringLiteral("/captura.wav");
    const QString archivo = Sonido(QStringLiteral("wav"));
    Usar_Salida(Salida_A_Wav(captura));
    Player().Repetir_Sin_Pausa(true);
    ASSERT_EQ(Player().Abrir(archivo).toStdString(), "");
    Player().Play();
    ASSERT_TRUE(Esperar([&] { return !Player().Tocando(); }));
    Dejar_Correr();
    EXPECT_THAT(eventos, ElementsAre(Evento{R::Exitoso, {}}));
    Player().Cerrar();
    EXPECT_EQ(Muestras_Wav(captura), Muestras_Wav(archivo));
}

TEST_F(MediaPlayerTest, EveryTypeOpensTimeAfterTime) {
    // Opening races inside GStreamer's decoder bins have made single types fail now and then.
    Usar_Salida(QStringLiteral("fakesink sync=true"));
    for (int vuelta = 0; vuelta < 10; ++vuelta)
        for (const char* tipo : {"mp3", "wav", "wma", "aiff", "au"})
            ASSERT_EQ(Player().Abrir(Sonido(QString::fromLatin1(tipo))).toStdString(), "")
                << tipo << ", round " << vuelta;
}
