#pragma once
#include <QObject>
#include <QString>
#include <memory>

// A hidden sound player: one GStreamer playbin that holds at most one open sound file.
// It keeps the habits of a media control device: opening a file closes the one before, Play
// continues where the sound is and starts again from the beginning once it is at the end, and
// every play asks for one end-of-play event (Notify), delivered later through the owner's event
// loop. All calls belong to the thread that owns the player.
//
// The sound goes to the platform's default output; the environment variable NERLA_AUDIO_SINK,
// a gst-launch description such as "fakesink sync=true", replaces it.
class TMediaPlayer : public QObject {
    Q_OBJECT
public:
    enum class TResultadoNotify {
        Exitoso,     // the sound reached its end
        Reemplazado, // another play took over the request before the sound ended
        Abortado,    // stopped, closed or replaced by another file
        Fallido,     // the media layer failed; the text comes with the event
    };
    Q_ENUM(TResultadoNotify)

    explicit TMediaPlayer(QObject* rPadre = nullptr);
    ~TMediaPlayer() override;
    TMediaPlayer(const TMediaPlayer&) = delete;
    TMediaPlayer& operator=(const TMediaPlayer&) = delete;

    // Closes the file open before and opens rsArchivo, choosing the decoder by its contents.
    // Returns an empty text on success, else the media layer's description of the failure;
    // a failed open leaves the player closed. Only a regular file (or a link to one) is opened:
    // a FIFO, a device or a folder fails at once.
    QString Abrir(const QString& rsArchivo);
    void Play();
    // Halts the sound where it is; the file stays open.
    void Stop();
    void Cerrar();
    bool Tocando() const;
    // The file given to the last Abrir.
    QString Archivo() const;

    // The next command (Abrir, Play, Stop or Cerrar) asks for no end-of-play event; a play that
    // is running finishes without one.
    void Sin_Notificar();
    // The owner's promise that it plays the file again after every successful end. The player
    // then keeps the output running across the end, so the repeat follows without a gap.
    void Repetir_Sin_Pausa(bool rbRepetir);

Q_SIGNALS:
    void Notify(TMediaPlayer::TResultadoNotify rResultado, const QString& rsError);

private:
    enum class TEstado { Cerrado, Detenido, Tocando, AlFinal };
    struct TGst;

    void Actualizar_Enlace();
    bool Tomar_Notificacion();
    void Avisar(TResultadoNotify rResultado, const QString& rsError = {});
    void Avisar_Luego(TResultadoNotify rResultado, const QString& rsError = {});
    void Recibir_Mensaje(quint64 riGeneracion, int riTipo, const QString& rsTexto);

    std::unique_ptr<TGst> pGst;
    TEstado peEstado = TEstado::Cerrado;
    QString psArchivo;
    bool pbEventoPedido = false;
    bool pbSinNotificar = false;
    bool pbRepetirSinPausa = false;
};
