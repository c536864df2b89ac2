// The main window's texts in English and Spanish.
#include "organizer/gui/uMain.h"

#include "common/NerlaConfig.h"
#include "organizer/engine/uListaTextos.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QTreeWidget>

namespace Organizer {

namespace {

// An English and Spanish pair of UTF-8 literals. De picks the Spanish one when rbEspaniol is true;
// fromUtf8 keeps accented letters such as "á" intact.
struct TTextos {
    const char* psIngles;
    const char* psEspaniol;
    QString De(bool rbEspaniol) const { return QString::fromUtf8(rbEspaniol ? psEspaniol : psIngles); }
};

// The quick-reminder items, in menu order; the menu bar and the tray menu show the same words.
const TTextos TextosRapidos[16] = {
    {"In 1 Minute", "En 1 Minuto"},     {"In 2 Minutes", "En 2 Minutos"},   {"In 3 Minutes", "En 3 Minutos"},
    {"In 4 Minutes", "En 4 Minutos"},   {"In 5 Minutes", "En 5 Minutos"},   {"In 10 Minutes", "En 10 Minutos"},
    {"In 15 Minutes", "En 15 Minutos"}, {"In 20 Minutes", "En 20 Minutos"}, {"In 30 Minutes", "En 30 Minutos"},
    {"In 40 Minutes", "En 40 Minutos"}, {"In 50 Minutes", "En 50 Minutos"}, {"In 1 Hour", "En 1 Hora"},
    {"In 2 Hours", "En 2 Horas"},       {"In 3 Hours", "En 3 Horas"},       {"In 4 Hours", "En 4 Horas"},
    {"In 5 Hours", "En 5 Horas"},
};

} // namespace

// Only 0 (English) and 1 (Spanish) are handled; any other value leaves every text as it was. With
// rbSoloTitulos only the window title, the application display name and the tray tooltip change,
// each set to the same title with the version appended.
void TfrmMain::Aplicar_Lenguaje(int riLenguaje, bool rbSoloTitulos) {
    if (riLenguaje != 0 && riLenguaje != 1)
        return;
    const bool es = riLenguaje == 1;
    const QString titulo = (es ? QStringLiteral("Organizador Nerla ") : QStringLiteral("Nerla Organizer ")) +
                           QLatin1String(NerlaConfig::Version);
    setWindowTitle(titulo);
    QGuiApplication::setApplicationDisplayName(titulo);
    TrayIcon->setToolTip(titulo);
    if (rbSoloTitulos)
        return;

    // "&" marks the accelerator letter. Menu bar items carry one and tray items do not;
    // SpeedButtonSonidoClick strips it from mManejadorDeSonidos to use as a dialog title.
    const struct {
        QAction* pAccion;
        TTextos pTextos;
    } acciones[] = {
        {mTrayAbrir, {"Open", "Abrir"}},
        {mTrayAgregarTarea, {"Add Reminder", "Agregar Recordatorio"}},
        {mTrayOpciones, {"Options", "Opciones"}},
        {mTrayManejadorDeSonidos, {"Sound Manager", "Manejador de Sonidos"}},
        {mTrayPaginaWeb, {"Nerla Organizer Homepage", "Página Web de Organizador Nerla"}},
        {mTrayAcerca, {"About Nerla Organizer", "Acerca Organizador Nerla"}},
        {mAgregarTarea, {"&Add Reminder", "&Agregar Recordatorio"}},
        {mAgregarTareaPopup, {"&Add Reminder", "&Agregar Recordatorio"}},
        {mEditarTarea, {"&Edit Reminder", "&Editar Recordatorio"}},
        {mEditarTareaPopup, {"&Edit Reminder", "&Editar Recordatorio"}},
        {mBorrarTarea, {"&Delete Reminder", "&Borrar Recordatorio"}},
        {mBorrarTareaPopup, {"&Delete Reminder", "&Borrar Recordatorio"}},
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
        {mAcerca, {"&About Nerla Organizer", "&Acerca Organizador Nerla"}},
    };
    // Every action in the table is dereferenced, so all of them must exist before this runs.
    for (const auto& a : acciones)
        a.pAccion->setText(a.pTextos.De(es));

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

    // The count 16 matches TextosRapidos. paRapidos and paTrayRapidos must each hold at least 16
    // actions, and the same index gives the menu bar item and the tray item the same words.
    for (int i = 0; i < 16; ++i) {
        paRapidos[i]->setText(TextosRapidos[i].De(es));
        paTrayRapidos[i]->setText(TextosRapidos[i].De(es));
    }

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

    // The list's three column headers come from Textos_Lista for the same language number.
    const TTextosLista& lista = Textos_Lista(riLenguaje);
    ListView->setHeaderLabels({lista.psColumnaNombre, lista.psColumnaProxima, lista.psColumnaUltima});
}

// The language is stored before the texts are applied. The tasks are then reloaded with the
// currently selected file passed along, and the selection handler runs again.
void TfrmMain::Cambiar_Lenguaje(int riLenguaje) {
    if (riLenguaje != 0 && riLenguaje != 1)
        return;
    piLenguajeActual = riLenguaje;
    Aplicar_Lenguaje(riLenguaje, false);
    Cargar_Tareas_De_Archivos(Archivo_Seleccionado(), 0);
    ListViewSelectItem();
}

} // namespace Organizer
