#pragma once
#include "platform/Energia.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusUnixFileDescriptor>

class TEnergiaLogind : public TEnergia {
    Q_OBJECT
public:
    // Nothing (and the reason in fsError) without a system bus or a login manager on it.
    static std::unique_ptr<TEnergiaLogind> Crear(QString& fsError);

    bool Disponible() const override { return true; }
    // Whether the delay lock is held now.
    bool Bloqueo_Tomado() const { return pBloqueo.isValid(); }

private Q_SLOTS:
    void PrepareForSleep(bool rbAntes);

private:
    explicit TEnergiaLogind(const QDBusConnection& rBus);
    // No error (isValid() false) when the lock is held.
    QDBusError Tomar_Bloqueo();

    QDBusConnection pBus;
    QDBusUnixFileDescriptor pBloqueo;
};
