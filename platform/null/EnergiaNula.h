/*
 * Power source that always reports itself as unavailable.
 */
#pragma once
#include "platform/Energia.h"

class TEnergiaNula : public TEnergia {
    Q_OBJECT
public:
    bool Disponible() const override { return false; }
};
