#pragma once
#include "common/LectorTareas.h"
#include "common/TipoTarea.h"
#include "organizer/engine/uControladorLista.h"
#include "organizer/engine/uLectorCompartido.h"
#include "organizer/engine/uRecordatoriosPerdidos.h"
#include "organizer/gui/base/uMensajes.h"
#include "platform/Ajustes.h"
#include "platform/Carpetas.h"

#include <QDialog>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSystemTrayIcon;
class QToolBar;
class QToolButton;
class QTreeView;
class TEnergia;
class TMensajesSistema;
class TSonidosOrganizer;

namespace Organizer {

class TDespertarEquipo;
class TFiltroTareas;
class TModeloTareas;
class TNotificaciones;
class TfrmRecordatoriosPerdidos;
class TThreadAlerta;
class ECalendario;
struct TImportacion;

// What a window is made with besides its arguments: the program takes the defaults; tests put
// their own in place of the desktop.
struct TOpcionesMain {
    // How recent a reminder file's change may be and still be trusted (TLectorTareas::kMargen).
    std::chrono::nanoseconds pMargenLector = TLectorTareas::kMargen;
    // Whether a system tray counts as available (empty: ask the desktop).
    std::optional<bool> pbBandejaDisponible;
    // The file dialog of the calendar commands: the file chosen (empty: none), with rbGuardar for
    // the one an export writes (empty: the desktop's dialog).
    std::function<QString(QWidget* rPadre, bool rbGuardar, const QString& rsTitulo, const QString& rsSugerido,
                          const QString& rsFiltro)>
        pElegirCalendario;
};

// The resident program's main window: the reminder list, its toolbar and menus, the tray icon,
// and the owner of the alert thread. It stays alive (hidden in the tray) until the user shuts
// the program down, the session ends or the shutdown message arrives. The list's rows come from
// its controller (TControladorLista), which reads the folder; the window shows them and passes on
// what the user does.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // raArgumentos: the command line without the program name; "silent" (exactly) as the first
    // argument starts the window out of sight and tells the first alert thread it was started
    // with the session.
    explicit TfrmMain(const QStringList& raArgumentos, TOpcionesMain rOpciones = {}, QWidget* rParent = nullptr);
    ~TfrmMain() override;

    // Puts the window on the screen as the start asks: centred, or out of sight for "silent"
    // (in the tray; minimized when there is no tray to come back from).
    void Mostrar_Al_Iniciar();

    // Shows the window: shown if hidden, restored if minimized, brought to the front.
    void TrayIconClick();
    // Ends the program at once, hidden or not, without asking: the shut-down message, and the
    // signals a session sends at logout.
    void NerlaOrganizerShutDownMessage();

    // Reloads the task folder into the window's table and rebuilds the list, selecting the
    // row of rsArchivoAgregadoEditado; rbThreadCambiarLeerArchivos 1 makes the alert thread read
    // the folder again too, which it does with the same read.
    void Cargar_Tareas_De_Archivos(const QString& rsArchivoAgregadoEditado, int rbThreadCambiarLeerArchivos);

    // A read of the folder is still to come: the start-up's, or one that runs or waits to be merged.
    bool Carga_Pendiente() const;

    // Texts of the window for riLenguaje (0 English, 1 Spanish); rbSoloTitulos sets only the
    // title (window, application, tray hint). Any other language changes nothing.
    void Aplicar_Lenguaje(int riLenguaje, bool rbSoloTitulos);
    // Switches the program's language (through its settings): every text, then the list and the
    // summary follow it.
    void Cambiar_Lenguaje(int riLenguaje);

    // Message boxes titled in the current language (see uMensajes.h).
    int MessageBoxBeep(QWidget* rHandle, const QString& rsBody, const QString& rsCaption, int rBotones);
    // One line in the log; the View Log command appears once the log exists.
    void Add_To_Log(const QString& rsLinea);

    // Lists reminders that came due unseen in the Missed Reminders window: opens it, or adds to
    // the one open. It comes up without taking the keyboard, also while this window is in the tray.
    void Mostrar_Recordatorios_Perdidos(const TListaPerdidos& raPerdidos);

    int piLenguaje() const { return pAlmacen.Ajustes().piLenguaje; }
    const TCarpetas& Carpetas() const { return pCarpetas; }
    // The program's settings: the window, the alert thread, the notifications and the waking of
    // the computer follow their changes.
    const TAlmacenAjustes& Almacen_Ajustes() const { return pAlmacen; }

protected:
    void closeEvent(QCloseEvent* rEvento) override;
    void changeEvent(QEvent* rEvento) override;

private:
    // uMain.cpp: creation, deferred start-up, closing.
    void Crear_Controles();
    void Crear_Menus();
    void Crear_Bandeja();
    QAction* Accion(QMenu* rMenu, const char* rsNombre);
    void Conectar_Comandos();
    void TimerInicioTimer();
    // The rest of the start-up, once the first read is shown.
    void Terminar_Inicio();
    void Checar_Carpeta(const QString& rsCarpeta);
    bool Bandeja_Usable() const;
    void Ocultar();
    void mOcultarVentanaClick();
    void mTerminarProgramaClick();
    void Terminar_Programa();

