// The commands of the main window that open a dialog, and waking the computer for the next
// reminder. Each dialog gets what it needs when it is made and reports back through a signal.
#include "organizer/gui/main/uMain.h"

#include "common/audio/SonidosOrganizer.h"
#include "organizer/engine/uDespertarEquipo.h"
#include "organizer/engine/uThreadAlerta.h"
#include "organizer/gui/dialogs/uAcerca.h"
#include "organizer/gui/dialogs/uAyudaWeb.h"
#include "organizer/gui/dialogs/uQuickReminder.h"
#include "organizer/gui/dialogs/uVentanaPerdidos.h"
#include "organizer/gui/editor/uAgregarTarea.h"
#include "organizer/gui/options/uOpciones.h"
#include "organizer/gui/sounds/uCambiarSonido.h"
#include "platform/Bitacora.h"
#include "platform/Energia.h"

#include <QApplication>
#include <QFontDatabase>

namespace Organizer {

// From the tray, the window is opened before the editor. The editor is then started with index -1
// and a default-constructed TTipoTarea.
void TfrmMain::SpeedButtonAgregarClick(bool rbDesdeBandeja) {
    if (rbDesdeBandeja)
        TrayIconClick();
    Abrir_Editor(-1, TTipoTarea());
}

// Returns while pEditor is set, so a second request does nothing while an editor is up.
void TfrmMain::Abrir_Editor(int riIndice, const TTipoTarea& rTarea) {
    if (pEditor)
        return;
    TAjustesEditor ajustes;
    // Only the TAjustes part of the editor settings is overwritten with the current settings. The
    // folders are added after.
    static_cast<TAjustes&>(ajustes) = Ajustes();
    ajustes.pCarpetas = pCarpetas;
    auto* dialogo = new TfrmAgregarTarea(ajustes, pAlmacen, *pSonidos, this);
    // The signals are connected before Inicializar. If Inicializar fails, the dialog is deleted at
    // once and never shown; otherwise it deletes itself when closed.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    pEditor = dialogo;
    connect(dialogo, &TfrmAgregarTarea::Tarea_Grabada, this,
            [this](const QString& rsArchivo) { Cargar_Tareas_De_Archivos(rsArchivo, 1); });
    connect(dialogo, &TfrmAgregarTarea::Default_Sound_Cambiado, this, &TfrmMain::Default_Sound_Cambiado);
    connect(dialogo, &TfrmAgregarTarea::Abrir_Organizer, this, &TfrmMain::TrayIconClick);
    if (!dialogo->Inicializar(riIndice, rTarea)) {
        delete dialogo;
        return;
    }
    dialogo->open();
}

void TfrmMain::mQuickReminderClick(int riMinutos, const QString& rsCaption, bool rbDesdeBandeja) {
    if (pQuickReminder)
        return;
    if (rbDesdeBandeja)
        TrayIconClick();
    // The quick reminder gets the settings plus only two folders, not the whole pCarpetas the
    // editor gets.
    TAjustesQuickReminder ajustes;
    static_cast<TAjustes&>(ajustes) = Ajustes();
    ajustes.psAppDataSystemLocal = pCarpetas.psAppDataSystemLocal;
    ajustes.psAppDataSoundsAllUsers = pCarpetas.psAppDataSoundsAllUsers;
    auto* dialogo = new TfrmQuickReminder(ajustes, this);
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
                                          pAlmacen, piLenguaje(), *pSonidos, this);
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

void TfrmMain::SpeedButtonOpcionesClick(bool rbDesdeBandeja) {
    if (pOpciones)
        return;
    if (rbDesdeBandeja)
        TrayIconClick();
    TEntornoOpciones entorno;
    entorno.paFuentes = Familias_Sin_Fabricante(QFontDatabase::families());
    entorno.psFuenteEscritorio = Familia_Sin_Fabricante(QApplication::font().family());
    entorno.psArchivoPrograma = QCoreApplication::applicationFilePath();
    // Reads pDespertar, so Crear_Despertar_Equipo must have run before the options dialog can
    // open.
    entorno.pbPuedeDespertar = pDespertar->Puede_Despertar();
    auto* dialogo = new TfrmOpciones(pAlmacen, entorno, this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    pOpciones = dialogo;
    if (!dialogo->Inicializar()) {
        delete dialogo;
        return;
    }
    dialogo->open();
}

// The wake setting is always forwarded. The alert thread is told only if it exists, and the
// language is followed only when it really changed.
void TfrmMain::Ajustes_Cambiados(const TAjustes& rNuevos, const TAjustes& rAnteriores) {
    pDespertar->Fijar_Wake_Up_Computer(rNuevos.pbWakeUpComputer);
    if (pThreadAlerta)
        pThreadAlerta->Fijar_Ajustes(rNuevos);
    if (rNuevos.piLenguaje != rAnteriores.piLenguaje)
        Seguir_Lenguaje(rNuevos.piLenguaje);
}

void TfrmMain::Mostrar_Recordatorios_Perdidos(const TListaPerdidos& raPerdidos) {
    // Nothing is shown for an empty list or while the window is closing.
    if (raPerdidos.isEmpty() || pbCerrando)
        return;
    // One window is reused: later calls only add their reminders to it through Agregar and show it
    // again.
    if (!pRecordatoriosPerdidos) {
        // The alert window of a reminder opened from here starts with the settings of that moment.
        auto* ventana = new TfrmRecordatoriosPerdidos(
            [this] {
                // Ajustes() is called when the lambda runs, not when the window is made, so each
                // alert gets the settings current at that moment.
                return TAjustesChimora{pCarpetas.psEXEPath, pCarpetas.psAppDataSoundsAllUsers, Ajustes()};
            },
            piLenguaje(), this);
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        pRecordatoriosPerdidos = ventana;
        connect(ventana, &TfrmRecordatoriosPerdidos::Tareas_Borradas, this,
                [this] { Cargar_Tareas_De_Archivos(Archivo_Seleccionado(), 1); });
    }
    pRecordatoriosPerdidos->Agregar(raPerdidos);
    pRecordatoriosPerdidos->Mostrar();
}

void TfrmMain::mAcercaClick(bool rbDesdeBandeja) {
    if (pAcerca)
        return;
    if (rbDesdeBandeja)
        TrayIconClick();
    auto* dialogo = new TfrmAbout(piLenguaje(), this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    pAcerca = dialogo;
    if (!dialogo->Inicializar()) {
        delete dialogo;
        return;
    }
    dialogo->open();
}

void TfrmMain::mVerAyudaClick() {
    Ver_Ayuda(this, pCarpetas.psEXEPath, piLenguaje());
}

void TfrmMain::mVerLogClick() {
    Ver_Log(this, pCarpetas.psAppDataAllUsers + QLatin1String(ArchivoBitacora), piLenguaje());
}

void TfrmMain::mPaginaWebClick() {
    Load_URL(this, Pagina_Homepage(piLenguaje(), Sitio_Web()), piLenguaje());
}

void TfrmMain::mAhoraDisponibleClick() {
    Load_URL(this, Pagina_Movil(piLenguaje(), Sitio_Web()), piLenguaje());
}

void TfrmMain::mCheckForUpdatesClick() {
    TBuscarActualizaciones().Buscar(this, piLenguaje());
}

// The whole current settings are copied, only the default sound is replaced, and everything is
// stored back through pAlmacen.
void TfrmMain::Default_Sound_Cambiado(const QString& rsArchivo) {
    TAjustes nuevos = Ajustes();
    nuevos.psDefaultSound = rsArchivo;
    pAlmacen.Fijar(nuevos);
}

void TfrmMain::Crear_Despertar_Equipo() {
    pEnergia = Crear_Energia();
    // pDespertar keeps a reference to *pEnergia, so pEnergia must live at least as long. Its
    // callback asks this window for the next runs each time it needs them.
    pDespertar = std::make_unique<TDespertarEquipo>(*pEnergia, [this] { return Proximas_Ejecuciones(); });
    pDespertar->Fijar_Wake_Up_Computer(Ajustes().pbWakeUpComputer);
    connect(pDespertar.get(), &TDespertarEquipo::Reanudado, this, &TfrmMain::Reanudado);
}

void TfrmMain::Reanudado() {
    // After a wake, the reminders are reloaded with an empty file name and 0, unlike saves, which
    // pass the saved file and 1.
    Cargar_Tareas_De_Archivos(QString(), 0);
    // The thread sees the clock jump and allows the longer grace of a wake.
    if (pThreadAlerta)
        pThreadAlerta->Avisar_Reanudacion();
}

} // namespace Organizer
