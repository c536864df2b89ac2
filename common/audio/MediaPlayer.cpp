#include "common/audio/MediaPlayer.h"

#include "common/audio/gst/ElementosGst.h"
#include "common/audio/gst/MediaPlayerGst.h"
#include "common/audio/gst/SalidaAudio.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

namespace {
constexpr GstClockTime piEsperaApertura = 10 * GST_SECOND;
constexpr int piEsperaErrorMs = 2000;

// The file source opens and reads in the caller's thread and in its streaming thread with plain
// blocking calls that no state change can interrupt: a FIFO that nobody writes holds the open
// for ever, one whose writer stays silent holds the read, and the time-out above never gets its
// turn. So only a regular file (or a link to one) reaches the pipeline; a name that does not
// exist goes on, for the media layer's own "not found".
QString Fuente_Sin_Respuesta(const QString& rsArchivo) {
    const QFileInfo archivo(rsArchivo);
    if (!archivo.exists() || archivo.isFile())
        return {};
    return QStringLiteral("The sound file is not a regular file");
}
} // namespace

TMediaPlayer::TMediaPlayer(QObject* rPadre) : QObject(rPadre), pGst(std::make_unique<TGst>(this)) {}

TMediaPlayer::~TMediaPlayer() = default;

// Whether the next end of the sound is held back for a repeat: only when the play it belongs
// to ends with an event that the owner has promised to answer with another play.
void TMediaPlayer::Actualizar_Enlace() {
    bool enlazar = false;
    if (peEstado == TEstado::Detenido)
        enlazar = pbRepetirSinPausa && !pbSinNotificar;
    else if (peEstado == TEstado::Tocando)
        enlazar = pbRepetirSinPausa && pbEventoPedido;
    pGst->pbEnlazar = enlazar && pGst->pbSeReiniciaEnSitio;
}

bool TMediaPlayer::Tomar_Notificacion() {
    const bool pide = !pbSinNotificar;
    pbSinNotificar = false;
    return pide;
}

void TMediaPlayer::Avisar(TResultadoNotify rResultado, const QString& rsError) {
    if (!pbEventoPedido)
        return;
    pbEventoPedido = false;
    Q_EMIT Notify(rResultado, rsError);
}

// A play ended by a command is reported after the command has returned, as a device would.
void TMediaPlayer::Avisar_Luego(TResultadoNotify rResultado, const QString& rsError) {
    if (!pbEventoPedido)
        return;
    pbEventoPedido = false;
    QMetaObject::invokeMethod(
        this, [this, rResultado, rsError] { Q_EMIT Notify(rResultado, rsError); }, Qt::QueuedConnection);
}

QString TMediaPlayer::Abrir(const QString& rsArchivo) {
    TGst& g = *pGst;
    Tomar_Notificacion();
    g.Cambiar_Estado(GST_STATE_NULL);
    Avisar_Luego(TResultadoNotify::Abortado);
    peEstado = TEstado::Cerrado;
    psArchivo = rsArchivo;
    if (!g.pPlaybin)
        return g.psErrorSalida;
    if (QString texto = Fuente_Sin_Respuesta(rsArchivo); !texto.isEmpty())
        return texto;

    GError* errorUri = nullptr;
    gchar* uri = gst_filename_to_uri(QFile::encodeName(rsArchivo).constData(), &errorUri);
    if (!uri) {
        QString texto = QString::fromUtf8(errorUri->message);
        g_error_free(errorUri);
        return texto;
    }
    g_object_set(g.pPlaybin, "uri", uri, nullptr);
    g_free(uri);

    // Prerolling decodes the first sound, so a file that no decoder takes fails here.
    GstStateChangeReturn r = gst_element_set_state(g.pPlaybin, GST_STATE_PAUSED);
    if (r == GST_STATE_CHANGE_ASYNC)
        r = gst_element_get_state(g.pPlaybin, nullptr, nullptr, piEsperaApertura);
    QString texto;
    if (r == GST_STATE_CHANGE_FAILURE || r == GST_STATE_CHANGE_ASYNC) {
        QMutexLocker bloqueo(&g.pMutex);
        // The element that failed may post its error a moment after the state change gave up.
        if (r == GST_STATE_CHANGE_FAILURE && g.psError.isEmpty())
            g.pHayError.wait(&g.pMutex, QDeadlineTimer(piEsperaErrorMs));
        texto = !g.psError.isEmpty()          ? g.psError
                : r == GST_STATE_CHANGE_ASYNC ? QStringLiteral("The sound file took too long to open")
                                              : QStringLiteral("The sound file could not be opened");
    } else if (g.pbSalidaPorDefecto && Salida_Sin_Dispositivo(g.pSalida)) {
        QMutexLocker bloqueo(&g.pMutex);
        texto = !g.psAvisoSalida.isEmpty() ? g.psAvisoSalida : QStringLiteral("No audio output device is available");
    }
    if (!texto.isEmpty()) {
        g.Cambiar_Estado(GST_STATE_NULL);
        return texto;
    }
    // The au parser seeks to the file's header instead of its first sample, so an au file
    // repeats by playing again from scratch, with a short pause, rather than with a click.
    g.pbSeReiniciaEnSitio = !Contiene_Elemento(g.pPlaybin, "auparse");
    peEstado = TEstado::Detenido;
    Actualizar_Enlace();
    return {};
}

