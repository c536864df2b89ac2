// The main window's creation, its deferred start-up, and how it hides and ends.
#include "organizer/gui/main/uMain.h"

#include "common/CargarTareas.h"
#include "common/Reloj.h"
#include "common/audio/SonidosOrganizer.h"
#include "organizer/engine/uDespertarEquipo.h"
#include "organizer/engine/uTareasEliminadas.h"
#include "organizer/engine/uThreadAlerta.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/notifications/uNotificaciones.h"
#include "platform/Avisos.h"
#include "platform/Bitacora.h"
#include "platform/Energia.h"
#include "platform/MensajesSistema.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <clocale>
#include <utility>

// The pictures live in this static library; its resources are registered by hand.
static void Iniciar_Recursos() {
    Q_INIT_RESOURCE(organizer);
}

namespace Organizer {

namespace {

constexpr int AnchoCliente = 604;
constexpr int AltoCliente = 402;
const QChar CR(0x000D);

} // namespace

TfrmMain::TfrmMain(const QStringList& raArgumentos, TOpcionesMain rOpciones, QWidget* rParent)
    : QMainWindow(rParent), pOpcionesMain(std::move(rOpciones)) {
    // Whatever comes due from this moment on fires, however long the start takes.
    pdDesdeThread = Reloj::Ahora();
    Iniciar_Recursos();
    setObjectName(QStringLiteral("TfrmMain"));
    // "silent" comes from the session's autostart entry, and only in this exact spelling.
    pbAutoStarted = raArgumentos.value(0) == QLatin1String("silent");
    pbFueraDeVistaAlIniciar = pbAutoStarted;

    // Task files and the update check write numbers with ".", whatever the user's locale;
    // the C library must parse them the same way.
    std::setlocale(LC_NUMERIC, "C");

    Crear_Controles();
    setWindowIcon(TrayIcon->icon());
    // Wide enough for the three columns when the font makes the dates longer than they were meant.
    const int anchoLista = ListView->columnWidth(0) + ListView->columnWidth(1) + ListView->columnWidth(2) +
                           style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * ListView->frameWidth();
    resize(std::max(AnchoCliente, anchoLista), AltoCliente);
    setMinimumSize(250, 300);

    // Lost services (no bus, no login manager) are reported in the log, once each; the lines are
    // written once the window has its folders.
    Fijar_Destino_Avisos([this](const QString& rsLinea) {
        QMetaObject::invokeMethod(
            this, [this, rsLinea] { Add_To_Log(rsLinea); }, Qt::QueuedConnection);
    });
    pMensajes = Crear_Mensajes_Sistema();
    pSonidos = std::make_unique<TSonidosOrganizer>();
    pNotificaciones = std::make_unique<TNotificaciones>(this, pAlmacen, *pSonidos, *pMensajes);

    pCarpetas = Calcular_Carpetas(Carpeta_Del_Programa());
    pLista = new TControladorLista(pCarpetas.psAppDataSystemLocal, pOpcionesMain.pMargenLector, this);
    pLector = pLista->Lector();
    connect(pLista, &TControladorLista::Lista_Leida, this, &TfrmMain::Lista_Leida);
    connect(pLista, &TControladorLista::Thread_Debe_Leer, this, [this] {
        if (pThreadAlerta)
            pThreadAlerta->Pedir_Lectura();
    });
    mVerLog->setVisible(QFile::exists(pCarpetas.psAppDataAllUsers + QLatin1String(ArchivoBitacora)));

    pAlmacen.Leer(TRegistro(), QCoreApplication::applicationFilePath(), [](const QString& rsFuente) {
        return Familias_Sin_Fabricante(QFontDatabase::families()).contains(rsFuente);
    });
    Aplicar_Lenguaje(piLenguaje(), false);
    connect(&pAlmacen, &TAlmacenAjustes::Ajustes_Cambiados, this, &TfrmMain::Ajustes_Cambiados);

    TrayIcon->show();
    Conectar_Comandos();
    ListViewMouseDown();
    Conectar_Mensajes();
    Crear_Despertar_Equipo();

    Borrar_Tareas_Eliminadas(pCarpetas.psAppDataSystemLocal);
    Borrar_Temporales_Del_Programa(pCarpetas);

    TimerInicio.setInterval(100);
    TimerInicio.setSingleShot(true);
    connect(&TimerInicio, &QTimer::timeout, this, &TfrmMain::TimerInicioTimer);
    TimerInicio.start();

    TimerBandeja = new QTimer(this);
    TimerBandeja->setObjectName(QStringLiteral("TimerBandeja"));
    TimerBandeja->setInterval(30000);
    connect(TimerBandeja, &QTimer::timeout, this, &TfrmMain::Poner_Hint_Bandeja);
    // The list's "Today" and "Tomorrow" move on with the day as well.
    connect(TimerBandeja, &QTimer::timeout, pLista, &TControladorLista::Revisar_Dia);
    TimerBandeja->start();
}

TfrmMain::~TfrmMain() {
    pbCerrando = true;
    disconnect(pMensajes.get(), nullptr, this, nullptr);
    Fijar_Destino_Avisos({});
    // A read still running is cancelled and ends first: its result dies with the controller.
    delete std::exchange(pLista, nullptr);
    // The thread stops when the close is granted. A window deleted without one stops it here
    // through the thread's own destructor, which runs no event loop: it serves only the call the
    // thread may be waiting for, and that call finds the window closing.
    delete std::exchange(pThreadAlerta, nullptr);
}

void TfrmMain::Conectar_Comandos() {
    connect(SpeedButtonBorrar, &QToolButton::clicked, this, [this] { SpeedButtonEditarClick(true); });
    connect(mBorrarTarea, &QAction::triggered, this, [this] { SpeedButtonEditarClick(true); });
    connect(mBorrarTareaPopup, &QAction::triggered, this, [this] { SpeedButtonEditarClick(true); });
    connect(mOcultarVentana, &QAction::triggered, this, &TfrmMain::mOcultarVentanaClick);
    connect(mExportarRecordatorios, &QAction::triggered, this, &TfrmMain::mExportarRecordatoriosClick);
    connect(mImportarRecordatorios, &QAction::triggered, this, &TfrmMain::mImportarRecordatoriosClick);
    connect(mTerminarPrograma, &QAction::triggered, this, &TfrmMain::mTerminarProgramaClick);
    connect(mTrayAbrir, &QAction::triggered, this, &TfrmMain::TrayIconClick);
    connect(mTrayApagar, &QAction::triggered, this, &TfrmMain::mTerminarProgramaClick);
    connect(ListView->header(), &QHeaderView::sectionClicked, this, &TfrmMain::ListViewColumnClick);
    connect(EditBuscar, &QLineEdit::textChanged, this, &TfrmMain::EditBuscarChange);
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfrmMain::ListViewSelectItem);

