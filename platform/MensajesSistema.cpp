#include "platform/MensajesSistema.h"

#include "linux/MensajesDBus.h"
#include "null/MensajesNulo.h"
#include "platform/Avisos.h"

#include <QMetaEnum>

QString TMensajesSistema::Nombre(TMensaje rMensaje) {
    return QString::fromLatin1(QMetaEnum::fromType<TMensaje>().valueToKey(static_cast<int>(rMensaje)));
}

std::optional<TMensajesSistema::TMensaje> TMensajesSistema::De_Nombre(const QString& rsNombre) {
    bool ok = false;
    int valor = QMetaEnum::fromType<TMensaje>().keyToValue(rsNombre.toLatin1().constData(), &ok);
    if (!ok)
        return std::nullopt;
    return static_cast<TMensaje>(valor);
}

void TMensajesSistema::Entregar(TMensaje rMensaje, bool rbPropio) {
    if (rbPropio && pbIgnorarPropios)
        return;
    emit Recibido(rMensaje, rbPropio);
    switch (rMensaje) {
    case TMensaje::NerlaOrganizerMessage:
        emit NerlaOrganizerMessage();
        break;
    case TMensaje::NerlaOrganizerShutDownMessage:
        emit NerlaOrganizerShutDownMessage();
        break;
    case TMensaje::NerlaOrganizerReadFiles:
        emit NerlaOrganizerReadFiles();
        break;
    case TMensaje::NerlaOrganizerClose:
        emit NerlaOrganizerClose();
        break;
    case TMensaje::NerlaOrganizerMute:
        emit NerlaOrganizerMute();
        break;
    }
}

std::unique_ptr<TMensajesSistema> Crear_Mensajes_Sistema() {
    QString error;
    if (auto bus = TMensajesDBus::Crear(error))
        return bus;
    Avisar_Una_Vez(QStringLiteral("MensajesSistema"),
                   QStringLiteral("No session bus: messages between the programs are off (") + error +
                       QLatin1Char(')'));
    return std::make_unique<TMensajesNulo>();
}
