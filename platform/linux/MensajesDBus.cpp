#include "platform/linux/MensajesDBus.h"

#include <QDBusConnectionInterface>

namespace {
const QString Ruta = QStringLiteral("/");
const QString Interfaz = QStringLiteral("org.nerla.Organizer");
} // namespace

std::unique_ptr<TMensajesDBus> TMensajesDBus::Crear(QString& fsError) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        fsError = bus.lastError().message();
        return nullptr;
    }
    std::unique_ptr<TMensajesDBus> mensajes(new TMensajesDBus(bus));
    QStringList nombres;
    for (int i = 0; i <= static_cast<int>(TMensaje::NerlaOrganizerMute); ++i)
        nombres << Nombre(static_cast<TMensaje>(i));
    for (int i = 0; i <= static_cast<int>(TMensajeTarea::NerlaOrganizerMuteTask); ++i)
        nombres << Nombre(static_cast<TMensajeTarea>(i));
    for (const QString& nombre : nombres) {
        // No service name: a post counts whoever sends it.
        if (!bus.connect(QString(), Ruta, Interfaz, nombre, mensajes.get(), SLOT(Al_Recibir(QDBusMessage)))) {
            fsError = bus.lastError().message();
            return nullptr;
        }
    }
    // The subscriptions are in force once the bus has answered a call made after them.
    mensajes->Confirmar_Entrega();
    return mensajes;
}

TMensajesDBus::TMensajesDBus(const QDBusConnection& rBus) : pBus(rBus) {}

bool TMensajesDBus::Publicar(TMensaje rMensaje) {
    return pBus.send(QDBusMessage::createSignal(Ruta, Interfaz, Nombre(rMensaje))) && Confirmar_Entrega();
}

bool TMensajesDBus::Publicar(TMensajeTarea rMensaje, const QString& rsArchivo) {
    QDBusMessage senal = QDBusMessage::createSignal(Ruta, Interfaz, Nombre(rMensaje));
    senal << rsArchivo;
    return pBus.send(senal) && Confirmar_Entrega();
}

bool TMensajesDBus::Confirmar_Entrega() {
    // The bus handles one connection's messages in order: its answer to this call means every
    // message sent before it has been delivered to the bus.
    QDBusMessage llamada =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
    return pBus.call(llamada, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
}

void TMensajesDBus::Al_Recibir(const QDBusMessage& rMensaje) {
    const bool propio = rMensaje.service() == pBus.baseService();
    if (auto mensaje = De_Nombre(rMensaje.member())) {
        Entregar(*mensaje, propio);
        return;
    }
    // A message for one task file without its path (or with something else in its place) names
    // no window: it is dropped, never taken as a broadcast.
    const QList<QVariant> argumentos = rMensaje.arguments();
    if (argumentos.isEmpty() || argumentos.first().metaType() != QMetaType::fromType<QString>())
        return;
    if (auto mensaje = De_Nombre_Tarea(rMensaje.member()))
        Entregar(*mensaje, argumentos.first().toString(), propio);
}
