#pragma once
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

// The five messages both programs broadcast to each other. They travel as session-bus signals
// (path "/", interface "org.nerla.Organizer", member = the message's name, no arguments), so any
// program may post one:
//   dbus-send --session --type=signal / org.nerla.Organizer.NerlaOrganizerShutDownMessage
// Two more reach the alert window of one reminder only: the same kind of signal with one string
// argument, the reminder's task file path. Every alert window receives them and acts only when
// the path names its own task file:
//   dbus-send --session --type=signal / org.nerla.Organizer.NerlaOrganizerCloseTask string:"$HOME/r.od"
// Every process that listens receives every post, its own included.
class TMensajesSistema : public QObject {
    Q_OBJECT
public:
    enum class TMensaje {
        NerlaOrganizerMessage,
        NerlaOrganizerShutDownMessage,
        NerlaOrganizerReadFiles,
        NerlaOrganizerClose,
        NerlaOrganizerMute,
    };
    Q_ENUM(TMensaje)

    // Close and Mute for the alert window of one task file.
    enum class TMensajeTarea {
        NerlaOrganizerCloseTask,
        NerlaOrganizerMuteTask,
    };
    Q_ENUM(TMensajeTarea)

    static QString Nombre(TMensaje rMensaje);
    static QString Nombre(TMensajeTarea rMensaje);
    static std::optional<TMensaje> De_Nombre(const QString& rsNombre);
    static std::optional<TMensajeTarea> De_Nombre_Tarea(const QString& rsNombre);

    // Posts the message to every listener. When it returns true the bus has the message, so a
    // program may post and end at once. False without a bus.
    virtual bool Publicar(TMensaje rMensaje) = 0;
    // The same for a message to the alert window of the task file rsArchivo.
    virtual bool Publicar(TMensajeTarea rMensaje, const QString& rsArchivo) = 0;
    // Whether this process is connected to a bus at all.
    virtual bool Conectado() const = 0;
    // Drop the posts of this very process (they are delivered by default, as a broadcast is).
    void Ignorar_Propios(bool rbIgnorar) { pbIgnorarPropios = rbIgnorar; }

Q_SIGNALS:
    void Recibido(TMensajesSistema::TMensaje rMensaje, bool rbPropio);
    void NerlaOrganizerMessage();
    void NerlaOrganizerShutDownMessage();
    void NerlaOrganizerReadFiles();
    void NerlaOrganizerClose();
    void NerlaOrganizerMute();

    void Recibido_Tarea(TMensajesSistema::TMensajeTarea rMensaje, const QString& rsArchivo, bool rbPropio);
    void NerlaOrganizerCloseTask(const QString& rsArchivo);
    void NerlaOrganizerMuteTask(const QString& rsArchivo);

protected:
    TMensajesSistema() = default;
    void Entregar(TMensaje rMensaje, bool rbPropio);
    void Entregar(TMensajeTarea rMensaje, const QString& rsArchivo, bool rbPropio);

private:
    bool pbIgnorarPropios = false;
};

// The session-bus backend, or one that posts nothing and receives nothing when there is no
// session bus (the program runs on; the loss is reported once, see Avisos.h). The caller is the
// one owner: the object has no parent.
std::unique_ptr<TMensajesSistema> Crear_Mensajes_Sistema();
