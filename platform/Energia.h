#pragma once
#include <QObject>
#include <memory>

// Sleep and wake of the computer, as the session's login manager announces them.
//
// A "delay" lock is held while the program runs, so the system waits for it before sleeping:
// Antes_De_Suspender is emitted first, and the lock is let go only when its handlers have
// returned. Connect it directly (the default within one thread) and arm the wake timer in the
// handler. After the wake the lock is taken again and Despues_De_Reanudar is emitted.
class TEnergia : public QObject {
    Q_OBJECT
public:
    // Whether sleep notices arrive at all (false without a login manager).
    virtual bool Disponible() const = 0;

Q_SIGNALS:
    void Antes_De_Suspender();
    void Despues_De_Reanudar();

protected:
    TEnergia() = default;
};

// logind on the system bus, or a backend that never reports anything when there is none (the
// loss is reported once, see Avisos.h). The caller is the one owner: the object has no parent.
std::unique_ptr<TEnergia> Crear_Energia();
