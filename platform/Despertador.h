#pragma once
#include <QObject>

class QSocketNotifier;

// The wake-up timer: armed for the next reminder before the computer sleeps, it wakes the
// computer at that time. Waking needs the CAP_WAKE_ALARM capability; without it the timer still
// runs (and Vencido still comes while the computer is awake) but does not wake it, which is
// reported once (see Avisos.h).
class TDespertador : public QObject {
    Q_OBJECT
public:
    explicit TDespertador(QObject* rPadre = nullptr);
    ~TDespertador() override;

    // Arms the timer for rdFecha, a local wall-clock date-time (OLE), replacing an earlier one.
    // The time is taken as the program's clock sees it (Reloj), so it stays right when that clock
    // is set apart from the system's. False when no timer could be armed.
    bool Programar(double rdFecha);
    void Cancelar();
    bool Armado() const { return pbArmado; }
    // Whether an armed timer wakes the computer from sleep.
    bool Puede_Despertar() const { return pbDespierta; }

Q_SIGNALS:
    void Vencido();

private:
    void Al_Vencer();

    int piFd = -1;
    bool pbDespierta = false;
    bool pbArmado = false;
    QSocketNotifier* pAviso = nullptr;
};
