#pragma once
#include "platform/MensajesSistema.h"

#include <QDBusConnection>
#include <QDBusMessage>

class TMensajesDBus : public TMensajesSistema {
    Q_OBJECT
public:
    // Nothing (and the reason in fsError) when the session bus cannot be reached.
    static std::unique_ptr<TMensajesDBus> Crear(QString& fsError);

    bool Publicar(TMensaje rMensaje) override;
    bool Publicar(TMensajeTarea rMensaje, const QString& rsArchivo) override;
    bool Conectado() const override { return true; }

private Q_SLOTS:
    void Al_Recibir(const QDBusMessage& rMensaje);

private:
    explicit TMensajesDBus(const QDBusConnection& rBus);
    bool Confirmar_Entrega();

    QDBusConnection pBus;
};
