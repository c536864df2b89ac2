/*
 * System messaging that publishes nothing and reports every publish and its connection as failed.
 */
#pragma once
#include "platform/MensajesSistema.h"

class TMensajesNulo : public TMensajesSistema {
    Q_OBJECT
public:
    bool Publicar(TMensaje) override { return false; }
    bool Publicar(TMensajeTarea, const QString&) override { return false; }
    bool Conectado() const override { return false; }
};
