/*
 * Tests the sound player and the organizer's two players by sending their output into a WAV
 * capture and counting the player's successful Notify results. Reproductor_Capturado chooses the
 * capture output before it builds the player, and it hooks the end counter to that player. Repeats
 * are checked by playing the sound alone once into a separate file, then comparing the looping
 * capture with it sample by sample. The organizer tests check that its internal and thread players
 * loop and stop on their own, that only one call path reports a file it cannot open, and which
 * file a fired reminder plays from its hand-over values.
 */
#include "common/audio/ReproductorSonido.h"
#include "FixturasAudio.h"
#include "common/audio/SonidosOrganizer.h"

#include "EntornoPrueba.h"

#include <QFile>
#include <gmock/gmock.h>
#include <memory>
#include <vector>

using namespace FixturasAudio;
using R = TMediaPlayer::TResultadoNotify;

namespace {

class SoundPlayerTest : public ::testing::Test {
protected:
    // Successful ends seen on rReproductor's player (each one is a round that played to its end).
    void Contar_Finales(TReproductorSonido& rReproductor, int& fiFinales) {
        // The connection has no context object, so it lasts as long as the media player does. The
        // counter is captured by reference, and only Exitoso results raise it.
        QObject::connect(&rReproductor.MediaPlayer(), &TMediaPlayer::Notify,
                         [&fiFinales](R rResultado, const QString&) {
                             if (rResultado == R::Exitoso)
                                 ++fiFinales;
                         });
    }

    // The capture holds one round after the other with no sample lost or added in between;
    // returns the number of whole rounds. The first riIgnorar samples of every round are not
    // compared (a decoder that starts again mid-file may shape its first frame differently).
    static int Rondas_Seguidas(const QVector<qint16>& rCaptura, const QVector<qint16>& rRonda, int riIgnorar = 0) {
        // An empty round returns 0 here, which also keeps the modulo below from dividing by zero.
        if (rRonda.isEmpty())
            return 0;
        // For example, with a 100-sample round and a 250-sample capture, sample 230 is compared
        // with round[30]. The trailing half round is still compared, but the function returns 250
        // / 100 = 2. With riIgnorar = 4096, positions 0 to 4095 of every round are skipped.
        for (qsizetype i = 0; i < rCaptura.size(); ++i)
            if (i % rRonda.size() >= riIgnorar && rCaptura[i] != rRonda[i % rRonda.size()]) {
                // ADD_FAILURE records a failure without aborting the test. Returning 0 then also
                // fails the caller's count check.
                ADD_FAILURE() << "the capture departs from the sound at sample " << i;
                return 0;
            }
        return int(rCaptura.size() / rRonda.size());
    }

    // A player whose sound goes into psCaptura, with its successful ends counted in piFinales.
    TReproductorSonido& Reproductor_Capturado(bool rbTiempoReal = false) {
        // The output is installed before the player exists. rbTiempoReal is passed on so the
        // capture can pace itself like a real device.
        Usar_Salida(Salida_A_Wav(psCaptura, rbTiempoReal));
        // This replaces any player left from an earlier call in the same test.
        pReproductor = std::make_unique<TReproductorSonido>();
        Contar_Finales(*pReproductor, piFinales);
        return *pReproductor;
    }

    // Each test gets a fresh fixture, so this path, the player and the counter start anew every
    // time.
    QString psCaptura = Carpeta_De_Prueba() + QStringLiteral("/captura.wav");
    std::unique_ptr<TReproductorSonido> pReproductor;
    int piFinales = 0;
};

} // namespace

// This is one row of the repeat suite: a sound type and how strictly its capture is compared.
struct CasoRepeticion {
    const char* tipo;
    int ignorar;   // samples at the start of each round left out of the comparison
    bool sinPausa; // the rounds join in the output without a gap
};

// The fixture's capture helpers are combined with the per-type parameters.
class RepeatTest : public SoundPlayerTest, public ::testing::WithParamInterface<CasoRepeticion> {};

