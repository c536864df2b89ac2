#pragma once
#include "common/audio/MediaPlayer.h"

#include <QMutex>
#include <QString>
#include <QWaitCondition>
#include <atomic>
#include <gst/gst.h>
#include <thread>

// The GStreamer side of a player: the pipeline and what its streaming threads touch
// (internal to the player library).
//
// A repeat joins the rounds without a gap: when the owner has promised to play again, the end
// of a round is held back before it reaches the output, and the file starts over in place with
// a flushing seek whose flush never reaches the output either. The output sees one unbroken
// stream (the new round's segment is moved to start where the last one ended), so it never
// drains, and a real device still has the last round's tail to play while the file restarts.
struct TMediaPlayer::TGst {
    enum TipoMensaje { mFin, mRonda, mError };

    explicit TGst(TMediaPlayer* rDueno);
    ~TGst();
    TGst(const TGst&) = delete;
    TGst& operator=(const TGst&) = delete;

    // Pipeline state change that ends a run: later messages of the run are dropped.
    void Cambiar_Estado(GstState rEstado);
    // Starts the held-back round again from the beginning; false when the file would not seek.
    bool Reiniciar_Ronda();
    // Lets a held-back end through to the output (without waiting for the output to drain).
    void Soltar_Fin();
    void Esperar_Hilo_Fin();

    void Enviar(TipoMensaje rTipo, const QString& rsTexto = {});
    static GstBusSyncReply Al_Mensaje(GstBus* rBus, GstMessage* rMensaje, gpointer rDatos);
    static GstPadProbeReturn Al_Dato(GstPad* rPad, GstPadProbeInfo* rInfo, gpointer rDatos);

    TMediaPlayer* pDueno;
    GstElement* pPlaybin = nullptr;
    GstElement* pSalida = nullptr; // owned by pPlaybin
    GstPad* pEntrada = nullptr;    // the output's sink pad
    GstBus* pBus = nullptr;
    bool pbSalidaPorDefecto = false;
    QString psErrorSalida; // why there is no pipeline

    // Bumped by every command that ends a run, so that messages of an earlier run still queued
    // for the owner's thread are recognised and dropped.
    std::atomic<quint64> piGeneracion{0};
    // The open file restarts in place cleanly (set by the owner's thread while no sound flows).
    bool pbSeReiniciaEnSitio = false;
    // Hold back the next end of the sound for a repeat.
    std::atomic<bool> pbEnlazar{false};
    // An end is held back, the output waits for the next round.
    std::atomic<bool> pbRetenido{false};
    // The end on its way to the output was let through on purpose.
    std::atomic<bool> pbSoltando{false};
    // The restart's flush is kept from the output and its segment moved to piFinRonda.
    std::atomic<bool> pbSaltarFlush{false};
    // Running time at which the sound given to the output so far ends.
    std::atomic<guint64> piFinRonda{0};
    GstSegment pSegmento; // the output's current segment (streaming thread)

    std::thread pHiloFin; // hands a held-back end to the output

    QMutex pMutex;
    QWaitCondition pHayError;
    QString psError;       // first error of the current run
    QString psAvisoSalida; // the output's last warning in the current run
};
