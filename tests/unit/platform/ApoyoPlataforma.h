#pragma once
#include "BusPrivado.h"

#include <QString>

// The helper program (AyudantePlataforma.cpp), built beside the tests.
QString Ayudante();

// The permission bits of a file or folder (0600, 0700 ...).
int Modo(const QString& rsRuta);
