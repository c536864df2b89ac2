#pragma once

namespace Organizer {

// Qt's own texts (the buttons of message boxes, the file dialog) follow the program's language:
// riLenguaje 1 installs the system's Spanish translation of Qt, anything else removes it. A
// system without that translation keeps Qt's English. Needs a running application.
void Aplicar_Traduccion_Qt(int riLenguaje);

} // namespace Organizer
