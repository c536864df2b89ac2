#pragma once
#include <QDate>
#include <QString>
#include <QTime>

class QDateEdit;
class QTimeEdit;

namespace Organizer {

// The date at the time, to the whole second (the milliseconds of a picker are dropped).
double Fecha_Hora(const QDate& rdFecha, const QTime& rdHora);

// The start a new reminder proposes at rdAhora: the first whole quarter hour at least five
// minutes ahead, so that the reminder has not passed by the time it is saved.
double Inicio_Propuesto(double rdAhora);
// The first whole minute after rdAhora (Now): a start that is still ahead when it is saved.
double Siguiente_Minuto(double rdAhora);

// Date pickers of the reminders' writers (the task editor, the quick reminder). Task files keep
// a date-time as five whole digits of the day count, so the pickers offer only the dates that
// form can hold (kPrimerDiaSinPunto..kUltimoDiaSinPunto: 1927 to 2173), with four-digit years.
QDateEdit* Crear_Picker_Fecha(const char* rsNombre);
// rsFormato empty: hours, minutes and seconds in the 12-hour form of the list ("8:05:00 AM").
QTimeEdit* Crear_Picker_Hora(const char* rsNombre, const QString& rsFormato = QString());

} // namespace Organizer
