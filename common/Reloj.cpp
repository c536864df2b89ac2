#include "common/Reloj.h"

#include "common/FechaOle.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>

namespace {

// One of the two is set, or neither (the system clock).
struct Fuentes {
    std::function<double()> local;
    std::function<qint64()> utc;
};

// NERLA_NOW: a start time that then runs on with the monotonic clock. It runs on as a moment,
// so its local reading changes offset on a daylight-saving night as the real clock's does.
Fuentes Fuente_Del_Entorno() {
    const QByteArray texto = qgetenv("NERLA_NOW");
    if (texto.isEmpty())
        return {};
    QDateTime inicio = QDateTime::fromString(QString::fromLatin1(texto), Qt::ISODateWithMs);
    if (!inicio.isValid())
        return {};
    const qint64 base = inicio.toMSecsSinceEpoch();
    auto reloj = std::make_shared<QElapsedTimer>();
    reloj->start();
    return {{}, [base, reloj] { return base + reloj->elapsed(); }};
}

struct Estado {
    QMutex guard;
    Fuentes fuentes = Fuente_Del_Entorno();
};

Estado& estado() {
    static Estado e;
    return e;
}

Fuentes Fuentes_Actuales() {
    QMutexLocker lock(&estado().guard);
    return estado().fuentes;
}

} // namespace

namespace Reloj {

double Ahora() {
    const Fuentes fuentes = Fuentes_Actuales();
    if (fuentes.local)
        return fuentes.local();
    if (fuentes.utc)
        return FechaOle::Desde(QDateTime::fromMSecsSinceEpoch(fuentes.utc()));
    return FechaOle::Desde(QDateTime::currentDateTime());
}

qint64 AhoraUtcMs() {
    const Fuentes fuentes = Fuentes_Actuales();
    if (fuentes.local)
        return FechaOle::Ms_Desde_Epoca(fuentes.local());
    if (fuentes.utc)
        return fuentes.utc();
    return QDateTime::currentMSecsSinceEpoch();
}

void Fijar_Fuente(std::function<double()> rFuente) {
    QMutexLocker lock(&estado().guard);
    estado().fuentes = {std::move(rFuente), {}};
}

void Fijar(double rdAhora) {
    Fijar_Fuente([rdAhora] { return rdAhora; });
}

void Fijar_Fuente_Utc(std::function<qint64()> rFuente) {
    QMutexLocker lock(&estado().guard);
    estado().fuentes = {{}, std::move(rFuente)};
}

void Fijar_Utc(qint64 riMs) {
    Fijar_Fuente_Utc([riMs] { return riMs; });
}

void Restablecer() {
    QMutexLocker lock(&estado().guard);
    estado().fuentes = {};
}

} // namespace Reloj
