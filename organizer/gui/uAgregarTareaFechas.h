#pragma once
#include <QDate>
#include <QString>
#include <QTime>

class QDateEdit;
class QTimeEdit;

namespace Organizer {

// The date at the time, to the whole second (the milliseconds of a picker are dropped).
double Fecha_Hora(const QDate& rdFecha, const QTime& rdHora);

// Pickers of the task editor. Task files keep a date-time as five whole digits of the day
// count, so the pickers offer only the dates that form can hold (1927 to 2173).
QDateEdit* Crear_Picker_Fecha(const char* rsNombre);
// rsFormato empty: the system's time format, with seconds.
QTimeEdit* Crear_Picker_Hora(const char* rsNombre, const QString& rsFormato = QString());

} // namespace Organizer