    connect(SpeedButtonSonido, &QToolButton::clicked, this, [this] { SpeedButtonSonidoClick(false); });
    connect(mManejadorDeSonidos, &QAction::triggered, this, [this] { SpeedButtonSonidoClick(false); });
    connect(mTrayManejadorDeSonidos, &QAction::triggered, this, [this] { SpeedButtonSonidoClick(true); });

    connect(SpeedButtonAgregar, &QToolButton::clicked, this, [this] { SpeedButtonAgregarClick(false); });
    connect(mAgregarTarea, &QAction::triggered, this, [this] { SpeedButtonAgregarClick(false); });
    connect(mAgregarTareaPopup, &QAction::triggered, this, [this] { SpeedButtonAgregarClick(false); });
    connect(mTrayAgregarTarea, &QAction::triggered, this, [this] { SpeedButtonAgregarClick(true); });
    connect(SpeedButtonEditar, &QToolButton::clicked, this, [this] { SpeedButtonEditarClick(false); });
    connect(mEditarTarea, &QAction::triggered, this, [this] { SpeedButtonEditarClick(false); });
    connect(mEditarTareaPopup, &QAction::triggered, this, [this] { SpeedButtonEditarClick(false); });
    // A double click edits the selected row; on empty space it does nothing.
    connect(ListView, &QTreeView::doubleClicked, this, &TfrmMain::Editar_Fila_Seleccionada);

    connect(SpeedButtonOpciones, &QToolButton::clicked, this, [this] { SpeedButtonOpcionesClick(false); });
    connect(mOpciones, &QAction::triggered, this, [this] { SpeedButtonOpcionesClick(false); });
    connect(mTrayOpciones, &QAction::triggered, this, [this] { SpeedButtonOpcionesClick(true); });
    connect(mAcerca, &QAction::triggered, this, [this] { mAcercaClick(false); });
    connect(mTrayAcerca, &QAction::triggered, this, [this] { mAcercaClick(true); });
    connect(mVerAyuda, &QAction::triggered, this, &TfrmMain::mVerAyudaClick);
    connect(mVerLog, &QAction::triggered, this, &TfrmMain::mVerLogClick);
    connect(mPaginaWeb, &QAction::triggered, this, &TfrmMain::mPaginaWebClick);
    connect(mTrayPaginaWeb, &QAction::triggered, this, &TfrmMain::mPaginaWebClick);
    connect(mAhoraDisponibleParaIPhoneYIPad, &QAction::triggered, this, &TfrmMain::mAhoraDisponibleClick);
    connect(mCheckForUpdates, &QAction::triggered, this, &TfrmMain::mCheckForUpdatesClick);
}

