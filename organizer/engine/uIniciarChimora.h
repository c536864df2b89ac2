#pragma once
#include "common/TipoTarea.h"
#include "platform/Ajustes.h"

#include <QString>

namespace Organizer {

// What the alert window program needs besides the reminder: where it lives and the settings of
// the moment it starts.
struct TAjustesChimora {
    QString psEXEPath;               // folder of Organizer and Chimora
    QString psAppDataSoundsAllUsers; // the sounds folder
    TAjustes pAjustes;               // its default sound (a file name in that folder), snooze time, font
};

struct TChimoraIniciado {
    enum class TFalla { Ninguna, Falta, NoInicio };
    TFalla pFalla = TFalla::Ninguna;
    QString psError; // the system's text of the failure (for a missing program: text + ": " + path)
    bool Iniciado() const { return pFalla == TFalla::Ninguna; }
};

// Starts Chimora beside Organizer for rTarea's task file, with its five arguments, and does not
// wait for it.
TChimoraIniciado Iniciar_Chimora(const TTipoTarea& rTarea, const TAjustesChimora& rAjustes);

} // namespace Organizer
