#include "common/audio/gst/MediaPlayerGst.h"

#include "common/audio/gst/SalidaAudio.h"

#include <QMutexLocker>
#include <mutex>

namespace {

constexpr guint piPlayFlagAudio = 0x2; // playbin's GST_PLAY_FLAG_AUDIO: no video or subtitle sinks

QString Iniciar_GStreamer() {
    static QString error;
    static std::once_flag una;
    std::call_once(una, [] {
        GError* e = nullptr;
        if (!gst_init_check(nullptr, nullptr, &e)) {
            error = e ? QString::fromUtf8(e->message) : QStringLiteral("GStreamer could not be initialised");
            if (e)
                g_error_free(e);
            return;
        }
        // GStreamer 1.22's aiff parser starts pushing sound before playbin's decoder bin has
        // linked it; the open then often hangs and its error is swallowed. The libav aiff
        // demuxer, used when the parser is out of the running, has no such race.
        if (GstPluginFeature* aiff = gst_registry_lookup_feature(gst_registry_get(), "aiffparse")) {
            if (GstPluginFeature* otro = gst_registry_lookup_feature(gst_registry_get(), "avdemux_aiff")) {
                gst_plugin_feature_set_rank(aiff, GST_RANK_NONE);
                gst_object_unref(otro);
            }
            gst_object_unref(aiff);
        }
    });
    return error;
}

QString Texto_De_Mensaje(GstMessage* rMensaje) {
    GError* error = nullptr;
    if (GST_MESSAGE_TYPE(rMensaje) == GST_MESSAGE_ERROR)
        gst_message_parse_error(rMensaje, &error, nullptr);
    else
        gst_message_parse_warning(rMensaje, &error, nullptr);
    QString texto = error ? QString::fromUtf8(error->message) : QString();
    if (error)
        g_error_free(error);
    return texto;
}

} // namespace

TMediaPlayer::TGst::TGst(TMediaPlayer* rDueno) : pDueno(rDueno) {
    gst_segment_init(&pSegmento, GST_FORMAT_TIME);
    psErrorSalida = Iniciar_GStreamer();
    if (!psErrorSalida.isEmpty())
        return;
    TSalidaAudio salida = Crear_Salida_Audio();
    if (!salida.pElemento) {
        psErrorSalida = salida.psError;
        return;
    }
    pPlaybin = gst_element_factory_make("playbin", nullptr);
    if (!pPlaybin) {
        gst_object_unref(gst_object_ref_sink(salida.pElemento));
        psErrorSalida = QStringLiteral("GStreamer element \"playbin\" is not installed");
        return;
    }
    gst_object_ref_sink(pPlaybin);
    pSalida = salida.pElemento;
    pbSalidaPorDefecto = salida.pbPorDefecto;
    g_object_set(pPlaybin, "audio-sink", pSalida, "flags", piPlayFlagAudio, nullptr);
    pEntrada = gst_element_get_static_pad(pSalida, "sink");
    if (pEntrada)
        gst_pad_add_probe(pEntrada,
                          GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST |
                                          GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                          &TGst::Al_Dato, this, nullptr);
    pBus = gst_element_get_bus(pPlaybin);
    gst_bus_set_sync_handler(pBus, &TGst::Al_Mensaje, this, nullptr);
}

TMediaPlayer::TGst::~TGst() {
    if (!pPlaybin)
        return;
    // Going to NULL joins every streaming thread, so nothing calls back into this afterwards.
    gst_element_set_state(pPlaybin, GST_STATE_NULL);
    Esperar_Hilo_Fin();
    gst_bus_set_sync_handler(pBus, nullptr, nullptr, nullptr);
    gst_object_unref(pBus);
    if (pEntrada)
        gst_object_unref(pEntrada);
    gst_object_unref(pPlaybin);
}

void TMediaPlayer::TGst::Cambiar_Estado(GstState rEstado) {
    piGeneracion.fetch_add(1);
    pbEnlazar = false;
    if (pPlaybin)
        gst_element_set_state(pPlaybin, rEstado);
    if (rEstado <= GST_STATE_READY) {
        Esperar_Hilo_Fin();
        // No streaming thread is left to see these.
        pbRetenido = false;
        pbSoltando = false;
        pbSaltarFlush = false;
        piFinRonda = 0;
        gst_segment_init(&pSegmento, GST_FORMAT_TIME);
        QMutexLocker bloqueo(&pMutex);
        psError.clear();
        psAvisoSalida.clear();
    }
}

bool TMediaPlayer::TGst::Reiniciar_Ronda() {
    pbRetenido = false;
    pbSaltarFlush = true;
    // Sent up from the output, so the pipeline itself (which would reset its clock and make the
    // output preroll again) never takes part.
    // An open end ("to the end of the file") makes the au parser play nothing at all, so the
    // end is given, past where the file really ends.
    gint64 duracion = -1;
    const bool conFin = gst_element_query_duration(pPlaybin, GST_FORMAT_TIME, &duracion) && duracion > 0;
    GstEvent* busqueda = gst_event_new_seek(
        1.0, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), GST_SEEK_TYPE_SET, 0,
        conFin ? GST_SEEK_TYPE_SET : GST_SEEK_TYPE_NONE, conFin ? duracion + gint64(GST_SECOND) : -1);
    if (gst_pad_push_event(pEntrada, busqueda))
        return true;
    pbSaltarFlush = false;
    pbRetenido = true; // still held: the caller lets it through
    return false;
}

