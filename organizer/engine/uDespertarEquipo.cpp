/*
 * Arms a wake timer before each system sleep and clears it on wake. The constructor connects
 * TEnergia's sleep and wake signals. Antes_De_Suspender asks the pProximas callback for the next
 * runs, picks one with Proxima_Despertada and arms the timer; Despues_De_Reanudar cancels it.
 * pbTimer, set from the arming's result, tells the wake handler whether there is anything to
 * cancel.
 */
#include "organizer/engine/uDespertarEquipo.h"

#include "common/Reloj.h"
#include "platform/Actividad.h"
#include "platform/Despertador.h"
#include "platform/Energia.h"

namespace Organizer {

namespace {

// Forwards each call to the TDespertador it owns; the default when no timer is passed in.
class TTemporizadorSistema : public TTemporizadorDespertar {
public:
    bool Programar(double rdFecha) override { return pDespertador.Programar(rdFecha); }
    void Cancelar() override { pDespertador.Cancelar(); }
    bool Puede_Despertar() const override { return pDespertador.Puede_Despertar(); }

private:
    TDespertador pDespertador;
};

constexpr double FechaMinima = 30000;

} // namespace

TDespertarEquipo::TDespertarEquipo(TEnergia& rEnergia, TProximasEjecuciones rProximas,
                                   std::unique_ptr<TTemporizadorDespertar> rTemporizador, QObject* rPadre)
    : QObject(rPadre), pProximas(std::move(rProximas)), pTemporizador(std::move(rTemporizador)) {
    if (!pTemporizador)
        pTemporizador = std::make_unique<TTemporizadorSistema>();
    // Direct: the sleep waits for the handler, so the timer is armed before the system sleeps.
    connect(&rEnergia, &TEnergia::Antes_De_Suspender, this, &TDespertarEquipo::Antes_De_Suspender,
            Qt::DirectConnection);
    connect(&rEnergia, &TEnergia::Despues_De_Reanudar, this, &TDespertarEquipo::Despues_De_Reanudar);
}

TDespertarEquipo::~TDespertarEquipo() = default;

double TDespertarEquipo::Proxima_Despertada(const QList<double>& raProximas, double rdAhora) {
    // 0 means nothing found yet: from 45001, 44999 and 45002 at rdAhora 45000, the past 44999 is
    // skipped and 45001 wins.
    double mejor = 0;
    for (double proxima : raProximas)
        if (proxima > FechaMinima && proxima > rdAhora && (mejor == 0 || proxima < mejor))
            mejor = proxima;
    return mejor;
}

void TDespertarEquipo::Antes_De_Suspender() {
    if (!pbWakeUpComputer)
        return;
    // Without a callback the list is empty, the result is 0, and no timer is armed.
    const double proxima = Proxima_Despertada(pProximas ? pProximas() : QList<double>(), Reloj::Ahora());
    if (proxima > 0) {
        pbTimer = pTemporizador->Programar(proxima);
    } else if (pbTimer) {
        // A timer left from a sleep that never woke us would ring for a reminder long gone.
        pTemporizador->Cancelar();
        pbTimer = false;
    }
}

void TDespertarEquipo::Despues_De_Reanudar() {
    // Emitted on every wake, whatever the setting, and before the timer is cancelled.
    Q_EMIT Reanudado();
    if (pbWakeUpComputer && pbTimer) {
        pTemporizador->Cancelar();
        pbTimer = false;
    }
    Mantener_Sistema_Y_Pantalla_Activos();
}

} // namespace Organizer