void TfrmMain::Mostrar_Al_Iniciar() {
    if (pbFueraDeVistaAlIniciar) {
        if (!Bandeja_Usable())
            showMinimized();
        return;
    }
    if (const QScreen* pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
    show();
}

// The folder is read off the window's thread, which goes on answering while the list fills. The
// thread starts at once with the ticket of that read: its first pass takes the same read (waiting
// for it if it runs), and it never waits for the window to get its table. What the start-up
// finds wrong is shown in the problems box, which waits for nobody, so no reminder waits for a
// click.
void TfrmMain::TimerInicioTimer() {
    TimerInicio.stop();
    const quint64 turno = pLector->Turno();
    pbInicioPendiente = true;
    pLista->Leer_En_Segundo_Plano(turno);
    Iniciar_Thread(turno);
}

void TfrmMain::Terminar_Inicio() {
    Aplicar_Lenguaje(piLenguaje(), true);
    ListViewSelectItem();
    Checar_Carpeta(pCarpetas.psAppDataLocal);
    Checar_Carpeta(pCarpetas.psAppDataAllUsers);
    const QString chimora = pCarpetas.psEXEPath + QStringLiteral("Chimora");
    if (!QFileInfo::exists(chimora))
        pCajaProblemas.Mostrar(this,
                               piLenguaje() == 1 ? QStringLiteral("Archivo no encontrado: ") + chimora + CR +
                                                       QStringLiteral("Por favor reinstala Organizador Nerla")
                                                 : QStringLiteral("File not found: ") + chimora + CR +
                                                       QStringLiteral("Please reinstall Nerla Organizer"),
                               piLenguaje());
}

void TfrmMain::Checar_Carpeta(const QString& rsCarpeta) {
    if (QFileInfo(rsCarpeta).isDir())
        return;
    pCajaProblemas.Mostrar(this,
                           (piLenguaje() == 1 ? QStringLiteral("No hay acceso al directorio: ")
                                              : QStringLiteral("There is no access to directory: ")) +
                               rsCarpeta,
                           piLenguaje());
}

int TfrmMain::MessageBoxBeep(QWidget* rHandle, const QString& rsBody, const QString& rsCaption, int rBotones) {
    return Organizer::MessageBoxBeep(rHandle, rsBody, rsCaption, rBotones, piLenguaje());
}

void TfrmMain::Reportar_Problema(const QString& rsTexto, bool rbMostrar) {
    // One line in the log: the line breaks of the box become spaces.
    Add_To_Log(QString(rsTexto).replace(CR, QLatin1Char(' ')));
    if (rbMostrar)
        pCajaProblemas.Mostrar(this, rsTexto, piLenguaje());
}

void TfrmMain::Add_To_Log(const QString& rsLinea) {
    if (::Add_To_Log(pCarpetas.psAppDataAllUsers + QLatin1String(ArchivoBitacora), rsLinea))
        mVerLog->setVisible(true);
}

void TfrmMain::TrayIconClick() {
    if (isHidden())
        show();
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

// Without a tray to come back from, the window must stay reachable: it is minimized instead.
bool TfrmMain::Bandeja_Usable() const {
    const bool disponible = pOpcionesMain.pbBandejaDisponible.value_or(QSystemTrayIcon::isSystemTrayAvailable());
    return disponible && TrayIcon->isVisible();
}

void TfrmMain::Ocultar() {
    if (Bandeja_Usable())
        hide();
    else
        showMinimized();
}

void TfrmMain::changeEvent(QEvent* rEvento) {
    QMainWindow::changeEvent(rEvento);
    if (rEvento->type() == QEvent::WindowStateChange && isMinimized() && Bandeja_Usable())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                hide();
        });
}

void TfrmMain::closeEvent(QCloseEvent* rEvento) {
    if (!pbShutDown) {
        rEvento->ignore();
        Ocultar();
        return;
    }
    rEvento->accept();
    Terminar_Programa();
}

void TfrmMain::mOcultarVentanaClick() {
    pbShutDown = false;
    close();
}

void TfrmMain::mTerminarProgramaClick() {
    const QString texto =
        piLenguaje() == 1
            ? QStringLiteral("Esto terminará el programa Organizador Nerla. Usa Ocultar Ventana para minimizar el "
                             "programa a la bandeja del sistema. ¿Quieres terminar el programa Organizador Nerla?")
            : QStringLiteral("This will shut down Nerla Organizer. Use Hide Window to minimize the program to the "
                             "system tray. Do you want to shut down Nerla Organizer?");
    if (MessageBoxBeep(this, texto, QStringLiteral("Confirm"), 1) != 1)
        return;
    pbShutDown = true;
    Terminar_Programa();
}

// The close was granted: the sound stops, the thread ends (it finishes any write it began),
// and the program with it.
void TfrmMain::Terminar_Programa() {
    if (pbCerrando)
        return;
    pbCerrando = true;
    disconnect(pMensajes.get(), nullptr, this, nullptr);
    hide();
    TrayIcon->hide();
    pSonidos->Stop_Audio_Interno();
    pSonidos->Stop_Audio_Thread();
    // Nobody waits for a read whose result nobody will use: the window's, or the thread's last.
    pLista->Cerrar();
    Detener_Thread();
    QCoreApplication::exit(0);
}

} // namespace Organizer
