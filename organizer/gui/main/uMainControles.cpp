// The main window's controls: toolbar, list, summary box, menu bar, list menu and tray menu.
#include "organizer/gui/base/uControles.h"
#include "organizer/gui/main/uMain.h"

#include "organizer/gui/dialogs/uQuickReminderMenu.h"
#include "organizer/gui/main/uModeloTareas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace Organizer {

namespace {

constexpr int AltoToolBar = 81;
constexpr int AnchoBoton = 64;
constexpr int AltoMemo = 72;
constexpr int AnchoNombre = 200;
constexpr int AnchoFecha = 180;

// The date columns fit the longest texts they show, in either language, in the font in use.
int Ancho_Columna_Fecha(const QFontMetrics& rMedidas) {
    // Starts from AnchoFecha, so the column is never narrower than that. Each sample's pixel width
    // plus 24 of padding then replaces it if larger. For example, a sample measuring 190 px gives
    // 214, which beats 180.
    int ancho = AnchoFecha;
    for (const char* muestra : {"Nov 28, 2026 at 12:00:00 PM", "28/Nov/2026 a las 12:00:00 PM",
                                "When the Computer Starts", "Cuando la Computadora Inicie", "Próxima Ejecución"})
        ancho = std::max(ancho, rMedidas.horizontalAdvance(QString::fromUtf8(muestra)) + 24);
    return ancho;
}

// Our own picture unless the desktop's icon theme has one of that standard name.
QIcon Icono(const char* rsNombre) {
    // For example, "list-add" comes from the icon theme when the theme has it, and otherwise from
    // ":/organizer/list-add.svg".
    const QString nombre = QLatin1String(rsNombre);
    return QIcon::fromTheme(nombre, QIcon(QStringLiteral(":/organizer/") + nombre + QStringLiteral(".svg")));
}

// The list draws the lines of a grid between its cells.
class TDelegadoRejilla : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the item first and then only its bottom and right edges, so each cell adds two sides
    // and its neighbours close the grid. The painter is saved and restored so the grid pen does
    // not carry over to the next item painted.
    void paint(QPainter* rPintor, const QStyleOptionViewItem& rOpcion, const QModelIndex& rIndice) const override {
        QStyledItemDelegate::paint(rPintor, rOpcion, rIndice);
        rPintor->save();
        rPintor->setPen(rOpcion.palette.color(QPalette::Midlight));
        rPintor->drawLine(rOpcion.rect.bottomLeft(), rOpcion.rect.bottomRight());
        rPintor->drawLine(rOpcion.rect.topRight(), rOpcion.rect.bottomRight());
        rPintor->restore();
    }
};

// The button is 4 px shorter than the fixed toolbar height so it fits inside it. Only the name and
// icon are set here, not a caption.
QToolButton* Boton(QToolBar* rBarra, const char* rsNombre, const char* rsIcono) {
    auto* boton = new QToolButton(rBarra);
    boton->setObjectName(QLatin1String(rsNombre));
    boton->setIcon(Icono(rsIcono));
    boton->setIconSize(QSize(32, 32));
    boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    boton->setAutoRaise(true);
    boton->setFixedSize(AnchoBoton, AltoToolBar - 4);
    rBarra->addWidget(boton);
    return boton;
}

// The menu and its menuAction get the same object name, so a lookup by that name reaches either
// one. No title is set here.
QMenu* Menu(QWidget* rPadre, const char* rsNombre) {
    auto* menu = new QMenu(rPadre);
    menu->setObjectName(QLatin1String(rsNombre));
    menu->menuAction()->setObjectName(QLatin1String(rsNombre));
    return menu;
}

} // namespace

// The action is created with empty text; the object name is the only thing given to it here.
QAction* TfrmMain::Accion(QMenu* rMenu, const char* rsNombre) {
    QAction* accion = rMenu->addAction(QString());
    accion->setObjectName(QLatin1String(rsNombre));
    return accion;
}

