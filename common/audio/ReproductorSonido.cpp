#include "common/audio/ReproductorSonido.h"

TReproductorSonido::TReproductorSonido(QObject* rPadre) : QObject(rPadre) {
    connect(&pMediaPlayer, &TMediaPlayer::Notify, this,
            [this](TMediaPlayer::TResultadoNotify rResultado, const QString&) { MediaPlayerNotify(rResultado); });
}

QString TReproductorSonido::Play_Audio(const QString& rsFile, bool rbLoop) {
    pbLoopSound = rbLoop;
    // The repeat rule below plays again after every successful end, which is what the player
    // needs to know to join the rounds without a gap.
    pMediaPlayer.Repetir_Sin_Pausa(rbLoop);
    QString error = pMediaPlayer.Abrir(rsFile);
    if (!error.isEmpty())
        return error;
    pMediaPlayer.Play();
    return {};
}

void TReproductorSonido::Stop_Audio() {
    pbLoopSound = false;
    pMediaPlayer.Repetir_Sin_Pausa(false);
    if (pMediaPlayer.Tocando())
        pMediaPlayer.Stop();
    pMediaPlayer.Cerrar();
}

void TReproductorSonido::Sin_Notificar() {
    pMediaPlayer.Sin_Notificar();
}

void TReproductorSonido::MediaPlayerNotify(TMediaPlayer::TResultadoNotify rResultado) {
    if (rResultado == TMediaPlayer::TResultadoNotify::Exitoso && pbLoopSound)
        pMediaPlayer.Play();
}
