/*
 * Chooses between an English and a Spanish text by language; the char overload decodes only the
 * chosen one, as UTF-8.
 */
#include "organizer/engine/uTextos.h"

namespace Organizer {

QString Texto(int riLenguaje, const char* rsIngles, const char* rsEspanol) {
    return QString::fromUtf8(riLenguaje == 1 ? rsEspanol : rsIngles);
}

QString Texto(int riLenguaje, const QString& rsIngles, const QString& rsEspanol) {
    return riLenguaje == 1 ? rsEspanol : rsIngles;
}

} // namespace Organizer