// Builds the toolbar, then the central column (search bar, list, summary box), and only then the
// menus and tray. Crear_Menus connects to ListView's context-menu signal, so the list must already
// exist when it runs.
void TfrmMain::Crear_Controles() {
    ToolBar = Nuevo_Control<QToolBar>(this, "ToolBar");
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->setFixedHeight(AltoToolBar);
    // Hiding the toggle action, together with the NoContextMenu policy, leaves the user no way to
    // hide the fixed toolbar.
    ToolBar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu); // no menu to hide the toolbar
    addToolBar(Qt::TopToolBarArea, ToolBar);
    SpeedButtonAgregar = Boton(ToolBar, "SpeedButtonAgregar", "list-add");
    SpeedButtonEditar = Boton(ToolBar, "SpeedButtonEditar", "document-edit");
    SpeedButtonBorrar = Boton(ToolBar, "SpeedButtonBorrar", "edit-delete");
    SpeedButtonOpciones = Boton(ToolBar, "SpeedButtonOpciones", "preferences-system");
    SpeedButtonSonido = Boton(ToolBar, "SpeedButtonSonido", "audio-volume-high");

    auto* centro = new QWidget(this);
    auto* capas = new QVBoxLayout(centro);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);

    // The search over the list, with the count of what it shows.
    auto* barraBuscar = new QWidget(centro);
    auto* capaBuscar = new QHBoxLayout(barraBuscar);
    capaBuscar->setContentsMargins(4, 4, 4, 4);
    EditBuscar = Nuevo_Control<QLineEdit>(barraBuscar, "EditBuscar");
    EditBuscar->setClearButtonEnabled(true);
    // Escape empties the search and the whole list is back.
    auto* atajoLimpiar = new QShortcut(QKeySequence(Qt::Key_Escape), EditBuscar);
    atajoLimpiar->setContext(Qt::WidgetShortcut);
    connect(atajoLimpiar, &QShortcut::activated, EditBuscar, &QLineEdit::clear);
    capaBuscar->addWidget(EditBuscar, 1);
    LabelCuenta = Nuevo_Control<QLabel>(barraBuscar, "LabelCuenta");
    LabelCuenta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the longest count, so the field keeps its width while the count changes as one types.
    LabelCuenta->setMinimumWidth(
        LabelCuenta->fontMetrics().horizontalAdvance(QStringLiteral("88888 de 88888 recordatorios")));
    capaBuscar->addWidget(LabelCuenta);
    capas->addWidget(barraBuscar);
    // This shortcut belongs to the window, not the field, so Find jumps to the search field from
    // any control. Selecting all lets the next keystroke replace the old search.
    auto* atajoBuscar = new QShortcut(QKeySequence::Find, this);
    connect(atajoBuscar, &QShortcut::activated, this, [this] {
        EditBuscar->setFocus(Qt::ShortcutFocusReason);
        EditBuscar->selectAll();
    });

    ListView = Nuevo_Control<QTreeView>(centro, "ListView");
    // The view's model is pFiltro, built over pModelo. Indexes coming from the view therefore
    // belong to pFiltro, not to pModelo. Both objects are children of ListView and go away with
    // it.
    pModelo = new TModeloTareas(ListView);
    pFiltro = new TFiltroTareas(pModelo, ListView);
    ListView->setModel(pFiltro);
    ListView->setRootIsDecorated(false);
    ListView->setItemsExpandable(false);
    ListView->setUniformRowHeights(true);
    ListView->setAllColumnsShowFocus(true);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setSortingEnabled(false); // sorted by the list's own rule (TFiltroTareas)
    ListView->setItemDelegate(new TDelegadoRejilla(ListView));
    ListView->setContextMenuPolicy(Qt::CustomContextMenu);
    ListView->header()->setSectionsClickable(true);
    ListView->header()->setSectionsMovable(false);
    ListView->header()->setStretchLastSection(false);
    // The width is measured once, from the font at creation. Both date columns share it.
    const int anchoFecha = Ancho_Columna_Fecha(ListView->fontMetrics());
    ListView->setColumnWidth(0, AnchoNombre);
    ListView->setColumnWidth(1, anchoFecha);
    ListView->setColumnWidth(2, anchoFecha);
    // The name takes whatever width the dates leave: the columns fill a maximized window.
    ListView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Keeps the stretched name column at least half its starting width (100 px) when the window is
    // narrow.
    ListView->header()->setMinimumSectionSize(AnchoNombre / 2);
    // The selected row stays marked while another control has the focus.
    QPalette paleta = ListView->palette();
    for (auto rol : {QPalette::Highlight, QPalette::HighlightedText})
        paleta.setColor(QPalette::Inactive, rol, paleta.color(QPalette::Active, rol));
    ListView->setPalette(paleta);
    capas->addWidget(ListView, 1);
    // The label is a child of the viewport, so it sits over the rows. The 24 px margins keep
    // wrapped text off the edges.
    LabelListaVacia = Nuevo_Control<QLabel>(ListView->viewport(), "LabelListaVacia");
    LabelListaVacia->setAlignment(Qt::AlignCenter);
    LabelListaVacia->setWordWrap(true);
    LabelListaVacia->setForegroundRole(QPalette::PlaceholderText);
    LabelListaVacia->setAttribute(Qt::WA_TransparentForMouseEvents); // the list's own menu still opens
    auto* capaVacia = new QVBoxLayout(ListView->viewport());
    capaVacia->setContentsMargins(24, 24, 24, 24);
    capaVacia->addWidget(LabelListaVacia);
    // Enter edits the selected row as a double click does.
    for (const auto tecla : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* atajo = new QShortcut(QKeySequence(tecla), ListView);
        atajo->setContext(Qt::WidgetShortcut);
        connect(atajo, &QShortcut::activated, this, &TfrmMain::Editar_Fila_Seleccionada);
    }

    // The box is read-only and always shows its scroll bar, so the layout does not jump when the
    // text outgrows the fixed height.
    MemoSummary = Nuevo_Control<QPlainTextEdit>(centro, "MemoSummary");
    MemoSummary->setReadOnly(true);
    MemoSummary->setFixedHeight(AltoMemo);
    MemoSummary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    capas->addWidget(MemoSummary);
    setCentralWidget(centro);

    Crear_Menus();
    Crear_Bandeja();
}

