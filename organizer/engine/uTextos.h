#pragma once
#include <QString>

namespace Organizer {

// Every text exists in English and Spanish; riLenguaje is the language as the settings hold it
// (1 Spanish, anything else English). The one place that picks between the two.
QString Texto(int riLenguaje, const char* rsIngles, const char* rsEspanol);
QString Texto(int riLenguaje, const QString& rsIngles, const QString& rsEspanol);

} // namespace Organizer
