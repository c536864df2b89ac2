#include "chimora/TextoMostrado.h"

namespace Chimora {

QString Texto_Mostrado(const QString& rsTexto) {
    if (rsTexto.size() <= MaxCaracteresMostrados)
        return rsTexto;
    qsizetype corte = MaxCaracteresMostrados;
    // Never half of a character that takes two UTF-16 units.
    if (rsTexto.at(corte - 1).isHighSurrogate())
        --corte;
    return rsTexto.left(corte) + QChar(0x2026);
}

} // namespace Chimora
