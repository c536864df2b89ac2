#include "organizer/engine/uRecordatoriosPerdidos.h"

#include "common/FechaOle.h"
#include "common/NextRunTime.h"

#include <algorithm>

namespace Organizer {

namespace {

using FechaOle::Lineal;

// Occurrences of a schedule are whole minutes apart; the next one is looked for from just after
// the last one found.
constexpr double MedioSegundo = 0.5 * FechaOle::UnSegundo;
// A week of the densest schedule the editor makes (24 times a day) is 168 occurrences; a file
// with a stranger schedule stops here rather than run away.
constexpr int MaximoOcurrencias = 4096;

bool Es_Fecha(double rdValor) {
    return rdValor != 0 && FechaOle::EsValida(rdValor);
}

} // namespace

std::optional<double> Ultima_Ocurrencia_Perdida(const TTipoTarea& rTarea, double rdDesde, double rdHasta) {
    if (rTarea.tiTareaTipo == TipoAlIniciar || !Es_Fecha(rdHasta))
        return std::nullopt;
    // Occurrences after the latest of these have neither fired nor been listed.
    double desde = FechaOle::Sumar(rdHasta, -DiasHaciaAtrasPerdidos);
    for (const double limite : {rdDesde, rTarea.tdLastRunTime, rTarea.tdFechaCreacion})
        if (Es_Fecha(limite) && Lineal(limite) > Lineal(desde))
            desde = limite;
    if (Lineal(desde) >= Lineal(rdHasta))
        return std::nullopt;

    const auto dentro = [&](double rdValor) {
        return Es_Fecha(rdValor) && Lineal(rdValor) > Lineal(desde) && Lineal(rdValor) < Lineal(rdHasta);
    };
    std::optional<double> ultima;
    double base = FechaOle::Sumar(desde, MedioSegundo);
    for (int i = 0; i < MaximoOcurrencias; ++i) {
        const double q = Siguiente_Ocurrencia(rTarea, base);
        // A one-time reminder answers its one time whatever the base; it counts only when it lies after it.
        if (!dentro(q) || Lineal(q) < Lineal(base))
            break;
        ultima = q;
        base = FechaOle::Sumar(q, MedioSegundo);
    }
    // A snooze that came due meanwhile is a missed occurrence too.
    if (dentro(rTarea.tdSnoozeRun) && (!ultima || Lineal(rTarea.tdSnoozeRun) > Lineal(*ultima)))
        ultima = rTarea.tdSnoozeRun;
    return ultima;
}

bool Alerta_Sin_Confirmar(const TTipoTarea& rTarea) {
    if (rTarea.tiAutoDelete != 1)
        return false;
    if (rTarea.tiTareaTipo != TipoUnaVez || !Es_Fecha(rTarea.tdLastRunTime))
        return false;
    // Fired: its time (or a snooze since) is at or before the last firing, and nothing is ahead.
    const double ultima = Lineal(rTarea.tdLastRunTime);
    const bool snoozeAdelante = Es_Fecha(rTarea.tdSnoozeRun) && Lineal(rTarea.tdSnoozeRun) > ultima;
    return !snoozeAdelante && Es_Fecha(rTarea.tdFechaInicio) && Lineal(rTarea.tdFechaInicio) <= ultima + MedioSegundo;
}

} // namespace Organizer
