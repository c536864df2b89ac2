#pragma once
#include "common/audio/MediaPlayer.h"

#include <QObject>
#include <QString>

// One player with its repeat flag and the rules every caller of both programs plays by: play a
// file once or over and over, stop, and play again after each end while the flag is set.
class TReproductorSonido : public QObject {
    Q_OBJECT
public:
    explicit TReproductorSonido(QObject* rPadre = nullptr);

    // Repeat flag := rbLoop; opens rsFile (ending the sound before) and plays it. Returns an
    // empty text, or the failure text when the file could not be opened.
    QString Play_Audio(const QString& rsFile, bool rbLoop);
    // Clears the repeat flag, stops the sound and closes the file.
    void Stop_Audio();
    // The play that is running is the last one: no end-of-play event, so no repeat after it.
    void Sin_Notificar();

    bool Loop_Sound() const { return pbLoopSound; }
    TMediaPlayer& MediaPlayer() { return pMediaPlayer; }
    const TMediaPlayer& MediaPlayer() const { return pMediaPlayer; }

private:
    void MediaPlayerNotify(TMediaPlayer::TResultadoNotify rResultado);

    TMediaPlayer pMediaPlayer;
    bool pbLoopSound = false;
};
