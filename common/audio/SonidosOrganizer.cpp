/*
 * Sends the main window's sounds to two separate players. Previews go through MediaPlayerInterno,
 * whose open failures can be reported by Error_Audio, and fired reminders go through
 * MediaPlayerThread, whose failures are dropped.
 */
#include "common/audio/SonidosOrganizer.h"

#include <QFileInfo>

TSonidosOrganizer::TSonidosOrganizer(QObject* rPadre) : QObject(rPadre) {}

void TSonidosOrganizer::Play_Audio_Interno(QObject* rOwner, const QString& rsFile, bool rbLoop, bool rbMostrarError) {
    const QString error = MediaPlayerInterno.Play_Audio(rsFile, rbLoop);
    if (!error.isEmpty() && rbMostrarError)
        Q_EMIT Error_Audio(rOwner, QStringLiteral("Error 204. ") + error);
}

void TSonidosOrganizer::Stop_Audio_Interno() {
    MediaPlayerInterno.Stop_Audio();
}

void TSonidosOrganizer::Play_Audio_Thread(const QString& rsFile, bool rbLoop) {
    MediaPlayerThread.Play_Audio(rsFile, rbLoop);
}

void TSonidosOrganizer::Stop_Audio_Thread() {
    MediaPlayerThread.Stop_Audio();
}

void TSonidosOrganizer::Tocar_Sonido_Thread(const QString& rsAppDataSoundsAllUsers, const QString& rsDefaultSound,
                                            int riThreadUsarSonidoDefault, int riThreadRepetirSonido,
                                            const QString& rsThreadPathDelSonido) {
    // Any value of riThreadUsarSonidoDefault other than 1 picks the task's own path. The default
    // path is a plain join, so rsAppDataSoundsAllUsers must end in a separator.
    const QString archivo =
        riThreadUsarSonidoDefault == 1 ? rsAppDataSoundsAllUsers + rsDefaultSound : rsThreadPathDelSonido;
    // A folder is no sound: only a file counts as existing.
    if (QFileInfo(archivo).isFile())
        Play_Audio_Thread(archivo, riThreadRepetirSonido == 1);
}