TEST_P(RepeatTest, ARepeatedSoundPlaysBackToBackUntilStopped) {
    const CasoRepeticion c = GetParam();
    const QString sonido = Sonido(QString::fromLatin1(c.tipo));
    // One play alone is the measure of a round.
    const QString unaVez = Carpeta_De_Prueba() + QStringLiteral("/una-vez.wav");
    {
        // The single play goes to its own file, so it never mixes with the looping capture made
        // below.
        Usar_Salida(Salida_A_Wav(unaVez));
        TReproductorSonido solo;
        int finalesSolo = 0;
        Contar_Finales(solo, finalesSolo);
        // An empty returned message means the play started. Comparing it as std::string makes
        // gtest print any error text.
        ASSERT_EQ(solo.Play_Audio(sonido, false).toStdString(), "");
        // The test waits for exactly one successful end before stopping, so unaVez holds one whole
        // round.
        ASSERT_TRUE(Esperar([&] { return finalesSolo == 1; }));
        solo.Stop_Audio();
    }

    TReproductorSonido& reproductor = Reproductor_Capturado();
    ASSERT_EQ(reproductor.Play_Audio(sonido, true).toStdString(), "");
    // Two ends prove that the loop started the sound again at least once.
    ASSERT_TRUE(Esperar([&] { return piFinales >= 2; }));
    EXPECT_TRUE(reproductor.MediaPlayer().Tocando());
    reproductor.Stop_Audio();
    EXPECT_FALSE(reproductor.MediaPlayer().Tocando());
    EXPECT_FALSE(reproductor.Loop_Sound());
    // The count is taken at the stop. Letting the event loop run afterwards must bring no further
    // end.
    const int finalesAlParar = piFinales;
    Dejar_Correr();
    EXPECT_EQ(piFinales, finalesAlParar);

    // For types whose restart the capture keeps, the captured rounds must follow each other with
    // no gap.
    if (c.sinPausa) {
        EXPECT_GE(Rondas_Seguidas(Muestras_Wav(psCaptura), Muestras_Wav(unaVez), c.ignorar), 2);
    }
}

// An au file cannot start again in place (its parser seeks into the header), so it repeats by
// playing again from scratch, which the capture does not keep.
INSTANTIATE_TEST_SUITE_P(Types, RepeatTest,
                         ::testing::Values(CasoRepeticion{"wav", 0, true}, CasoRepeticion{"aiff", 0, true},
                                           CasoRepeticion{"mp3", 0, true}, CasoRepeticion{"wma", 4096, true},
                                           CasoRepeticion{"au", 0, false}),
                         [](const ::testing::TestParamInfo<CasoRepeticion>& rInfo) {
                             // The parameter name becomes the test name's suffix, for example
                             // "wav" or "au".
                             return std::string(rInfo.param.tipo);
                         });

TEST_F(SoundPlayerTest, WithoutRepeatTheSoundPlaysOnce) {
    const QString sonido = Sonido(QStringLiteral("wav"));
    TReproductorSonido& reproductor = Reproductor_Capturado();

    ASSERT_EQ(reproductor.Play_Audio(sonido, false).toStdString(), "");
    ASSERT_TRUE(Esperar([&] { return piFinales == 1; }));
    // Pending events run here, so a late second end would still be counted before the check.
    Dejar_Correr();
    EXPECT_EQ(piFinales, 1);
    EXPECT_FALSE(reproductor.MediaPlayer().Tocando());
    reproductor.Stop_Audio();
    // Without repeat, the capture is exactly the file's own samples.
    EXPECT_EQ(Muestras_Wav(psCaptura), Muestras_Wav(sonido));
}

