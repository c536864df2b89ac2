#pragma once
#include "common/audio/ReproductorSonido.h"

#include <QObject>
#include <QString>

// The two players of Organizer's main window: MediaPlayerInterno (with its flag pbLoopSound)
// for the sounds the user previews, MediaPlayerThread (pbLoopSoundThread) for the sound of a
// reminder fired with the taskbar notification alone. Kept apart so a reminder can ring while
// the user previews another sound, and each stops without touching the other.
class TSonidosOrganizer : public QObject {
    Q_OBJECT
public:
    explicit TSonidosOrganizer(QObject* rPadre = nullptr);

    // A failure to open rsFile is reported through Error_Audio when rbMostrarError is set.
    void Play_Audio_Interno(QObject* rOwner, const QString& rsFile, bool rbLoop, bool rbMostrarError);
    void Stop_Audio_Interno();
    // Failures are never reported.
    void Play_Audio_Thread(const QString& rsFile, bool rbLoop);
    void Stop_Audio_Thread();
    // Sound of a fired reminder, from the values the alert thread handed over: the default sound
    // (rsAppDataSoundsAllUsers + rsDefaultSound) when riThreadUsarSonidoDefault is 1, else the
    // reminder's own file; repeated when riThreadRepetirSonido is 1. A missing file plays nothing
    // and is not reported.
    void Tocar_Sonido_Thread(const QString& rsAppDataSoundsAllUsers, const QString& rsDefaultSound,
                             int riThreadUsarSonidoDefault, int riThreadRepetirSonido,
                             const QString& rsThreadPathDelSonido);

    // The task editor's repeat box: a repeating preview ends after the play that is running.
    void Sin_Notificar_Interno() { MediaPlayerInterno.Sin_Notificar(); }

    bool pbLoopSound() const { return MediaPlayerInterno.Loop_Sound(); }
    bool pbLoopSoundThread() const { return MediaPlayerThread.Loop_Sound(); }

    TReproductorSonido MediaPlayerInterno;
    TReproductorSonido MediaPlayerThread;

Q_SIGNALS:
    // "Error 204. " + the failure text; the owner shows it in a message box titled "Error"
    // that belongs to rOwner.
    void Error_Audio(QObject* rOwner, const QString& rsMensaje);
};
