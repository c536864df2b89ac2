#pragma once
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

// The five messages both programs broadcast to each other. They travel as session-bus signals
// (path "/", interface "org.nerla.Organizer", member = the message's name, no arguments), so any
// program may post one:
//   dbus-send --session --type=signal / org.nerla.Organizer.NerlaOrganizerShutDownMessage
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

    static QString Nombre(TMensaje rMensaje);
    static std::optional<TMensaje> De_Nombre(const QString& rsNombre);

    // Posts the message to every listener. When it returns true the bus has the message, so a
    // program may post and end at once. False without a bus.
    virtual bool Publicar(TMensaje rMensaje) = 0;
    // Whether this process is connected to a bus at all.
    virtual bool Conectado() const = 0;
    // Drop the posts of this very process (they are delivered by default, as a broadcast is).
    void Ignorar_Propios(bool rbIgnorar) { pbIgnorarPropios = rbIgnorar; }

signals:
    void Recibido(TMensajesSistema::TMensaje rMensaje, bool rbPropio);
    void NerlaOrganizerMessage();
    void NerlaOrganizerShutDownMessage();
    void NerlaOrganizerReadFiles();
    void NerlaOrganizerClose();
    void NerlaOrganizerMute();

protected:
    TMensajesSistema() = default;
    void Entregar(TMensaje rMensaje, bool rbPropio);

private:
    bool pbIgnorarPropios = false;
};

// The session-bus backend, or one that posts nothing and receives nothing when there is no
// session bus (the program runs on; the loss is reported once, see Avisos.h). The caller is the
// one owner: the object has no parent.
std::unique_ptr<TMensajesSistema> Crear_Mensajes_Sistema();
