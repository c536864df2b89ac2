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

double Inicio_Propuesto(double rdAhora) {
    constexpr qint64 kCuarto = qint64{15} * 60 * 1000;
    constexpr qint64 kMargen = qint64{5} * 60 * 1000;
    constexpr qint64 kDia = qint64{24} * 60 * 60 * 1000;
    QDate dia = FechaOle::Fecha(rdAhora);
    qint64 ms = (FechaOle::Tiempo(rdAhora).msecsSinceStartOfDay() + kMargen + kCuarto - 1) / kCuarto * kCuarto;
    if (ms >= kDia) {
        dia = dia.addDays(1);
        ms -= kDia;
    }
    return FechaOle::Desde(dia, QTime::fromMSecsSinceStartOfDay(int(ms)));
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
