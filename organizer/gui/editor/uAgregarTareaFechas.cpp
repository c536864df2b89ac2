#include "organizer/gui/editor/uAgregarTareaFechas.h"

#include "common/FechaOle.h"
#include "common/NumeroSinPunto.h"

#include <QDateEdit>
#include <QLocale>
#include <QTimeEdit>

namespace Organizer {

double Fecha_Hora(const QDate& rdFecha, const QTime& rdHora) {
    return FechaOle::Desde(rdFecha, QTime(rdHora.hour(), rdHora.minute(), rdHora.second()));
}

namespace {

// The first whole multiple of riPasoMs of its day at least riMargenMs after rdAhora (it may
// fall on the next day).
double Primer_Paso_Desde(double rdAhora, qint64 riMargenMs, qint64 riPasoMs) {
    constexpr qint64 kDia = qint64{24} * 60 * 60 * 1000;
    QDate dia = FechaOle::Fecha(rdAhora);
    qint64 ms = (FechaOle::Tiempo(rdAhora).msecsSinceStartOfDay() + riMargenMs + riPasoMs - 1) / riPasoMs * riPasoMs;
    if (ms >= kDia) {
        dia = dia.addDays(1);
        ms -= kDia;
    }
    return FechaOle::Desde(dia, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

constexpr qint64 kMinuto = qint64{60} * 1000;

} // namespace

double Inicio_Propuesto(double rdAhora) {
    return Primer_Paso_Desde(rdAhora, 5 * kMinuto, 15 * kMinuto);
}

double Siguiente_Minuto(double rdAhora) {
    return Primer_Paso_Desde(rdAhora, 1, kMinuto);
}

QDateEdit* Crear_Picker_Fecha(const char* rsNombre) {
    auto* picker = new QDateEdit;
    picker->setObjectName(QLatin1String(rsNombre));
    picker->setCalendarPopup(true);
    picker->setDateRange(FechaOle::Fecha(kPrimerDiaSinPunto), FechaOle::Fecha(kUltimoDiaSinPunto));
    QString formato = QLocale::system().dateFormat(QLocale::ShortFormat);
    // A two-digit year would hide the century the reminder is set in.
    if (!formato.contains(QLatin1String("yyyy")))
        formato.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    picker->setDisplayFormat(formato);
    return picker;
}

QTimeEdit* Crear_Picker_Hora(const char* rsNombre, const QString& rsFormato) {
    auto* picker = new QTimeEdit;
    picker->setObjectName(QLatin1String(rsNombre));
    // The 12-hour form of the list and the summaries ("8:05:00 AM") in every language; "AM" and
    // "PM" are those of the C locale, not the Spanish "a. m.".
    picker->setLocale(QLocale::c());
    picker->setDisplayFormat(rsFormato.isEmpty() ? QStringLiteral("h:mm:ss AP") : rsFormato);
    return picker;
}

} // namespace Organizer
