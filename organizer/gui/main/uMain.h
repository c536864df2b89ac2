#pragma once
#include "common/LectorTareas.h"
#include "common/TipoTarea.h"
#include "organizer/engine/uLectorCompartido.h"
#include "organizer/engine/uRecordatoriosPerdidos.h"
#include "organizer/gui/base/uMensajes.h"
#include "platform/Ajustes.h"
#include "platform/Carpetas.h"

#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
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
class QMenu;
class QPlainTextEdit;
class QSystemTrayIcon;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TEnergia;
class TMensajesSistema;
class TSonidosOrganizer;

namespace Organizer {

class TDespertarEquipo;
class TNotificaciones;
class TfrmRecordatoriosPerdidos;
class TThreadAlerta;
class ECalendario;
struct TImportacion;

// The resident program's main window: the reminder list, its toolbar and menus, the tray icon,
// and the owner of the alert thread. It stays alive (hidden in the tray) until the user shuts
// the program down, the session ends or the shutdown message arrives.
// What the list is to show of a read, worked out on the reading thread for a moment and a
// language: for each record its next run and the texts of its two date columns,
// or a next run of NaN where the list's row already has them.
struct TFilasPreparadas {
    double pdAhora = 0;
    int piLenguaje = 0;
    QList<double> paNextRunTime;
    QStringList paProxima;
    QStringList paUltima;
    // For the first fill of an empty list: the rows in the list's order for piColumna and
    // pbAscendente (indices into the read's table), as a stable sort of the read's order puts them.
    QList<qsizetype> paOrden;
    int piColumna = 1;
    bool pbAscendente = true;
};

// The list as the reading thread sees it when a read is asked for (shared copies, never changed).
struct TListaMostrada {
    TTablaTareas paTabla;
    QList<quint64> paSellos;
    double pdAhora = 0;
    QDate pdDiaTextos;
    int piLenguajeTextos = -1;
    int piColumna = 1;
    bool pbAscendente = true;
};

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // raArgumentos: the command line without the program name; "silent" (exactly) as the first
    // argument starts the window out of sight and tells the first alert thread it was started
    // with the session.
    explicit TfrmMain(const QStringList& raArgumentos, QWidget* rParent = nullptr);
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

    // Tests: the reader of the task folder the window and its alert threads share (how many reads
    // it made; a read made slow on purpose).
    const TLectorCompartido& Lector_Tareas() const { return *pLector; }
    TLectorCompartido& Lector_Tareas() { return *pLector; }
    // Tests: called on the reading thread once a read's rows are worked out, before the window
    // shows them (empty: nothing), so a test can move the clock in between.
    void Fijar_Antes_De_Mostrar(std::function<void()> rAntes) { pAntesDeMostrar = std::move(rAntes); }
    // Tests: a read of the folder runs off the window's thread, or its result waits to be shown.
    bool Carga_Pendiente() const {
        return pbLeyendo || TimerInicio.isActive() || TimerRecarga.isActive() || TimerLlenado.isActive();
    }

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

    // Tests: whether a system tray counts as available (empty: ask the desktop).
    static void Fijar_Bandeja_Disponible(std::optional<bool> rbDisponible);
    // The file dialog of the calendar commands: the file chosen (empty: none), with rbGuardar for
    // the one an export writes. Tests set their own; an empty function puts the desktop's back.
    using TElegirCalendario = std::function<QString(QWidget* rPadre, bool rbGuardar, const QString& rsTitulo,
                                                    const QString& rsSugerido, const QString& rsFiltro)>;
    static void Fijar_Elegir_Calendario(TElegirCalendario rElegir);
    // Tests: the margin of the reader of windows created after (TLectorTareas::kMargen by default).
    static void Fijar_Margen_Lector(std::chrono::nanoseconds rMargen);
    // Tests: how many rows each turn of the first fill of an empty list puts in, and the pause
    // between two turns, for windows created after (kFilasPorTurno and none by default).
    static constexpr int kFilasPorTurno = 500; // a few milliseconds to make and put in
    static void Fijar_Llenado_Por_Turnos(int riFilas, std::chrono::milliseconds rPausa);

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
    // selected then. The first runs at once; those that come within MsEntreRecargas of the end of
    // the last one merge into one more, so a burst of firings costs two reads, not one each.
    void Pedir_Recarga(int rbThreadCambiarLeerArchivos);
    void TimerRecargaTimer();
    // Reads the folder on the reading thread with the ticket riTurno; the window shows the result
    // when it comes (Lectura_Terminada), and goes on answering meanwhile.
    void Leer_En_Segundo_Plano(quint64 riTurno);
    void Lectura_Terminada(const std::shared_ptr<const TLecturaTareas>& rLectura,
                           const std::shared_ptr<const TFilasPreparadas>& rPreparadas);
    void Mensaje_Thread(int riMensaje, int riWParam, int riLParam, const QString& rsError);
    void Error_Thread(int riCodigo, const QString& rsError);
    void Sincronizar_Desktop_Alert(const QString& rsArchivo, const QString& rsTaskName, const QString& rsMensaje);
    void Sincronizar_Sonido(int riUsarSonidoDefault, int riRepetirSonido, const QString& rsPathDelSonido);

