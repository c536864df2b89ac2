#pragma once
#include "organizer/gui/notifications/uNotificador.h"

#include <QHash>
#include <QObject>
#include <memory>

class TNotificacionesEscritorio;

namespace Organizer {

// Notifications through the desktop's notification service, with the buttons "Snooze 10
// Minutes", "Open" and "Close" in the reminder's language. A permanent notification stays until
// it is answered; any other goes after the display time. The service's answers come out as the
// signals below, each once per notification.
class TNotificadorEscritorio : public QObject, public TNotificador {
    Q_OBJECT
public:
    // The keys of the buttons as the service reports them back.
    static constexpr const char* AccionSnooze = "snooze";
    static constexpr const char* AccionAbrir = "open";
    static constexpr const char* AccionCerrar = "close";
    // Minutes of the snooze button.
    static constexpr int MinutosSnooze = 10;

    // rServicio is the service's client; the notifier takes it over.
    explicit TNotificadorEscritorio(std::unique_ptr<TNotificacionesEscritorio> rServicio);
    // Notifications still shown are taken away: their buttons would answer no one.
    ~TNotificadorEscritorio() override;

    // Returns before the service has answered; rEnSuLugar runs when it does not take the
    // notification, which may be seconds later for a service that hangs.
    void Mostrar(const QString& rsArchivo, const QString& rsTaskName, const QString& rsMensaje,
                 const TAjustes& rAjustes, const std::function<void()>& rEnSuLugar) override;

Q_SIGNALS:
    // The snooze button of the reminder of rsArchivo; rsCaption as the built-in menu words it.
    void Snooze(const QString& rsCaption, const QString& rsArchivo);
    void Abrir();
    // The notification is gone, answered or not.
    void Cerrada();

private:
    void Al_Accion(uint riId, const QString& rsClave);
    void Al_Cerrar(uint riId);

    std::unique_ptr<TNotificacionesEscritorio> pServicio;
    QHash<uint, QString> paArchivos; // the task file of each notification still shown, by its id
};

} // namespace Organizer
