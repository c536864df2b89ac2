/*
 * Shows desktop notifications through the freedesktop notification service on the session bus. It
 * relays the service's ActionInvoked and NotificationClosed signals as Accion and Cerrada. Each
 * Mostrar first calls GetCapabilities and sends Notify only after a valid answer, so a missing or
 * hung service is found before anything is shown. Both calls are asynchronous, and the TRespuesta
 * callback gets the service's id or nullopt. Failures are reported once through Avisar_Una_Vez.
 */
#include "platform/linux/NotificacionesDBus.h"

#include "platform/Avisos.h"

#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

namespace {
const QString Servicio = QStringLiteral("org.freedesktop.Notifications");
const QString Ruta = QStringLiteral("/org/freedesktop/Notifications");
const QString Interfaz = QStringLiteral("org.freedesktop.Notifications");
// The urgency hint's "critical": the desktop keeps the notification until the user answers it.
constexpr uchar UrgenciaCritica = 2;

QDBusMessage Llamada(const QString& rsMetodo) {
    return QDBusMessage::createMethodCall(Servicio, Ruta, Interfaz, rsMetodo);
}

// All failures share one key, so the notice appears only once however many notifications fail.
void Avisar_Sin_Servicio(const QDBusError& rError) {
    Avisar_Una_Vez(QStringLiteral("notificaciones-sin-servicio"),
                   QStringLiteral("The desktop's notification service did not answer: ") + rError.message());
}
} // namespace

std::unique_ptr<TNotificacionesEscritorio> Crear_Notificaciones_Escritorio() {
    return std::make_unique<TNotificacionesDBus>();
}

// Without a session bus the object is still built; Mostrar then answers nullopt at once.
TNotificacionesDBus::TNotificacionesDBus() : pBus(QDBusConnection::sessionBus()) {
    if (!pBus.isConnected()) {
        Avisar_Una_Vez(QStringLiteral("notificaciones-sin-bus"),
                       QStringLiteral("No session bus for the desktop's notifications: ") + pBus.lastError().message());
        return;
    }
    // No service name: the service's owner may change (a shell restarts) without a new subscription.
    pBus.connect(QString(), Ruta, Interfaz, QStringLiteral("ActionInvoked"), this, SLOT(Al_Invocar(uint, QString)));
    pBus.connect(QString(), Ruta, Interfaz, QStringLiteral("NotificationClosed"), this, SLOT(Al_Cerrar(uint, uint)));
}

void TNotificacionesDBus::Llamar(const QDBusMessage& rLlamada, std::function<void(const QDBusMessage&)> rAlResponder) {
    // The watcher is this object's child: a reply that comes after it is gone reaches no one.
    auto* espera = new QDBusPendingCallWatcher(pBus.asyncCall(rLlamada, EsperaMaximaMs), this);
    connect(espera, &QDBusPendingCallWatcher::finished, this, [espera, alResponder = std::move(rAlResponder)] {
        espera->deleteLater();
        // deleteLater only schedules the removal, so the reply can still be read here.
        alResponder(espera->reply());
    });
}

void TNotificacionesDBus::Mostrar(const TNotificacion& rNotificacion, TRespuesta rRespuesta) {
    if (!pBus.isConnected()) {
        rRespuesta(std::nullopt);
        return;
    }
    // A service that is missing or hangs is found out before anything is sent to it.
    Llamar(Llamada(QStringLiteral("GetCapabilities")),
           [this, rNotificacion, respuesta = std::move(rRespuesta)](const QDBusMessage& rCapacidades) {
               const QDBusReply<QStringList> capacidades(rCapacidades);
               if (!capacidades.isValid()) {
                   Avisar_Sin_Servicio(capacidades.error());
                   respuesta(std::nullopt);
                   return;
               }
               Notify(rNotificacion, capacidades.value(), respuesta);
           });
}

void TNotificacionesDBus::Notify(const TNotificacion& rNotificacion, const QStringList& raCapacidades,
                                 TRespuesta rRespuesta) {
    QStringList acciones;
    for (const TAccion& accion : rNotificacion.paAcciones)
        acciones << accion.psClave << accion.psTexto;
    QVariantMap pistas;
    if (rNotificacion.pbResidente)
        pistas.insert(QStringLiteral("urgency"), QVariant::fromValue(UrgenciaCritica));
    // A service that takes markup would read "<" and "&" in the body as markup, so the body is
    // escaped only for those services: "a < b" is sent as "a &lt; b".
    const QString cuerpo = raCapacidades.contains(QStringLiteral("body-markup"))
                               ? rNotificacion.psCuerpo.toHtmlEscaped()
                               : rNotificacion.psCuerpo;

    QDBusMessage llamada = Llamada(QStringLiteral("Notify"));
    // The arguments follow the Notify signature: application name, replaces_id 0 for a new
    // notification, no icon, summary, body, key/text pairs of the actions, hints, and timeout. A
    // resident notification gets timeout 0, which the service treats as never expiring.
    llamada << rNotificacion.psPrograma << uint(0) << QString() << rNotificacion.psTitulo << cuerpo << acciones
            << pistas << (rNotificacion.pbResidente ? 0 : rNotificacion.piDuracionMs);
    Llamar(llamada, [respuesta = std::move(rRespuesta)](const QDBusMessage& rId) {
        const QDBusReply<uint> id(rId);
        if (!id.isValid()) {
            Avisar_Sin_Servicio(id.error());
            respuesta(std::nullopt);
            return;
        }
        respuesta(id.value());
    });
}

void TNotificacionesDBus::Cerrar(uint riId) {
    // NoBlock sends without waiting for a reply, so a failure here goes unreported.
    pBus.call(Llamada(QStringLiteral("CloseNotification")) << riId, QDBus::NoBlock);
}

void TNotificacionesDBus::Al_Invocar(uint riId, const QString& rsClave) {
    Q_EMIT Accion(riId, rsClave);
}

// The close reason is dropped; receivers learn only which notification closed.
void TNotificacionesDBus::Al_Cerrar(uint riId, uint) {
    Q_EMIT Cerrada(riId);
}