void TfrmMain::Crear_Menus() {
    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("MainMenu"));

    mInicio = Menu(this, "mInicio");
    mAgregarTarea = Accion(mInicio, "mAgregarTarea");
    mEditarTarea = Accion(mInicio, "mEditarTarea");
    mBorrarTarea = Accion(mInicio, "mBorrarTarea");
    mInicio->addSeparator();
    mExportarRecordatorios = Accion(mInicio, "mExportarRecordatorios");
    mImportarRecordatorios = Accion(mInicio, "mImportarRecordatorios");
    mInicio->addSeparator();
    mOcultarVentana = Accion(mInicio, "mOcultarVentana");
    mTerminarPrograma = Accion(mInicio, "mTerminarPrograma");
    barra->addMenu(mInicio);

    mRecordatorioRapido = Menu(this, "mRecordatorioRapido");
    // Each quick-reminder item calls mQuickReminderClick with false. The tray's copy uses the
    // "mTray" prefix and passes true, so from there the window is opened first.
    paRapidos = Crear_Items_Quick_Reminder(
        mRecordatorioRapido, "m", piLenguaje(),
        [this](int riMinutos, const QString& rsCaption) { mQuickReminderClick(riMinutos, rsCaption, false); });
    barra->addMenu(mRecordatorioRapido);

    mConfigurar = Menu(this, "mConfigurar");
    mOpciones = Accion(mConfigurar, "mOpciones");
    mManejadorDeSonidos = Accion(mConfigurar, "mManejadorDeSonidos");
    barra->addMenu(mConfigurar);

    mAyuda = Menu(this, "mAyuda");
    mVerAyuda = Accion(mAyuda, "mVerAyuda");
    mVerLog = Accion(mAyuda, "mVerLog");
    mAyuda->addSeparator();
    mPaginaWeb = Accion(mAyuda, "mPaginaWeb");
    mAhoraDisponibleParaIPhoneYIPad = Accion(mAyuda, "mAhoraDisponibleParaIPhoneYIPad");
    mCheckForUpdates = Accion(mAyuda, "mCheckForUpdates");
    mAyuda->addSeparator();
    mAcerca = Accion(mAyuda, "mAcerca");
    barra->addMenu(mAyuda);

    PopupMenuTasks = Menu(this, "PopupMenuTasks");
    mAgregarTareaPopup = Accion(PopupMenuTasks, "mAgregarTareaPopup");
    mEditarTareaPopup = Accion(PopupMenuTasks, "mEditarTareaPopup");
    mBorrarTareaPopup = Accion(PopupMenuTasks, "mBorrarTareaPopup");
    // The point arrives in viewport coordinates, so it is mapped from the viewport, not from the
    // list itself.
    connect(ListView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& rPunto) { PopupMenuTasks->popup(ListView->viewport()->mapToGlobal(rPunto)); });

    // The desktop's usual keys; a disabled command (Delete with no row selected) ignores its key.
    mAgregarTarea->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mBorrarTarea->setShortcut(QKeySequence(Qt::Key_Delete));
    mTerminarPrograma->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    mVerAyuda->setShortcut(QKeySequence(Qt::Key_F1));

    // These use the same icon names as the matching toolbar buttons, so menu and toolbar look
    // alike.
    mAgregarTarea->setIcon(Icono("list-add"));
    mEditarTarea->setIcon(Icono("document-edit"));
    mBorrarTarea->setIcon(Icono("edit-delete"));
    mOpciones->setIcon(Icono("preferences-system"));
    mManejadorDeSonidos->setIcon(Icono("audio-volume-high"));
}

