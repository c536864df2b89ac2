#pragma once
#include "platform/NotificacionesEscritorio.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <functional>

class TNotificacionesDBus : public TNotificacionesEscritorio {
    Q_OBJECT
public:
    // How long the service has to answer each call; then the notification counts as not taken
    // and the program's own follows instead.
    static constexpr int EsperaMaximaMs = 5000;

    TNotificacionesDBus();

    void Mostrar(const TNotificacion& rNotificacion, TRespuesta rRespuesta) override;
    void Cerrar(uint riId) override;

private Q_SLOTS:
    void Al_Invocar(uint riId, const QString& rsClave);
    void Al_Cerrar(uint riId, uint riRazon);

private:
    // Sends rLlamada; rAlResponder gets the reply, or the error (also no answer in time), later.
    void Llamar(const QDBusMessage& rLlamada, std::function<void(const QDBusMessage&)> rAlResponder);
    void Notify(const TNotificacion& rNotificacion, const QStringList& raCapacidades, TRespuesta rRespuesta);

    QDBusConnection pBus;
};
