#pragma once
#include "common/TipoTarea.h"

#include <QString>

// When each task is due next. tdNextRunTime becomes the next firing time, 0 when the task will
// not fire, or -1 for a start-up task without a pending snooze.
//
// riGracia (seconds) lets an occurrence that is at most that old still count: 0 for the list and
// after a firing, 90 or 600 after a clock jump.

// Recomputes every record when rsArchivo is empty, else only the records whose tsFile equals
// rsArchivo without regard to case. "Now" is Reloj::Ahora(), read once.
void Calcular_Next_Run_Time(TTablaTareas& fTabla, const QString& rsArchivo, int riGracia);

// The same rule for one record at rdAhora (an OLE local date-time); reads no clock, changes nothing.
double Calcular_Next_Run_De_Tarea(const TTipoTarea& rTarea, double rdAhora, int riGracia);

// The thread's form: occurrences and a pending snooze at or after rdDesde have not fired yet
// (rdDesde is just after its previous pass, or earlier by the grace after a clock jump), so a
// reload between two passes never skips the occurrence that falls between them.
double Calcular_Next_Run_Desde(const TTipoTarea& rTarea, double rdAhora, double rdDesde);

// The first occurrence of rTarea's schedule at or after rdBase (snooze and LastRunTime aside),
// 0 when there is none; -1 for a start-up task.
double Siguiente_Ocurrencia(const TTipoTarea& rTarea, double rdBase);

// The numbers of a monthly task's month or day list (",01,06,12,"; day 32 is the last day of the
// month): a number counts where its two digits stand between two commas, wherever that is in the
// text. Read once per record into bits, so asking for every month and day allocates nothing.
class TNumerosLista {
public:
    explicit TNumerosLista(QStringView rsLista);
    bool Contiene(int riNumero) const { return riNumero >= 0 && riNumero < 64 && (piBits >> riNumero) & 1U; }

private:
    quint64 piBits = 0;
};
