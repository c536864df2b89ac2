#pragma once
#include "Energia.h"

class TEnergiaNula : public TEnergia {
    Q_OBJECT
public:
    explicit TEnergiaNula(QObject* rPadre) : TEnergia(rPadre) {}
    bool Disponible() const override { return false; }
};