// This uses the real-time capture, so the second round is still playing when the first end
// arrives.
TEST_F(SoundPlayerTest, TheNoEventInstructionEndsTheLoopAfterTheRunningPlay) {
    const QString sonido = Sonido(QStringLiteral("wav"));
    TReproductorSonido& reproductor = Reproductor_Capturado(true);

    ASSERT_EQ(reproductor.Play_Audio(sonido, true).toStdString(), "");
    ASSERT_TRUE(Esperar([&] { return piFinales == 1; }));
    reproductor.Sin_Notificar(); // the second round is playing now: it is the last one
    ASSERT_TRUE(Esperar([&] { return !reproductor.MediaPlayer().Tocando(); }));
    Dejar_Correr();
    // The round that was playing when Sin_Notificar was called ends without a successful Notify,
    // so the count stays at 1.
    EXPECT_EQ(piFinales, 1);
    reproductor.Stop_Audio();

    EXPECT_EQ(Rondas_Seguidas(Muestras_Wav(psCaptura), Muestras_Wav(sonido)), 2);
    EXPECT_EQ(Muestras_Wav(psCaptura).size(), 2 * Muestras_Wav(sonido).size()) << "the last round is whole";
}

// Stopping both players of an organizer that never played must raise no Error_Audio.
TEST_F(SoundPlayerTest, StopOnAnIdlePlayerDoesNothing) {
    TSonidosOrganizer sonidos;
    int errores = 0;
    QObject::connect(&sonidos, &TSonidosOrganizer::Error_Audio, [&] { ++errores; });
    sonidos.Stop_Audio_Interno();
    sonidos.Stop_Audio_Thread();
    Dejar_Correr();
    EXPECT_EQ(errores, 0);
    EXPECT_FALSE(sonidos.MediaPlayerInterno.MediaPlayer().Tocando());
    EXPECT_FALSE(sonidos.MediaPlayerThread.MediaPlayer().Tocando());
}

TEST_F(SoundPlayerTest, OrganizersTwoPlayersPlayAndStopIndependently) {
    TSonidosOrganizer sonidos;
    int finalesInterno = 0;
    int finalesThread = 0;
    Contar_Finales(sonidos.MediaPlayerInterno, finalesInterno);
    Contar_Finales(sonidos.MediaPlayerThread, finalesThread);

    // The thread player loops the au sound while the internal player loops the wav sound. Both
    // loop flags must read true.
    sonidos.Play_Audio_Thread(Sonido(QStringLiteral("au")), true);
    sonidos.Play_Audio_Interno(nullptr, Sonido(QStringLiteral("wav")), true, true);
    EXPECT_TRUE(sonidos.pbLoopSound());
    EXPECT_TRUE(sonidos.pbLoopSoundThread());
    ASSERT_TRUE(Esperar([&] { return finalesInterno >= 1 && finalesThread >= 1; }));

    sonidos.Stop_Audio_Interno();
    EXPECT_FALSE(sonidos.MediaPlayerInterno.MediaPlayer().Tocando());
    EXPECT_FALSE(sonidos.pbLoopSound());
    // Two more ends, rather than one, show that the thread player went round again after the
    // internal player was stopped.
    const int siguiente = finalesThread + 2;
    ASSERT_TRUE(Esperar([&] { return finalesThread >= siguiente; })) << "the reminder's sound goes on";
    EXPECT_TRUE(sonidos.MediaPlayerThread.MediaPlayer().Tocando());

    // And the other way round.
    sonidos.Play_Audio_Interno(nullptr, Sonido(QStringLiteral("wav")), true, true);
    // This is the reverse check: stopping the thread player leaves the internal player playing,
    // and the thread player's count stops growing.
    sonidos.Stop_Audio_Thread();
    EXPECT_FALSE(sonidos.MediaPlayerThread.MediaPlayer().Tocando());
    EXPECT_TRUE(sonidos.MediaPlayerInterno.MediaPlayer().Tocando());
    const int ultimoThread = finalesThread;
    const int siguienteInterno = finalesInterno + 1;
    ASSERT_TRUE(Esperar([&] { return finalesInterno >= siguienteInterno; }));
    EXPECT_EQ(finalesThread, ultimoThread);
    sonidos.Stop_Audio_Interno();
}

