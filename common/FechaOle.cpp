#include "common/FechaOle.h"

#include <cmath>

namespace {
constexpr qint64 JulianoBase = 2415019; // QDate(1899, 12, 30).toJulianDay()
constexpr qint64 MsPorDia = 86400000;

// Splits into whole days and milliseconds of the day. A time that rounds up to midnight belongs
// to the next day, which is day + 1 on both sides of zero.
void Partir(double rdValor, qint64& fDias, qint64& fMs) {
    fDias = static_cast<qint64>(FechaOle::Dia(rdValor));
    fMs = std::llround(FechaOle::Hora(rdValor) * MsPorDia);
    if (fMs >= MsPorDia) {
        fMs -= MsPorDia;
        fDias += 1;
    }
}
} // namespace

namespace FechaOle {

double Desde(const QDate& rdFecha, const QTime& rdHora) {
    if (!rdFecha.isValid())
        return 0;
    double dias = static_cast<double>(rdFecha.toJulianDay() - JulianoBase);
    double fraccion = rdHora.isValid() ? rdHora.msecsSinceStartOfDay() / static_cast<double>(MsPorDia) : 0.0;
    return Con_Hora(dias, fraccion);
}

double Desde(int riAnio, int riMes, int riDia, int riHora, int riMinuto, int riSegundo, int riMs) {
    return Desde(QDate(riAnio, riMes, riDia), QTime(riHora, riMinuto, riSegundo, riMs));
}

double Desde(const QDateTime& rdFechaHora) {
    return Desde(rdFechaHora.date(), rdFechaHora.time());
}

double Dia(double rdValor) {
    return std::trunc(rdValor);
}

double Hora(double rdValor) {
    return std::fabs(rdValor - std::trunc(rdValor));
}

double Con_Hora(double rdDia, double rdHora) {
    return rdDia < 0 ? rdDia - rdHora : rdDia + rdHora;
}

double Lineal(double rdValor) {
    return Dia(rdValor) + Hora(rdValor);
}

double Desde_Lineal(double rdDias) {
    const double dia = std::floor(rdDias);
    return Con_Hora(dia, rdDias - dia);
}

double Sumar(double rdValor, double rdDias) {
    return Desde_Lineal(Lineal(rdValor) + rdDias);
}

bool EsValida(double rdValor) {
    return rdValor >= Minimo && rdValor <= Maximo;
}

QDate Fecha(double rdValor) {
    if (!EsValida(rdValor))
        return {};
    qint64 dias, ms;
    Partir(rdValor, dias, ms);
    return QDate::fromJulianDay(dias + JulianoBase);
}

QTime Tiempo(double rdValor) {
    if (!EsValida(rdValor))
        return {};
    qint64 dias, ms;
    Partir(rdValor, dias, ms);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QDateTime FechaHoraLocal(double rdValor) {
    return QDateTime(Fecha(rdValor), Tiempo(rdValor));
}

qint64 Ms_Desde_Epoca(double rdValor) {
    QDateTime local = FechaHoraLocal(rdValor);
    // No time-zone rule skips more than a few hours; step by minutes to the end of the gap.
    for (int minutos = 1; !local.isValid() && minutos <= 240; ++minutos)
        local = FechaHoraLocal(Sumar(rdValor, minutos * UnMinuto));
    return local.toMSecsSinceEpoch();
}

int DiaSemana(double rdValor) {
    return Fecha(rdValor).dayOfWeek();
}

} // namespace FechaOle
