#pragma once
#include "common/TipoTarea.h"

#include <QString>

namespace Organizer {

// The words the summary box under the reminder list shows for a reminder: a few lines, joined
// by CR LF, that say when it runs ("Every Monday, Friday" / "Starting on Jan 9, 2012 at
// 9:00:00 AM"). riLenguaje 0 English, any other Spanish, as the date texts are. Empty for an
// unknown type. Built on every selection and never stored; the one-line summary inside a task
// file is another text.
QString Describir_Tarea(const TTipoTarea& rTarea, int riLenguaje);

} // namespace Organizer
