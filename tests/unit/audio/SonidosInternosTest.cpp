#include "FixturasAudio.h"
#include "common/audio/MediaPlayer.h"

#include "EntornoPrueba.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace FixturasAudio;

// The built-in sounds as the programs find them (bin/../share/nerla-organizer/sounds): each one
// must be an mp3 the player opens and plays to its end, 1 to 4 seconds long.
TEST(BuiltInSounds, EveryBuiltInSoundPlaysForOneToFourSeconds) {
    const QDir carpeta(qEnvironmentVariable("NERLA_BIN_DIR") + QStringLiteral("/../share/nerla-organizer/sounds"));
    const QString captura = Carpeta_De_Prueba() + QStringLiteral("/captura.wav");
    Usar_Salida(Salida_A_Wav(captura));
    TMediaPlayer player;
    int finales = 0;
    QObject::connect(&player, &TMediaPlayer::Notify, [&](TMediaPlayer::TResultadoNotify rResultado, const QString&) {
        if (rResultado == TMediaPlayer::TResultadoNotify::Exitoso)
            ++finales;
    });

    for (int n = 1; n <= 12; ++n) {
        const QString archivo = carpeta.filePath(QStringLiteral("s%1.mp3").arg(n));
        SCOPED_TRACE(archivo.toStdString());
        ASSERT_TRUE(QFileInfo(archivo).isFile());
        ASSERT_EQ(player.Abrir(archivo).toStdString(), "");
        player.Play();
        ASSERT_TRUE(Esperar([&] { return finales == n; }));
        player.Cerrar();
        const double segundos = Muestras_Wav(captura).size() / 44100.0;
        EXPECT_GE(segundos, 1.0);
        EXPECT_LE(segundos, 4.0);
    }
}
