#pragma once
#include "platform/Registro.h"

#include <QString>

class QWidget;

namespace Organizer {

// The main window's access to its settings (see Registro.h for where they live). A root other
// than HKEY_CURRENT_USER / HKEY_LOCAL_MACHINE shows "Error registry" (owned by rOwner, titled in
// riLenguajeActual) and does nothing else.

// The value; rsDefault when its key does not exist or it cannot be read; empty for a bad root.
QString Leer_Registry(int riQuien, int riLlave, const QString& rsNombreKey, const QString& rsDefault, QWidget* rOwner,
                      int riLenguajeActual);
// Failures are silent: callers that care read the value back.
void Grabar_Registry(int riQuien, int riLlave, const QString& rsNombreKey, const QString& rsValorAGrabar,
                     QWidget* rOwner, int riLenguajeActual);
void Borrar_Registry(int riQuien, int riLlave, const QString& rsNombreKey, QWidget* rOwner, int riLenguajeActual);

} // namespace Organizer
