// The commands of the main window that open a dialog, and waking the computer for the next
// reminder. Each dialog gets what it needs when it is made and reports back through a signal.
#include "organizer/gui/uMain.h"

#include "common/audio/SonidosOrganizer.h"
#include "organizer/engine/uDespertarEquipo.h"
#include "organizer/engine/uThreadAlerta.h"
#include "organizer/gui/uAgregarTarea.h"
#include "organizer/gui/uCambiarSonido.h"
#include "organizer/gui/uQuickReminder.h"
#include "platform/Energia.h"

namespace Organizer {

// As with the other dialog commands, a click from the tray runs the tray handling before the
// dialog opens. Index -1 and a default-constructed task are passed to the editor.
void TfrmMain::SpeedButtonAgregarClick(bool rbDesdeBandeja) {
    if (rbDesdeBandeja)
        TrayIconClick();
    Abrir_Editor(-1, TTipoTarea());
}

// Only one editor at a time: while pEditor is set, further requests return at once. The editor
// gets a copy of the window's current settings.
void TfrmMain::Abrir_Editor(int riIndice, const TTipoTarea& rTarea) {
    if (pEditor)
        return;
    TAjustesEditor ajustes;
    ajustes.pCarpetas = pCarpetas;
    ajustes.piLenguaje = piLenguajeActual;
    ajustes.pbStartWithWindows = pbStartWithWindows;
    ajustes.psFontMensaje = psFontMensaje;
    ajustes.psDefaultSound = psDefaultSound;
    ajustes.piDefaultSnoozeTime = piDefaultSnoozeTime;
    auto* dialogo = new TfrmAgregarTarea(ajustes, *pSonidos, this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    pEditor = dialogo;
    // The signals are connected before Inicializar, so anything the dialog reports from then on
    // reaches the window.
    connect(dialogo, &TfrmAgregarTarea::Tarea_Grabada, this,
            [this](const QString& rsArchivo) { Cargar_Tareas_De_Archivos(rsArchivo, 1); });
    connect(dialogo, &TfrmAgregarTarea::Start_With_Windows_Activado, this, [this] { pbStartWithWindows = true; });
    connect(dialogo, &TfrmAgregarTarea::Default_Sound_Cambiado, this, &TfrmMain::Default_Sound_Cambiado);
    // A dialog that failed to initialise was never shown, so WA_DeleteOnClose would never free it;
    // it is deleted here.
    if (!dialogo->Inicializar(riIndice, rTarea)) {
        delete dialogo;
        return;
    }
    // open() shows the dialog window-modal and returns at once; the dialog frees itself when it
    // closes.
    dialogo->open();
}

void TfrmMain::mQuickReminderClick(int riMinutos, const QString& rsCaption, bool rbDesdeBandeja) {
    if (pQuickReminder)
        return;
    if (rbDesdeBandeja)
        TrayIconClick();
    auto* dialogo = new TfrmQuickReminder(
        {pCarpetas.psAppDataSystemLocal, pCarpetas.psAppDataSoundsAllUsers, psDefaultSound, piLenguajeActual}, this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    pQuickReminder = dialogo;
    connect(dialogo, &TfrmQuickReminder::Tarea_Grabada, this,
            [this](const QString& rsArchivo) { Cargar_Tareas_De_Archivos(rsArchivo, 1); });
    if (!dialogo->Inicializar(riMinutos, rsCaption)) {
        delete dialogo;
        return;
    }
    dialogo->open();
}

void TfrmMain::SpeedButtonSonidoClick(bool rbDesdeBandeja) {
    if (pCambiarSonido)
        return;
    if (rbDesdeBandeja)
        TrayIconClick();
    auto* dialogo = new TfrmCambiarSonido(pCarpetas.psAppDataSoundsAllUsers, pCarpetas.psAppDataDefaultAllUsers,
                                          psDefaultSound, piLenguajeActual, *pSonidos, this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    pCambiarSonido = dialogo;
    connect(dialogo, &TfrmCambiarSonido::Default_Sound_Cambiado, this, &TfrmMain::Default_Sound_Cambiado);
    // The dialog's title is the menu item's caption without its accelerator sign.
    if (!dialogo->Inicializar(this, mManejadorDeSonidos->text().remove(QLatin1Char('&')))) {
        delete dialogo;
        return;
    }
    dialogo->open();
}

// Shared by the editor and the Sound Manager. It updates the window's copy and, when the alert
// thread exists, the thread's copy, so later alerts use the new sound.
void TfrmMain::Default_Sound_Cambiado(const QString& rsArchivo) {
    psDefaultSound = rsArchivo;
    if (pThreadAlerta)
        pThreadAlerta->Fijar_Default_Sound(rsArchivo);
}

// pEnergia is created first because TDespertarEquipo is given a reference to it. The lambda reads
// paTipoTarea each time it is called, so it always reports the tasks' current next run times.
void TfrmMain::Crear_Despertar_Equipo() {
    pEnergia = Crear_Energia();
    pDespertar = std::make_unique<TDespertarEquipo>(*pEnergia, [this] {
        QList<double> proximas;
        proximas.reserve(paTipoTarea.size());
        for (const TTipoTarea& tarea : paTipoTarea)
            proximas << tarea.tdNextRunTime;
        return proximas;
    });
    pDespertar->Fijar_Wake_Up_Computer(pbWakeUpComputer);
    connect(pDespertar.get(), &TDespertarEquipo::Reanudado, this, &TfrmMain::Reanudado);
}

void TfrmMain::Reanudado() {
    // After a resume the tasks are reloaded from their files with no file to select.
    Cargar_Tareas_De_Archivos(QString(), 0);
    // The thread sees the clock jump and allows the longer grace of a wake.
    if (pThreadAlerta)
        pThreadAlerta->pbSleepHibernate = true;
}

} // namespace Organizer