    // uMainLista.cpp: the list, its order, the selection and the commands that act on it.
    // Shows a read: the problems it found, and the list with the row of rsArchivoAgregadoEditado
    // selected. A read older than the one shown changes nothing.
    // rPreparadas, when given, holds what the reading thread worked out of that read; what no
    // longer holds for the moment and the language it is shown in is worked out again.
    void Aplicar_Lectura(const TLecturaTareas& rLectura, const QString& rsArchivoAgregadoEditado,
                         const TFilasPreparadas* rPreparadas = nullptr);
    void Llenar_Lista_Tareas(const QString& rsArchivoAgregadoEditado, const TFilasPreparadas* rPreparadas);
    TListaMostrada Lista_Mostrada() const;
    // Runs on the reading thread.
    static TFilasPreparadas Preparar_Filas(const TLecturaTareas& rLectura, const TListaMostrada& rMostrada,
                                           double rdAhora, int riLenguaje);
    void Ordenar_Lista();
    // The first fill of an empty list with many rows puts them in, already in order, a piece at
    // each turn of the event loop, so the window answers meanwhile. Anything that reads or changes
    // the list puts the rest in first (Terminar_Llenado); a shut-down drops them.
    void Llenar_Por_Turnos(QList<qsizetype> raOrden, const TFilasPreparadas* rPreparadas);
    void Poner_Filas_Pendientes(qsizetype riCuantas);
    void Terminar_Llenado();
    // Puts the rows whose sort key changed, and the new rows, in their places.
    void Ubicar_Filas(const QList<QTreeWidgetItem*>& raMovidas, const QList<QTreeWidgetItem*>& raNuevas);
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
    // stacks. Those of a load (uMain.cpp, uMainLista.cpp) are logged at every load; rbMostrar
    // also puts one in the box.
    void Reportar_Problema(const QString& rsTexto, bool rbMostrar);
    void Reportar_Invalidos(const QList<TArchivoInvalido>& raInvalidos);
    // What made a rejected file's problem shown; the same again is only logged.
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
    bool pbListaOrdenada = false; // sorted by the current column and direction since the first fill
    double pdAhoraLista = 0;      // the clock when the list's next runs were computed
    QDate pdDiaTextos;            // the date and language the list's texts were made for
    int piLenguajeTextos = -1;
    // The rows of a fill in pieces not yet in the list: what makes them, and which go next.
    struct TLlenadoPendiente {
        TTablaTareas paTabla;
        QList<quint64> paSellos;
        TFilasPreparadas pPreparadas;
        bool pbConPreparadas = false;
        QList<qsizetype> paOrden;
        qsizetype piSiguiente = 0;
        int piLenguaje = 0;
    };
    TLlenadoPendiente pLlenado;
    QTimer TimerLlenado; // the next piece
    int piFilasPorTurno = 0;
    bool pbReiniciando = false;
    bool pbReinicioPendiente = false;
    // Where the next alert thread goes on: the program's start, then each stopped thread's last pass.
    double pdDesdeThread = 0;
    bool pbPerdidosBuscados = false;

    TTablaTareas paTipoTarea;
    QList<quint64> paSellos; // of each record of paTipoTarea, from its read (TLecturaTareas::paSellos)
    quint64 piLecturaMostrada = 0;
    std::shared_ptr<TLectorCompartido> pLector;
    std::function<void()> pAntesDeMostrar;
    TThreadAlerta* pThreadAlerta = nullptr;
    QTimer TimerInicio;
    QTimer TimerRecarga;               // the merged reload, when one waits
    int piThreadRecargaPendiente = 0;  // the thread-read flags of the merged requests, OR-ed
    QElapsedTimer pFinUltimaRecarga;   // the end of the last reload a message asked for
    bool pbLeyendo = false;            // a read runs on pHiloLectura
    bool pbRecargaTrasLectura = false; // a reload was asked for while it ran
    bool pbInicioPendiente = false;    // the start-up goes on when the first read is shown
    // The reads a message or the start-up asks for run here, so the window answers meanwhile.
    // Stopped (after the read it runs) before the window goes.
    QThread pHiloLectura;
    QObject pTrabajoLectura; // lives on pHiloLectura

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
    QTreeWidget* ListView = nullptr;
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
