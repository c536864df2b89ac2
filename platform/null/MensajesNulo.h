#pragma once
#include "MensajesSistema.h"

class TMensajesNulo : public TMensajesSistema {
    Q_OBJECT
public:
    explicit TMensajesNulo(QObject* rPadre) : TMensajesSistema(rPadre) {}
    bool Publicar(TMensaje) override { return false; }
    bool Conectado() const override { return false; }
};