    // uMainMensajes.cpp: bus messages, the alert thread's reports and its two waiting calls.
    void Conectar_Mensajes();
    void NerlaOrganizerReadFiles();
    // A reload asked for by a message (a firing, a snooze, another program), keeping the row
    // selected when it is shown; the controller merges a burst of them.
    void Pedir_Recarga(int rbThreadCambiarLeerArchivos);
    void Mensaje_Thread(int riMensaje, int riWParam, int riLParam, const QString& rsError);
    void Error_Thread(int riCodigo, const QString& rsError);
    void Sincronizar_Desktop_Alert(const QString& rsArchivo, const QString& rsTaskName, const QString& rsMensaje);
    void Sincronizar_Sonido(int riUsarSonidoDefault, int riRepetirSonido, const QString& rsPathDelSonido);

    // uMainLista.cpp: the list, its order, the search, the selection and the commands that act on it.
    // Shows a read: the problems it found, and the list with the row of rsArchivoAgregadoEditado
    // selected.
    void Aplicar_Lista(const TListaLeida& rLista, const QString& rsArchivoAgregadoEditado);
    // A read the controller made off the window's thread (null: none newer than the one shown).
    void Lista_Leida(const std::shared_ptr<const TListaLeida>& rLista);
    void Llenar_Lista_Tareas(std::shared_ptr<const TFilasLista> rFilas, const QString& rsArchivoAgregadoEditado);
    // The next runs of the reminders, for waking the computer.
    QList<double> Proximas_Ejecuciones() const;
    void EditBuscarChange();
    // The count of reminders shown beside the search.
    void Poner_Cuenta();
    void ListViewColumnClick(int riColumna);
    void Dibujar_Flechas_Columnas(int riColumna);
    void ListViewMouseDown();
    void ListViewSelectItem();
    QString Archivo_Seleccionado() const;
    const TTipoTarea* Tarea_Seleccionada() const;
    void SpeedButtonEditarClick(bool rbBorrar);
    // Enter and a double click edit the selected row; with no row selected they do nothing.
    void Editar_Fila_Seleccionada();
    // The tray's hint names the reminder that fires next and when; the program's name when none will.
    void Poner_Hint_Bandeja();
    // The hint over an empty list says how to add a reminder.
    void Mostrar_Lista_Vacia();
    void Borrar_Tarea(const TTipoTarea& rTarea);

    // Problems the program finds by itself go to pCajaProblemas, which never blocks and never
    // stacks; each is logged, and rbMostrar also puts it in the box.
    void Reportar_Problema(const QString& rsTexto, bool rbMostrar);
    void Reportar_Invalidos(const QList<TArchivoInvalido>& raInvalidos);
    // What made a rejected file's problem reported; the same again is not reported again.
    struct TProblemaMostrado {
        qint64 piTamano = 0;
        qint64 piModificadoNs = 0;
        int piCodigo = 0;
        QString psError;
        bool operator==(const TProblemaMostrado&) const = default;
    };
    TCajaProblemas pCajaProblemas;
    QHash<QString, TProblemaMostrado> paProblemasMostrados; // by file, from the last load
    QString psProblemaCarpeta;                              // the task folder's problem while it lasts

    // uMainDialogos.cpp: the commands that open a dialog, and waking the computer.
    void SpeedButtonAgregarClick(bool rbDesdeBandeja);
    void Abrir_Editor(int riIndice, const TTipoTarea& rTarea);
    void mQuickReminderClick(int riMinutos, const QString& rsCaption, bool rbDesdeBandeja);
    void SpeedButtonSonidoClick(bool rbDesdeBandeja);
    void SpeedButtonOpcionesClick(bool rbDesdeBandeja);
    void mAcercaClick(bool rbDesdeBandeja);
    void mVerAyudaClick();
    void mVerLogClick();
    void mPaginaWebClick();
    void mAhoraDisponibleClick();
    void mCheckForUpdatesClick();

    // uMainCalendario.cpp: the reminders to and from an iCalendar file. An import writes up to a
    // thousand files, seconds of disk writes: it runs on a thread of its own while the window
    // answers, and its summary comes when it ends.
    void mExportarRecordatoriosClick();
    void mImportarRecordatoriosClick();
    // Stops the import at its next reminder and waits for it before the thread object goes:
    // it may be writing one (at most the folder lock's own wait).
    struct TEsperarImportacion {
        TEsperarImportacion();
        std::shared_ptr<std::atomic<bool>> pCancelar;
        void operator()(QThread* rHilo) const;
    };
    std::unique_ptr<QThread, TEsperarImportacion> pImportacion;
    // The summary of an import that ended; with rError the calendar could not be taken (what was
    // written before a failure is still loaded).
    void Mostrar_Importacion(const TImportacion& rImportacion, const ECalendario* rError);
    void Default_Sound_Cambiado(const QString& rsArchivo);
    void Crear_Despertar_Equipo();
    void Reanudado();