void TfrmMain::Crear_Bandeja() {
    PopupMenuTray = Menu(this, "PopupMenuTray");
    mTrayAbrir = Accion(PopupMenuTray, "mTrayAbrir");
    // Only this action's font is changed; its bold marks it as the default item.
    QFont negrita = mTrayAbrir->font();
    negrita.setBold(true); // the default item
    mTrayAbrir->setFont(negrita);
    PopupMenuTray->addSeparator();
    mTrayAgregarTarea = Accion(PopupMenuTray, "mTrayAgregarTarea");
    mTrayRecordatorioRapido = Menu(PopupMenuTray, "mTrayRecordatorioRapido");
    paTrayRapidos = Crear_Items_Quick_Reminder(
        mTrayRecordatorioRapido, "mTray", piLenguaje(),
        [this](int riMinutos, const QString& rsCaption) { mQuickReminderClick(riMinutos, rsCaption, true); });
    PopupMenuTray->addMenu(mTrayRecordatorioRapido);
    mTrayOpciones = Accion(PopupMenuTray, "mTrayOpciones");
    mTrayManejadorDeSonidos = Accion(PopupMenuTray, "mTrayManejadorDeSonidos");
    PopupMenuTray->addSeparator();
    mTrayPaginaWeb = Accion(PopupMenuTray, "mTrayPaginaWeb");
    PopupMenuTray->addSeparator();
    mTrayAcerca = Accion(PopupMenuTray, "mTrayAcerca");
    PopupMenuTray->addSeparator();
    mTrayApagar = Accion(PopupMenuTray, "mTrayApagar");

    // Uses the desktop theme's icon of that name when present, and otherwise the bundled SVG.
    TrayIcon = new QSystemTrayIcon(
        QIcon::fromTheme(QStringLiteral("nerla-organizer"), QIcon(QStringLiteral(":/organizer/nerla-organizer.svg"))),
        this);
    TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
    TrayIcon->setContextMenu(PopupMenuTray);
    connect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason rRazon) {
        // A single or double click opens the window. The context click is served by
        // setContextMenu. Other activations, such as a middle click, are ignored.
        if (rRazon == QSystemTrayIcon::Trigger || rRazon == QSystemTrayIcon::DoubleClick)
            TrayIconClick();
    });
}

} // namespace Organizer
