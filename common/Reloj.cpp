#include "Reloj.h"

#include "FechaOle.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>

namespace {

double Reloj_Del_Sistema() { return FechaOle::Desde(QDateTime::currentDateTime()); }

// NERLA_NOW: a start time that then runs on with the monotonic clock.
std::function<double()> Fuente_Del_Entorno() {
    const QByteArray texto = qgetenv("NERLA_NOW");
    if (texto.isEmpty())
        return {};
    QDateTime inicio = QDateTime::fromString(QString::fromLatin1(texto), Qt::ISODateWithMs);
    if (!inicio.isValid())
        return {};
    const double base = FechaOle::Desde(inicio);
    auto reloj = std::make_shared<QElapsedTimer>();
    reloj->start();
    return [base, reloj] { return FechaOle::Sumar(base, reloj->elapsed() / 86400000.0); };
}

struct Estado {
    QMutex guard;
    std::function<double()> fuente = Fuente_Del_Entorno();
};

Estado& estado() {
    static Estado e;
    return e;
}

} // namespace

namespace Reloj {

double Ahora() {
    std::function<double()> fuente;
    {
        QMutexLocker lock(&estado().guard);
        fuente = estado().fuente;
    }
    return fuente ? fuente() : Reloj_Del_Sistema();
}

void Fijar_Fuente(std::function<double()> rFuente) {
    QMutexLocker lock(&estado().guard);
    estado().fuente = std::move(rFuente);
}

void Fijar(double rdAhora) {
    Fijar_Fuente([rdAhora] { return rdAhora; });
}

void Restablecer() { Fijar_Fuente({}); }

} // namespace Reloj
