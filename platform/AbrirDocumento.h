#pragma once
#include "platform/Procesos.h"

// The desktop's "open" for a web address, a mailto: address or a file: hands it to xdg-open,
// which picks the user's browser, mail program or viewer. Fails only when xdg-open itself
// cannot be started; what the chosen program then does is no longer ours to see.
TProcesoIniciado Abrir_Documento(const QString& rsDireccion);