TEST_F(SoundPlayerTest, OnlyThePreviewReportsAFileItCannotOpen) {
    TSonidosOrganizer sonidos;
    std::vector<std::pair<QObject*, QString>> errores;
    QObject::connect(&sonidos, &TSonidosOrganizer::Error_Audio,
                     [&](QObject* rOwner, const QString& rsMensaje) { errores.emplace_back(rOwner, rsMensaje); });
    const QString roto = Archivo_Que_No_Es_Sonido();
    QObject dueno;

    // Neither this call, with its two flags false, nor the thread call emits Error_Audio for the
    // broken file.
    sonidos.Play_Audio_Interno(&dueno, roto, false, false);
    sonidos.Play_Audio_Thread(roto, true);
    EXPECT_TRUE(errores.empty());

    // Only with both flags true does the internal call report the error, and the report carries
    // the owner passed in.
    sonidos.Play_Audio_Interno(&dueno, roto, true, true);
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(errores[0].first, &dueno);
    EXPECT_EQ(errores[0].second, QStringLiteral("Error 204. This appears to be a text file"));
    EXPECT_FALSE(sonidos.MediaPlayerInterno.MediaPlayer().Tocando());
    EXPECT_FALSE(sonidos.MediaPlayerThread.MediaPlayer().Tocando());
}

TEST_F(SoundPlayerTest, AFiredRemindersSoundComesFromTheHandOverValues) {
    const QString carpeta = Carpeta_De_Prueba() + QStringLiteral("/sonidos/");
    const QString predeterminado = QStringLiteral("barrido.au");
    const QString propio = Sonido(QStringLiteral("wav"));
    // The return value is not kept. The call is made for its effect, so the au sound is in place
    // before the cases run.
    Sonido(QStringLiteral("au"));
    const QString falta = carpeta + QStringLiteral("borrado.mp3");
    // In this table, usarDefault 1 plays the default sound from the folder, while 0 and 2 play
    // pathDelSonido. For example, {1, "barrido.au", propio, 0} plays carpeta + "barrido.au"
    // without repeating.
    struct Caso {
        int usarDefault;
        QString defaultSound;
        QString pathDelSonido;
        int repetir;
        QString suena; // empty: silence
    };
    const Caso casos[] = {
        {1, predeterminado, propio, 0, carpeta + predeterminado},
        {1, predeterminado, propio, 1, carpeta + predeterminado},
        {0, predeterminado, propio, 1, propio},
        {2, predeterminado, propio, 0, propio},
        {1, QStringLiteral("borrado.mp3"), propio, 1, {}}, // the default sound was deleted: no fallback
        {1, QString(), propio, 0, {}},                     // no default sound: the folder itself is no sound
        {0, predeterminado, falta, 1, {}},
    };
    // A new organizer is made for each case, so no loop or player state carries over from the
    // previous row.
    for (const Caso& c : casos) {
        TSonidosOrganizer sonidos;
        int errores = 0;
        QObject::connect(&sonidos, &TSonidosOrganizer::Error_Audio, [&] { ++errores; });
        sonidos.Tocar_Sonido_Thread(carpeta, c.defaultSound, c.usarDefault, c.repetir, c.pathDelSonido);
        const TMediaPlayer& player = sonidos.MediaPlayerThread.MediaPlayer();
        SCOPED_TRACE(c.usarDefault);
        SCOPED_TRACE(c.defaultSound.toStdString() + " / " + c.pathDelSonido.toStdString());
        // The thread player is playing exactly when the row names a sound. Rows expecting silence
        // must also leave it stopped.
        EXPECT_EQ(player.Tocando(), !c.suena.isEmpty());
        if (!c.suena.isEmpty()) {
            EXPECT_EQ(player.Archivo(), c.suena);
            // Only repetir == 1 turns the thread loop on; 0 plays once.
            EXPECT_EQ(sonidos.pbLoopSoundThread(), c.repetir == 1);
        }
        EXPECT_FALSE(sonidos.MediaPlayerInterno.MediaPlayer().Tocando());
        // Even the silent cases, with a deleted default, a folder, or a missing file, raise no
        // Error_Audio on this path.
        EXPECT_EQ(errores, 0);
    }
}
