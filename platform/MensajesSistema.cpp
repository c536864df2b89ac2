/*
 * Maps the message enums to and from their enumerator names through Qt's meta-object data. Builds
 * the session-bus backend, or a silent one when that fails. Turns each delivered message into the
 * general Recibido signal, followed by its own named signal. Backends call Entregar as messages
 * arrive, and a process's own posts are dropped first when Ignorar_Propios was set.
 */
#include "platform/MensajesSistema.h"

#include "linux/MensajesDBus.h"
#include "null/MensajesNulo.h"
#include "platform/Avisos.h"

#include <QMetaEnum>

namespace {
// A message's name is its enumerator's name, as the bus carries it.
template <class T> QString Nombre_De(T rMensaje) {
    // valueToKey gives null for a value outside the enum, so the name is then empty.
    return QString::fromLatin1(QMetaEnum::fromType<T>().valueToKey(static_cast<int>(rMensaje)));
}

template <class T> std::optional<T> Mensaje_De(const QString& rsNombre) {
    bool ok = false;
    // A name from the other enum, or any unknown text, gives no value:
    // De_Nombre("NerlaOrganizerCloseTask") is nullopt.
    const int valor = QMetaEnum::fromType<T>().keyToValue(rsNombre.toLatin1().constData(), &ok);
    if (!ok)
        return std::nullopt;
    return static_cast<T>(valor);
}
} // namespace

QString TMensajesSistema::Nombre(TMensaje rMensaje) {
    return Nombre_De(rMensaje);
}

QString TMensajesSistema::Nombre(TMensajeTarea rMensaje) {
    return Nombre_De(rMensaje);
}

std::optional<TMensajesSistema::TMensaje> TMensajesSistema::De_Nombre(const QString& rsNombre) {
    return Mensaje_De<TMensaje>(rsNombre);
}

std::optional<TMensajesSistema::TMensajeTarea> TMensajesSistema::De_Nombre_Tarea(const QString& rsNombre) {
    return Mensaje_De<TMensajeTarea>(rsNombre);
}

void TMensajesSistema::Entregar(TMensaje rMensaje, bool rbPropio) {
    if (rbPropio && pbIgnorarPropios)
        return;
    // Recibido is emitted before the named signal, so with direct connections its slots run first.
    Q_EMIT Recibido(rMensaje, rbPropio);
    switch (rMensaje) {
    case TMensaje::NerlaOrganizerMessage:
        Q_EMIT NerlaOrganizerMessage();
        break;
    case TMensaje::NerlaOrganizerShutDownMessage:
        Q_EMIT NerlaOrganizerShutDownMessage();
        break;
    case TMensaje::NerlaOrganizerReadFiles:
        Q_EMIT NerlaOrganizerReadFiles();
        break;
    case TMensaje::NerlaOrganizerClose:
        Q_EMIT NerlaOrganizerClose();
        break;
    case TMensaje::NerlaOrganizerMute:
        Q_EMIT NerlaOrganizerMute();
        break;
    }
}

void TMensajesSistema::Entregar(TMensajeTarea rMensaje, const QString& rsArchivo, bool rbPropio) {
    if (rbPropio && pbIgnorarPropios)
        return;
    Q_EMIT Recibido_Tarea(rMensaje, rsArchivo, rbPropio);
    switch (rMensaje) {
    case TMensajeTarea::NerlaOrganizerCloseTask:
        Q_EMIT NerlaOrganizerCloseTask(rsArchivo);
        break;
    case TMensajeTarea::NerlaOrganizerMuteTask:
        Q_EMIT NerlaOrganizerMuteTask(rsArchivo);
        break;
    }
}

std::unique_ptr<TMensajesSistema> Crear_Mensajes_Sistema() {
    QString error;
    // Only when the bus backend fails is its error text reported, and only once per process.
    if (auto bus = TMensajesDBus::Crear(error))
        return bus;
    Avisar_Una_Vez(QStringLiteral("MensajesSistema"),
                   QStringLiteral("No session bus: messages between the programs are off (") + error +
                       QLatin1Char(')'));
    return std::make_unique<TMensajesNulo>();
}
