#pragma once
#include "platform/Ajustes.h"

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class TEnergia;
class TDespertador;

namespace Organizer {

// The timer that wakes the computer; TDespertador in the program, a recorder in tests.
class TTemporizadorDespertar {
public:
    virtual ~TTemporizadorDespertar() = default;
    // Arms the timer for rdFecha (local OLE date-time), replacing an earlier one.
    virtual bool Programar(double rdFecha) = 0;
    virtual void Cancelar() = 0;
    // Whether the armed timer really wakes the computer (the system may not allow it).
    virtual bool Puede_Despertar() const { return true; }
};

// Wakes the computer from sleep for the next reminder: before the system sleeps the timer is
// armed for the earliest next run still ahead; after the wake it is cancelled, the owner is told
// to reload (and to tell the alert thread, which then allows the grace of a wake) and the desktop
// is asked to treat the user as active.
class TDespertarEquipo : public QObject {
    Q_OBJECT
public:
    // The next run times (tdNextRunTime) of the owner's task table, as its last list fill left them.
    using TProximasEjecuciones = std::function<QList<double>()>;

    // rEnergia announces sleep and wake; it must outlive this object. rTemporizador may be null:
    // then a TDespertador is used.
    TDespertarEquipo(TEnergia& rEnergia, TProximasEjecuciones rProximas,
                     std::unique_ptr<TTemporizadorDespertar> rTemporizador = nullptr, QObject* rPadre = nullptr);
    ~TDespertarEquipo() override;

    // The wake-up setting (TAjustes::pbWakeUpComputer): off, a sleep arms nothing and a wake cancels nothing.
    void Fijar_Wake_Up_Computer(bool rbWakeUpComputer) { pbWakeUpComputer = rbWakeUpComputer; }
    bool Wake_Up_Computer() const { return pbWakeUpComputer; }
    bool Armado() const { return pbTimer; }
    // False where the system does not let this program wake the computer (the options say so).
    bool Puede_Despertar() const { return pTemporizador->Puede_Despertar(); }

    // The earliest of raProximas after rdAhora, 0 when none. Values of 30000 or less are no dates
    // (0 never again, -1 a start-up reminder). An overdue reminder is skipped rather than taken
    // as the earliest: it fires after the wake anyway, and must not keep later ones from waking
    // the computer.
    static double Proxima_Despertada(const QList<double>& raProximas, double rdAhora);

Q_SIGNALS:
    // After a wake: reload the task table (no row to select, no re-read for the thread) and set
    // the alert thread's pbSleepHibernate.
    void Reanudado();

private:
    void Antes_De_Suspender();
    void Despues_De_Reanudar();

    TProximasEjecuciones pProximas;
    std::unique_ptr<TTemporizadorDespertar> pTemporizador;
    bool pbWakeUpComputer = ClaveWakeUpComputer.Si();
    bool pbTimer = false;
};

} // namespace Organizer
