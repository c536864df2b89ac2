#pragma once
#include <QString>

#include <ostream>

// Lets GoogleTest show a QString as text rather than as bytes when an expectation fails.
inline void PrintTo(const QString& rsTexto, std::ostream* fSalida) {
    *fSalida << '"' << rsTexto.toStdString() << '"';
}
