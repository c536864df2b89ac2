#pragma once
#include "common/TipoTarea.h"

#include <QList>
#include <QMetaType>
#include <optional>

namespace Organizer {

// A reminder that was due while nobody could see it fire: the computer was off or asleep past
// the grace, the program was not running, or its alert window ended without the user.
struct TRecordatorioPerdido {
    TTipoTarea pTarea;           // the record as read (file, name, schedule)
    double pdVencimiento = 0;    // its latest missed occurrence, a local OLE date-time
    bool pbSinConfirmar = false; // an auto-delete reminder whose alert window ended without the
                                 // user: dismissing it deletes its file, as Close would have
};
using TListaPerdidos = QList<TRecordatorioPerdido>;

// How far back a missed occurrence is still worth showing.
constexpr double DiasHaciaAtrasPerdidos = 7.0;

// The latest occurrence of rTarea (its schedule or a pending snooze) after rdDesde and before
// rdHasta that is later than its LastRunTime and its creation, looking back at most
// DiasHaciaAtrasPerdidos from rdHasta. Start-up reminders are never missed. Reads no clock.
std::optional<double> Ultima_Ocurrencia_Perdida(const TTipoTarea& rTarea, double rdDesde, double rdHasta);

// An auto-delete reminder that fired or was listed as missed (its LastRunTime reached its time)
// and is still there: nobody answered it. After a firing the alert window renames the file once
// the user closes or opens it (and in notification mode the firing itself does), so one still
// there was never answered.
bool Alerta_Sin_Confirmar(const TTipoTarea& rTarea);

} // namespace Organizer

Q_DECLARE_METATYPE(Organizer::TListaPerdidos)
