#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The desktop's own notification service (org.freedesktop.Notifications on the session bus):
// the popups of the desktop's panel or shell, which it places where it likes. The service may be
// missing (a bare window manager) or may not answer; the caller then shows something of its own.
// Nothing here waits for the service: a hung service holds neither the window nor the alert
// thread, which waits while the window shows a fired reminder's notification.
class TNotificacionesEscritorio : public QObject {
    Q_OBJECT
public:
    // A button of the notification: the key the service reports back and its caption.
    struct TAccion {
        QString psClave;
        QString psTexto;
    };
    struct TNotificacion {
        QString psPrograma; // the program's name as the desktop lists it
        QString psTitulo;
        QString psCuerpo; // plain text: markup signs are escaped where the service reads markup
        QList<TAccion> paAcciones;
        // Stays until the user answers it: critical urgency and no expiry.
        bool pbResidente = false;
        int piDuracionMs = -1; // how long it stays when not resident; -1 the service's own time
    };

    ~TNotificacionesEscritorio() override = default;

    // What became of a notification: its id, or nothing when no service took it.
    using TRespuesta = std::function<void(std::optional<uint>)>;
    // Sends rNotificacion and returns at once; rRespuesta runs later on this object's thread, once,
    // and never after this object is gone.
    virtual void Mostrar(const TNotificacion& rNotificacion, TRespuesta rRespuesta) = 0;
    // Takes the notification riId away (the service then reports it closed).
    virtual void Cerrar(uint riId) = 0;

Q_SIGNALS:
    // The user chose the button of rsClave on the notification riId.
    void Accion(uint riId, const QString& rsClave);
    // The notification riId is gone: expired, dismissed, or taken away.
    void Cerrada(uint riId);

protected:
    TNotificacionesEscritorio() = default;
};

// The session-bus client; without a session bus every Mostrar answers nothing. The caller is
// the one owner: the object has no parent.
std::unique_ptr<TNotificacionesEscritorio> Crear_Notificaciones_Escritorio();
