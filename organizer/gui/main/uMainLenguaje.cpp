// The main window's texts in English and Spanish.
#include "organizer/gui/main/uMain.h"

#include "organizer/gui/dialogs/uQuickReminderMenu.h"

#include "common/NerlaConfig.h"
#include "organizer/engine/uListaTextos.h"
#include "organizer/gui/base/uTextos.h"
#include "organizer/gui/base/uTraduccionQt.h"
#include "organizer/gui/dialogs/uVentanaPerdidos.h"
#include "organizer/gui/main/uModeloTareas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QTreeView>

namespace Organizer {

namespace {

// Each entry holds its text in both languages as UTF-8 literals, so the accented Spanish letters
// survive. De returns the Spanish one when rbEspaniol is true, the English one otherwise.
struct TTextos {
    const char* psIngles;
    const char* psEspaniol;
    QString De(bool rbEspaniol) const { return QString::fromUtf8(rbEspaniol ? psEspaniol : psIngles); }
};

} // namespace

// Only 0 (English) and 1 (Spanish) are accepted; any other value returns before anything changes.
// With rbSoloTitulos set, only the window title, the tray tooltip and Qt's own translation change,
// and every menu, button and list text keeps its language.
void TfrmMain::Aplicar_Lenguaje(int riLenguaje, bool rbSoloTitulos) {
    if (riLenguaje != 0 && riLenguaje != 1)
        return;
    const bool es = riLenguaje == 1;
    const QString titulo = (es ? QStringLiteral("Organizador Nerla ") : QStringLiteral("Nerla Organizer ")) +
                           QLatin1String(NerlaConfig::Version);
    // The window's own title is what the taskbar shows. No application display name: Qt would
    // append it to the title of every window and box.
    setWindowTitle(titulo);
    // This comes after the title is set: with no reminder waiting, the tray tooltip is a copy of
    // the window title.
    Poner_Hint_Bandeja();
    Aplicar_Traduccion_Qt(riLenguaje);
    if (rbSoloTitulos)
        return;

    // One row per action, each with both of its texts. The ampersand marks the keyboard
    // accelerator letter, which differs between the two languages. A new action gets its texts by
    // adding a row here.
    const struct {
        QAction* pAccion;
        TTextos pTextos;
    } acciones[] = {
        {mTrayAbrir, {"Open", "Abrir"}},
        {mTrayAgregarTarea, {"Add Reminder", "Agregar Recordatorio"}},
        {mTrayOpciones, {"Options", "Opciones"}},
        {mTrayManejadorDeSonidos, {"Sound Manager", "Manejador de Sonidos"}},
        {mTrayPaginaWeb, {"Nerla Organizer Homepage", "Página Web de Organizador Nerla"}},
        {mTrayAcerca, {"About Nerla Organizer", "Acerca de Organizador Nerla"}},
        {mAgregarTarea, {"&Add Reminder", "&Agregar Recordatorio"}},
        {mAgregarTareaPopup, {"&Add Reminder", "&Agregar Recordatorio"}},
        {mEditarTarea, {"&Edit Reminder", "&Editar Recordatorio"}},
        {mEditarTareaPopup, {"&Edit Reminder", "&Editar Recordatorio"}},
        {mBorrarTarea, {"&Delete Reminder", "&Borrar Recordatorio"}},
        {mBorrarTareaPopup, {"&Delete Reminder", "&Borrar Recordatorio"}},
        {mExportarRecordatorios, {"E&xport Reminders…", "E&xportar recordatorios…"}},
        {mImportarRecordatorios, {"&Import Reminders…", "&Importar recordatorios…"}},
        {mOcultarVentana, {"&Hide Window", "&Ocultar Ventana"}},
        {mTerminarPrograma, {"&Shut Down Nerla Organizer", "&Terminar Organizador Nerla"}},
        {mOpciones, {"&Options", "&Opciones"}},
        {mManejadorDeSonidos, {"&Sound Manager", "&Manejador de Sonidos"}},
        {mVerAyuda, {"&View Help", "&Ver Ayuda"}},
        {mVerLog, {"View &Log", "Ver &Log"}},
        {mPaginaWeb, {"Nerla Organizer Home&page", "&Página Web de Organizador Nerla"}},
        {mAhoraDisponibleParaIPhoneYIPad,
         {"&Now available for iPhone, iPod touch and iPad", "A&hora disponible para iPhone, iPod touch y iPad"}},
        {mCheckForUpdates, {"Check for &Updates", "&Buscar Actualizaciones"}},
        {mAcerca, {"&About Nerla Organizer", "&Acerca de Organizador Nerla"}},
    };
    for (const auto& a : acciones)
        a.pAccion->setText(a.pTextos.De(es));

    // Menus take their text through setTitle, not setText, so they get a table of their own.
    const struct {
        QMenu* pMenu;
        TTextos pTextos;
    } menus[] = {
        {mInicio, {"&Start", "&Inicio"}},
        {mRecordatorioRapido, {"&Quick Reminder", "&Recordatorio Rápido"}},
        {mTrayRecordatorioRapido, {"Quick Reminder", "Recordatorio Rápido"}},
        {mConfigurar, {"&Configure", "&Configurar"}},
        {mAyuda, {"&Help", "&Ayuda"}},
    };
    for (const auto& m : menus)
        m.pMenu->setTitle(m.pTextos.De(es));

    // The quick reminder entries exist twice, once in the main menu and once in the tray menu, and
    // both sets are relabelled.
    Aplicar_Lenguaje_Quick_Reminder(paRapidos, riLenguaje);
    Aplicar_Lenguaje_Quick_Reminder(paTrayRapidos, riLenguaje);

    // Each button gets a short caption and a fuller tooltip. For Options the two texts are the
    // same.
    const struct {
        QToolButton* pBoton;
        TTextos pTitulo;
        TTextos pAyuda;
    } botones[] = {
        {SpeedButtonAgregar, {"Add", "Agregar"}, {"Add Reminder", "Agregar Recordatorio"}},
        {SpeedButtonEditar, {"Edit", "Editar"}, {"Edit Reminder", "Editar Recordatorio"}},
        {SpeedButtonBorrar, {"Delete", "Borrar"}, {"Delete Reminder", "Borrar Recordatorio"}},
        {SpeedButtonOpciones, {"Options", "Opciones"}, {"Options", "Opciones"}},
        {SpeedButtonSonido, {"Sound", "Sonido"}, {"Sound Manager", "Manejador de Sonidos"}},
    };
    for (const auto& b : botones) {
        b.pBoton->setText(b.pTitulo.De(es));
        b.pBoton->setToolTip(b.pAyuda.De(es));
    }

    // The model signals new column headers only when the language actually changes.
    pModelo->Fijar_Lenguaje(riLenguaje);
    pLista->Fijar_Lenguaje(riLenguaje);
    EditBuscar->setPlaceholderText(Texto(riLenguaje, "Search reminders", "Buscar recordatorios"));
    // This has to follow the line above: the accessible name is copied from the placeholder just
    // set.
    EditBuscar->setAccessibleName(EditBuscar->placeholderText());
    ListView->setAccessibleName(Texto(riLenguaje, "Reminders", "Recordatorios"));
    MemoSummary->setAccessibleName(Texto(riLenguaje, "Summary", "Resumen"));
    mTrayApagar->setText(Texto(riLenguaje, "Shut Down", "Apagar"));
    // The empty-list label and the count are rewritten because their wording depends on the
    // language.
    Mostrar_Lista_Vacia();
    Poner_Cuenta();
}

// This only writes the new language into the stored settings. The window's texts are not touched
// here.
void TfrmMain::Cambiar_Lenguaje(int riLenguaje) {
    if (riLenguaje != 0 && riLenguaje != 1)
        return;
    TAjustes ajustes = Ajustes();
    ajustes.piLenguaje = riLenguaje;
    pAlmacen.Fijar(ajustes);
}

// The language the settings now hold.
void TfrmMain::Seguir_Lenguaje(int riLenguaje) {
    // The missed-reminders window is relabelled only if it exists. The list is then read again
    // with the selected file, so that row stays selected, and the summary is rewritten in the new
    // language.
    Aplicar_Lenguaje(riLenguaje, false);
    if (pRecordatoriosPerdidos)
        pRecordatoriosPerdidos->Aplicar_Lenguaje(riLenguaje);
    Cargar_Tareas_De_Archivos(Archivo_Seleccionado(), 0);
    ListViewSelectItem();
}

} // namespace Organizer