void TMediaPlayer::TGst::Soltar_Fin() {
    if (!pbRetenido.exchange(false))
        return;
    pbSoltando = true;
    // The output waits for its sound to play out before it takes an end; that wait belongs in
    // a thread of its own, not in the owner's. Leaving READY wakes it, so the join is short.
    Esperar_Hilo_Fin();
    pHiloFin = std::thread([pad = pEntrada] { gst_pad_send_event(pad, gst_event_new_eos()); });
}

void TMediaPlayer::TGst::Esperar_Hilo_Fin() {
    if (pHiloFin.joinable())
        pHiloFin.join();
}

void TMediaPlayer::TGst::Enviar(TipoMensaje rTipo, const QString& rsTexto) {
    const quint64 generacion = piGeneracion.load();
    TMediaPlayer* dueno = pDueno;
    QMetaObject::invokeMethod(
        dueno, [dueno, generacion, rTipo, rsTexto] { dueno->Recibir_Mensaje(generacion, rTipo, rsTexto); },
        Qt::QueuedConnection);
}

GstBusSyncReply TMediaPlayer::TGst::Al_Mensaje(GstBus*, GstMessage* rMensaje, gpointer rDatos) {
    auto* g = static_cast<TGst*>(rDatos);
    switch (GST_MESSAGE_TYPE(rMensaje)) {
    case GST_MESSAGE_EOS:
        g->Enviar(mFin);
        break;
    case GST_MESSAGE_ERROR: {
        const QString texto = Texto_De_Mensaje(rMensaje);
        {
            QMutexLocker bloqueo(&g->pMutex);
            if (g->psError.isEmpty())
                g->psError = texto;
            g->pHayError.wakeAll();
        }
        g->Enviar(mError, texto);
        break;
    }
    case GST_MESSAGE_WARNING:
        // The default output reports here why it found no device to play on.
        if (GST_MESSAGE_SRC(rMensaje) == GST_OBJECT(g->pSalida)) {
            QMutexLocker bloqueo(&g->pMutex);
            g->psAvisoSalida = Texto_De_Mensaje(rMensaje);
        }
        break;
    default:
        break;
    }
    return GST_BUS_DROP;
}

GstPadProbeReturn TMediaPlayer::TGst::Al_Dato(GstPad*, GstPadProbeInfo* rInfo, gpointer rDatos) {
    auto* g = static_cast<TGst*>(rDatos);
    const GstPadProbeType tipo = GST_PAD_PROBE_INFO_TYPE(rInfo);
    if (tipo & (GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST)) {
        GstBuffer* buffer = nullptr;
        if (tipo & GST_PAD_PROBE_TYPE_BUFFER) {
            buffer = GST_PAD_PROBE_INFO_BUFFER(rInfo);
        } else {
            GstBufferList* lista = GST_PAD_PROBE_INFO_BUFFER_LIST(rInfo);
            const guint largo = gst_buffer_list_length(lista);
            if (largo == 0)
                return GST_PAD_PROBE_OK;
            buffer = gst_buffer_list_get(lista, largo - 1);
        }
        GstClockTime fin = GST_BUFFER_PTS(buffer);
        if (GST_CLOCK_TIME_IS_VALID(fin) && GST_BUFFER_DURATION_IS_VALID(buffer))
            fin += GST_BUFFER_DURATION(buffer);
        const guint64 tiempo = gst_segment_to_running_time(&g->pSegmento, GST_FORMAT_TIME, fin);
        if (GST_CLOCK_TIME_IS_VALID(tiempo) && tiempo > g->piFinRonda.load())
            g->piFinRonda = tiempo;
        return GST_PAD_PROBE_OK;
    }

    GstEvent* evento = GST_PAD_PROBE_INFO_EVENT(rInfo);
    switch (GST_EVENT_TYPE(evento)) {
    case GST_EVENT_EOS:
        if (g->pbSoltando.exchange(false) || !g->pbEnlazar.load())
            return GST_PAD_PROBE_OK;
        g->pbRetenido = true;
        g->Enviar(mRonda);
        return GST_PAD_PROBE_DROP;
    case GST_EVENT_FLUSH_START:
    case GST_EVENT_FLUSH_STOP:
        return g->pbSaltarFlush.load() ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
    case GST_EVENT_SEGMENT: {
        const GstSegment* segmento = nullptr;
        gst_event_parse_segment(evento, &segmento);
        gst_segment_copy_into(segmento, &g->pSegmento);
        if (!g->pbSaltarFlush.exchange(false))
            return GST_PAD_PROBE_OK;
        g->pSegmento.base = g->piFinRonda.load();
        GstEvent* nuevo = gst_event_new_segment(&g->pSegmento);
        gst_event_set_seqnum(nuevo, gst_event_get_seqnum(evento));
        gst_event_unref(evento);
        GST_PAD_PROBE_INFO_DATA(rInfo) = nuevo;
        return GST_PAD_PROBE_OK;
    }
    default:
        return GST_PAD_PROBE_OK;
    }
}
