#pragma once
#include "common/TipoTarea.h"

#include <QString>
#include <QStringView>
#include <array>
#include <stdexcept>

namespace Organizer {

// One item of the Quick Reminder menus. The menu bar's item is named "m" + psNombre, the tray
// menu's "mTray" + psNombre; both show the same caption.
struct TItemQuickReminder {
    const char* psNombre;
    int piMinutos;
    const char* psIngles;
    const char* psEspanol;
};

// The sixteen items in menu order, 1 minute to 5 hours.
extern const std::array<TItemQuickReminder, 16> ItemsQuickReminder;

// The caption of an item in riLenguaje (0 English, 1 Spanish).
QString Caption_Quick_Reminder(const TItemQuickReminder& rItem, int riLenguaje);

// The minutes of the item named rsNombreItem ("mEn2Horas", "mTrayEn2Horas"); any other name
// counts as 1 minute.
int Minutos_Quick_Reminder(QStringView rsNombreItem);

// The longest delay a quick reminder takes from the command line: a year of minutes.
inline constexpr int MinutosQuickMaximo = 525600;

// The start a quick reminder proposes: riMinutos of real time from now, as a local date-time to
// the whole second. Counted on the real clock, so an hour's delay on a night the clocks change is
// still an hour.
double Inicio_Quick_Reminder(int riMinutos);

// What the quick reminder dialog asks for; the defaults are its choices when it opens.
struct TDatosQuickReminder {
    double pdInicio = 0;
    QString psMensaje; // lines as typed; blank ones are not written
    bool pbAutoDelete = true;
    bool pbPlaySound = true;
    int piLenguaje = 0;
    QString psPathSonido; // the default sound: psAppDataSoundsAllUsers + psDefaultSound
};

// The one-time record of a quick reminder: alert mode 3, created now, never run, no snooze.
TTipoTarea Tarea_Quick_Reminder(const TDatosQuickReminder& rDatos);

// A quick reminder could not be written. piNumero is 700 when preparing the file failed (no file
// name, the folder lock) and 701 when writing it failed; psArchivo is then the path tried.
class EQuickReminder : public std::runtime_error {
public:
    EQuickReminder(int riNumero, const QString& rsTexto, const QString& rsArchivo = QString());
    int Numero() const { return piNumero; }
    QString Texto() const { return psTexto; }
    QString Archivo() const { return psArchivo; }

private:
    int piNumero;
    QString psTexto;
    QString psArchivo;
};

// The start is a date a task file cannot hold (EFechaFueraDeRango): refused as 700 before any
// file is named.
class EQuickReminderFecha : public EQuickReminder {
public:
    explicit EQuickReminderFecha(const QString& rsTexto) : EQuickReminder(700, rsTexto) {}
};

// Writes rTarea into a new file of the reminder folder rsCarpeta (which must exist) and returns
// its path once the file can be read. The name is chosen and the file written under the folder
// lock, so two quick reminders saved in the same instant never get the same file. Throws
// EQuickReminder.
QString Grabar_Quick_Reminder(const QString& rsCarpeta, const TTipoTarea& rTarea);

} // namespace Organizer
