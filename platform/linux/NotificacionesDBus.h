#pragma once
#include "platform/NotificacionesEscritorio.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>

class TNotificacionesDBus : public TNotificacionesEscritorio {
    Q_OBJECT
public:
    // Waits at most this long for the service to take a notification: a service that hangs must
    // not hold the program's window, and the program's own notification follows instead.
    static constexpr int EsperaMaximaMs = 5000;

    TNotificacionesDBus();

    std::optional<uint> Mostrar(const TNotificacion& rNotificacion) override;
    void Cerrar(uint riId) override;

private Q_SLOTS:
    void Al_Invocar(uint riId, const QString& rsClave);
    void Al_Cerrar(uint riId, uint riRazon);

private:
    // What the service can do; nothing when it does not answer.
    std::optional<QStringList> Capacidades();

    QDBusConnection pBus;
};