void TMediaPlayer::Play() {
    TGst& g = *pGst;
    const bool pide = Tomar_Notificacion();
    if (peEstado == TEstado::Cerrado)
        return;
    bool arrancar = true;
    bool reiniciarRonda = false;
    if (peEstado == TEstado::Tocando) {
        arrancar = false;
        // A round that ended with its end held back starts again in place (this play answers the
        // round's message if it is still on its way); any other play goes on.
        reiniciarRonda = g.pbRetenido.load();
        if (reiniciarRonda)
            g.piGeneracion.fetch_add(1);
        Avisar_Luego(TResultadoNotify::Reemplazado);
    } else if (peEstado == TEstado::AlFinal) {
        // The file is opened again, and may have been replaced by something that never answers.
        if (const QString texto = Fuente_Sin_Respuesta(psArchivo); !texto.isEmpty()) {
            g.Cambiar_Estado(GST_STATE_NULL);
            peEstado = TEstado::Cerrado;
            pbEventoPedido = pide;
            Avisar_Luego(TResultadoNotify::Fallido, texto);
            return;
        }
        // From the beginning: a fresh run of the same file. It prerolls before Play returns, as
        // an open does, so that no later command stops it while it is still finding its
        // decoders (a moment in which GStreamer's decoder bins have been seen to deadlock).
        g.Cambiar_Estado(GST_STATE_READY);
        if (gst_element_set_state(g.pPlaybin, GST_STATE_PAUSED) == GST_STATE_CHANGE_ASYNC)
            gst_element_get_state(g.pPlaybin, nullptr, nullptr, piEsperaApertura);
    }
    pbEventoPedido = pide;
    peEstado = TEstado::Tocando;
    Actualizar_Enlace();
    if (reiniciarRonda && !g.Reiniciar_Ronda())
        g.Soltar_Fin();
    if (arrancar)
        gst_element_set_state(g.pPlaybin, GST_STATE_PLAYING);
}

void TMediaPlayer::Stop() {
    TGst& g = *pGst;
    Tomar_Notificacion();
    if (peEstado == TEstado::Tocando) {
        g.piGeneracion.fetch_add(1);
        g.pbEnlazar = false;
        // A round whose end is held back is over: a later play starts from the beginning.
        peEstado = g.pbRetenido.load() ? TEstado::AlFinal : TEstado::Detenido;
        gst_element_set_state(g.pPlaybin, GST_STATE_PAUSED);
    }
    Avisar_Luego(TResultadoNotify::Abortado);
}

void TMediaPlayer::Cerrar() {
    Tomar_Notificacion();
    pGst->Cambiar_Estado(GST_STATE_NULL);
    peEstado = TEstado::Cerrado;
    Avisar_Luego(TResultadoNotify::Abortado);
}

bool TMediaPlayer::Tocando() const {
    return peEstado == TEstado::Tocando;
}

QString TMediaPlayer::Archivo() const {
    return psArchivo;
}

void TMediaPlayer::Sin_Notificar() {
    pbSinNotificar = true;
    pbEventoPedido = false;
    Actualizar_Enlace();
    if (peEstado == TEstado::Tocando)
        pGst->Soltar_Fin();
}

void TMediaPlayer::Repetir_Sin_Pausa(bool rbRepetir) {
    pbRepetirSinPausa = rbRepetir;
    Actualizar_Enlace();
}

void TMediaPlayer::Recibir_Mensaje(quint64 riGeneracion, int riTipo, const QString& rsTexto) {
    TGst& g = *pGst;
    if (riGeneracion != g.piGeneracion.load())
        return;
    switch (riTipo) {
    case TGst::mFin:
        peEstado = TEstado::AlFinal;
        Actualizar_Enlace();
        Avisar(TResultadoNotify::Exitoso);
        break;
    case TGst::mRonda:
        // The round reached its end, held back at the output; the owner's Play starts the next.
        Avisar(TResultadoNotify::Exitoso);
        if (riGeneracion == g.piGeneracion.load() && g.pbRetenido.load())
            g.Soltar_Fin();
        break;
    case TGst::mError:
        g.Cambiar_Estado(GST_STATE_READY);
        peEstado = TEstado::AlFinal;
        Avisar(TResultadoNotify::Fallido, rsTexto);
        break;
    }
}
