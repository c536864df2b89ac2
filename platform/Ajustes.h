#pragma once
#include "platform/Registro.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// One value the program keeps in its settings file: the name it is stored under and the text
// that stands for it when the file has none. Each one is declared once, below.
struct TClaveAjuste {
    const char* psNombre;
    const char* psDefecto;

    QString Nombre() const { return QString::fromLatin1(psNombre); }
    QString Defecto() const { return QString::fromLatin1(psDefecto); }
    // The default as a whole number (digits with an optional leading minus).
    constexpr int Entero() const {
        const char* c = psDefecto;
        const bool negativo = *c == '-';
        if (negativo)
            ++c;
        int valor = 0;
        for (; *c >= '0' && *c <= '9'; ++c)
            valor = valor * 10 + (*c - '0');
        return negativo ? -valor : valor;
    }
    // The default of a yes/no value, stored as "1" or "0".
    constexpr bool Si() const { return psDefecto[0] == '1' && psDefecto[1] == '\0'; }
};

// 0 English, 1 Spanish. A missing value is taken from the system configuration or the system
// language (Leer_Lenguaje_Inicial); this default is the language of anything else.
inline constexpr TClaveAjuste ClaveLanguage{"Language", "0"};
// File name of the sound played by default, in the sounds folder.
inline constexpr TClaveAjuste ClaveDefaultSound{"DefaultSound", "s1.mp3"};
inline constexpr TClaveAjuste ClaveWakeUpComputer{"WakeUpComputer", "1"};
// Seconds a notification stays, 1 to 99999.
inline constexpr TClaveAjuste ClaveWaitTimeAlert{"WaitTimeAlert", "10"};
inline constexpr TClaveAjuste ClavePermanentAlert{"PermanentAlert", "0"};
// Minutes of a snooze when the reminder has none of its own.
inline constexpr TClaveAjuste ClaveSnoozeTime{"SnoozeTime", "10"};
// Font family of the reminder messages. Empty, or a family that is not installed, is the
// desktop's own font: a family is stored only when the user chose one.
inline constexpr TClaveAjuste ClaveFont{"Font", ""};
inline constexpr TClaveAjuste ClaveShowMissedReminders{"ShowMissedReminders", "1"};
// How a fired reminder is shown: "BuiltIn" the program's own notification window, "Desktop" the
// desktop's notification service. A missing value follows the session (Estilo_Notificacion_De_Sesion).
inline constexpr TClaveAjuste ClaveNotificationStyle{"NotificationStyle", "BuiltIn"};
inline constexpr const char* EstiloNotificacionDesktop = "Desktop";

enum class TEstiloNotificacion { Integrada, Escritorio };

// The stored text of a style ("BuiltIn", "Desktop").
QString Texto_Estilo_Notificacion(TEstiloNotificacion rEstilo);

// A font family as the settings keep it and the font list shows it: the name alone, without the
// maker Qt adds in brackets when two makers ship a family of that name ("C059 [UKWN]" is "C059").
QString Familia_Sin_Fabricante(const QString& rsFamilia);
// The installed families (QFontDatabase::families()) by name alone, each once, in their order.
QStringList Familias_Sin_Fabricante(const QStringList& raFamilias);

// Every setting the program keeps, as the window, the alert thread and the dialogs use them.
// A default-made value holds the defaults of the table; starting with the session has no key of
// its own (it is the autostart entry, see Registro.h) and is off.
struct TAjustes {
    int piLenguaje = ClaveLanguage.Entero();
    QString psDefaultSound = ClaveDefaultSound.Defecto();
    bool pbStartWithWindows = false;
    bool pbWakeUpComputer = ClaveWakeUpComputer.Si();
    int piDesktopAlertDuracion = ClaveWaitTimeAlert.Entero();
    bool pbDesktopAlertPermanent = ClavePermanentAlert.Si();
    int piDefaultSnoozeTime = ClaveSnoozeTime.Entero();
    QString psFontMensaje = ClaveFont.Defecto();
    bool pbMostrarPerdidos = ClaveShowMissedReminders.Si(); // list the reminders that came due unseen
    TEstiloNotificacion pEstiloNotificacion = TEstiloNotificacion::Integrada;

    bool operator==(const TAjustes&) const = default;
};

// One value to store: where it goes (LlavePrograma, or LlaveRun for the autostart entry), its
// name, its text (a null text removes the value) and what storing it changes in the settings.
struct TCambioAjuste {
    int piLlave = LlavePrograma;
    QString psNombre;
    QString psValor;
    std::function<void(TAjustes&)> pAplicar;
};

// Starting with the session on (the autostart entry that runs rsArchivoPrograma silent) or off
// (no entry). The Options dialog and the editor both turn it on; only the dialog turns it off.
TCambioAjuste Cambio_Start_With_Windows(bool rbActivo, const QString& rsArchivoPrograma);

// The settings of the running program. It reads them once at the start; whatever changes them
// afterwards (the Options dialog, the Sound Manager, the editor) stores them through Grabar, and
// everyone that follows them hears of it through one signal.
class TAlmacenAjustes : public QObject {
    Q_OBJECT
public:
    explicit TAlmacenAjustes(QObject* rPadre = nullptr);
    ~TAlmacenAjustes() override;

    // The language first (Leer_Lenguaje_Inicial), then the rest (Leer_Ajustes_Iniciales), with
    // the writes those make. The values read are the starting point: no signal is sent.
    // rFuenteInstalada answers whether a font family is installed.
    void Leer(const TRegistro& rRegistro, const QString& rsArchivoPrograma,
              const std::function<bool(const QString&)>& rFuenteInstalada, const QLocale& rLocale = QLocale::system());

    const TAjustes& Ajustes() const { return pAjustes; }
    // Takes values that are already stored; says so through Ajustes_Cambiados when any differs.
    void Fijar(const TAjustes& rNuevos);

    // Writes raCambios to the user's settings in their order and reads each one back, stopping at
    // the first that does not read back as written: the writers tell the user which setting
    // failed, and the ones after it are left as they were. What was stored before the failure
    // stays stored and is taken here in one change (Fijar). Returns how many were stored, which
    // is also the index of the one that failed when it is less than raCambios.size().
    qsizetype Grabar(const QList<TCambioAjuste>& raCambios);

Q_SIGNALS:
    void Ajustes_Cambiados(const TAjustes& rNuevos, const TAjustes& rAnteriores);

private:
    TAjustes pAjustes;
};