    // What follows a change of the settings; the language last, as it reloads the list.
    void Ajustes_Cambiados(const TAjustes& rNuevos, const TAjustes& rAnteriores);
    void Seguir_Lenguaje(int riLenguaje);
    const TAjustes& Ajustes() const { return pAlmacen.Ajustes(); }

    // uMainThread.cpp: the alert thread's life.
    // riTurno: the ticket of the read the thread's first pass takes (0: a read of its own).
    void Iniciar_Thread(quint64 riTurno = 0);
    void Reiniciar_Thread();
    void Detener_Thread();

    // Settings and state.
    TCarpetas pCarpetas;
    TAlmacenAjustes pAlmacen;
    bool pbAutoStarted = false;
    bool pbFueraDeVistaAlIniciar = false;
    bool pbShutDown = false;
    bool pbCerrando = false;
    int piContadorLogErrors = 0;
    int piColumnClicked = 1;
    bool pbAscending = true;
    bool pbLlenandoLista = false;
    bool pbLecturaMostrada = false; // a read of the folder was shown (the list is no longer "being read")
    bool pbReiniciando = false;
    bool pbReinicioPendiente = false;
    // Where the next alert thread goes on: the program's start, then each stopped thread's last pass.
    double pdDesdeThread = 0;
    bool pbPerdidosBuscados = false;

    TOpcionesMain pOpcionesMain;
    TControladorLista* pLista = nullptr;
    std::shared_ptr<TLectorCompartido> pLector; // the controller's, shared with the alert threads
    TThreadAlerta* pThreadAlerta = nullptr;
    QTimer TimerInicio;
    bool pbInicioPendiente = false; // the start-up goes on when the first read is shown

    std::unique_ptr<TMensajesSistema> pMensajes;
    std::unique_ptr<TSonidosOrganizer> pSonidos;
    std::unique_ptr<TNotificaciones> pNotificaciones;
    std::unique_ptr<TEnergia> pEnergia;
    std::unique_ptr<TDespertarEquipo> pDespertar;
    // The open dialog of each kind; a command that would open a second one does nothing.
    QPointer<QDialog> pEditor;
    QPointer<QDialog> pQuickReminder;
    QPointer<QDialog> pCambiarSonido;
    QPointer<QDialog> pOpciones;
    QPointer<QDialog> pAcerca;
    QPointer<TfrmRecordatoriosPerdidos> pRecordatoriosPerdidos;

    // Controls, named as the rest of the program and the tests know them.
    QToolBar* ToolBar = nullptr;
    QToolButton* SpeedButtonAgregar = nullptr;
    QToolButton* SpeedButtonEditar = nullptr;
    QToolButton* SpeedButtonBorrar = nullptr;
    QToolButton* SpeedButtonOpciones = nullptr;
    QToolButton* SpeedButtonSonido = nullptr;
    QLineEdit* EditBuscar = nullptr;
    QLabel* LabelCuenta = nullptr;
    QTreeView* ListView = nullptr;
    TModeloTareas* pModelo = nullptr;
    TFiltroTareas* pFiltro = nullptr;
    QPlainTextEdit* MemoSummary = nullptr;
    QLabel* LabelListaVacia = nullptr;
    QSystemTrayIcon* TrayIcon = nullptr;
    // The tray's hint says "Today" or "Tomorrow": it is made again as the clock moves on.
    QTimer* TimerBandeja = nullptr;

    QMenu* mInicio = nullptr;
    QAction* mAgregarTarea = nullptr;
    QAction* mEditarTarea = nullptr;
    QAction* mBorrarTarea = nullptr;
    QAction* mExportarRecordatorios = nullptr;
    QAction* mImportarRecordatorios = nullptr;
    QAction* mOcultarVentana = nullptr;
    QAction* mTerminarPrograma = nullptr;
    QMenu* mRecordatorioRapido = nullptr;
    QMenu* mConfigurar = nullptr;
    QAction* mOpciones = nullptr;
    QAction* mManejadorDeSonidos = nullptr;
    QMenu* mAyuda = nullptr;
    QAction* mVerAyuda = nullptr;
    QAction* mVerLog = nullptr;
    QAction* mPaginaWeb = nullptr;
    QAction* mAhoraDisponibleParaIPhoneYIPad = nullptr;
    QAction* mCheckForUpdates = nullptr;
    QAction* mAcerca = nullptr;

    QMenu* PopupMenuTasks = nullptr;
    QAction* mAgregarTareaPopup = nullptr;
    QAction* mEditarTareaPopup = nullptr;
    QAction* mBorrarTareaPopup = nullptr;

    QMenu* PopupMenuTray = nullptr;
    QAction* mTrayAbrir = nullptr;
    QAction* mTrayAgregarTarea = nullptr;
    QMenu* mTrayRecordatorioRapido = nullptr;
    QAction* mTrayOpciones = nullptr;
    QAction* mTrayManejadorDeSonidos = nullptr;
    QAction* mTrayPaginaWeb = nullptr;
    QAction* mTrayAcerca = nullptr;
    QAction* mTrayApagar = nullptr;

    // The sixteen quick-reminder items of the menu bar and of the tray menu, same order.
    QList<QAction*> paRapidos;
    QList<QAction*> paTrayRapidos;
};

} // namespace Organizer
