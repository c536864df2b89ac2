#include "chimora/uMain.h"

#include "chimora/Cascada.h"
#include "chimora/MismaTarea.h"
#include "chimora/TextoMostrado.h"
#include "chimora/uSnooze.h"
#include "common/NerlaConfig.h"
#include "common/audio/ReproductorSonido.h"
#include "platform/Ajustes.h"
#include "platform/MensajesSistema.h"
#include "platform/VentanasAlerta.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

// The pictures live in this static library; its resources are registered from outside any namespace.
static void Iniciar_Recursos() {
    Q_INIT_RESOURCE(chimora);
}

namespace Chimora {

namespace {
const QColor ColorFondo(242, 248, 254);
// The text on the band colour. The band keeps its light colour under a dark theme, whose light
// text would be all but invisible on it, so its text colour is fixed with it.
const QColor ColorTexto(Qt::black);
constexpr int AnchoCliente = 504;
constexpr int AltoCliente = 253;
constexpr int AltoBandaSuperior = 51;
constexpr int AltoBandaInferior = 41;
// After the window appears, keys typed into another program must not snooze or close it.
constexpr int MsSinTeclado = 1500;

// The header font and the message font: the chosen family when installed, else the desktop's own.
QFont Fuente_Elegida(const QString& rsNombre) {
    QFont fuente = QApplication::font();
    const QString nombre = Familia_Sin_Fabricante(rsNombre);
    if (!nombre.isEmpty() && Familias_Sin_Fabricante(QFontDatabase::families()).contains(nombre))
        fuente.setFamilies({nombre});
    return fuente;
}

// Screen readers announce the alert window as a dialog (a plain top-level widget is a "window"),
// named after its reminder.
QAccessibleInterface* Accesible_Como_Dialogo(const QString& rsClase, QObject* rObjeto) {
    if (rsClase == QLatin1String(TfrmMain::staticMetaObject.className()) && rObjeto != nullptr &&
        rObjeto->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(rObjeto), QAccessible::Dialog);
    return nullptr;
}
} // namespace

TfrmMain::TfrmMain(const QStringList& raArgumentos, QWidget* rParent)
    : QWidget(rParent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      paArgumentos(raArgumentos) {
    Iniciar_Recursos();
    QAccessible::installFactory(Accesible_Como_Dialogo); // once: a factory already there is not added again
    // FormCreate
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(100);
    Timer->setSingleShot(true);
    connect(Timer, &QTimer::timeout, this, &TfrmMain::TimerTimer);
    Crear_Controles();
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Organizer"));
    BitBtnSnooze->setEnabled(false);
    BitBtnOpen->setEnabled(false);

    MediaPlayerInterno = new TReproductorSonido(this);
    MediaPlayerInterno->setObjectName(QStringLiteral("MediaPlayerInterno"));

    // Shutdown ends the program at once and close shuts the window; none of the messages writes
    // anything, so a reminder that nobody answered stays as it was.
    pMensajes = Crear_Mensajes_Sistema();
    connect(pMensajes.get(), &TMensajesSistema::NerlaOrganizerShutDownMessage, this, [this] {
        Detener_Sonido();
        QCoreApplication::quit();
    });
    connect(pMensajes.get(), &TMensajesSistema::NerlaOrganizerMute, this, &TfrmMain::BitBtnMuteClick);
    connect(pMensajes.get(), &TMensajesSistema::NerlaOrganizerClose, this, &TfrmMain::Terminar);
    // The notification of this reminder (its snooze has already written the file) reaches only
    // this window; others of the same kind name other task files.
    connect(pMensajes.get(), &TMensajesSistema::NerlaOrganizerMuteTask, this, [this](const QString& rsArchivo) {
        if (Misma_Tarea(psArchivo, rsArchivo))
            BitBtnMuteClick();
    });
    connect(pMensajes.get(), &TMensajesSistema::NerlaOrganizerCloseTask, this, [this](const QString& rsArchivo) {
        if (Misma_Tarea(psArchivo, rsArchivo))
            Terminar();
    });
}

TfrmMain::~TfrmMain() {
    Detener_Sonido();
}

void TfrmMain::Crear_Controles() {
    setFixedSize(AnchoCliente, AltoCliente);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, ColorFondo);
    paleta.setColor(QPalette::WindowText, ColorTexto);
    setPalette(paleta);
    setAutoFillBackground(true);
    QFont fuenteVentana(QStringLiteral("Tahoma"));
    fuenteVentana.setPointSize(8);
    setFont(fuenteVentana);

    ImageLogo = new QLabel(this);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setGeometry(0, 1, 49, 49);
    ImageLogo->setAlignment(Qt::AlignCenter);
    ImageLogo->setPixmap(QIcon(QStringLiteral(":/chimora/alerta.svg")).pixmap(32, 32));
    ImageLogo->setCursor(Qt::PointingHandCursor);
    ImageLogo->installEventFilter(this);

    MemoHeader = new QTextEdit(this);
    MemoHeader->setObjectName(QStringLiteral("MemoHeader"));
    MemoHeader->setGeometry(56, 1, 441, 49);
    MemoHeader->setReadOnly(true);
    MemoHeader->setFrameShape(QFrame::NoFrame);
    MemoHeader->setFocusPolicy(Qt::NoFocus); // never shows a caret
    MemoHeader->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoHeader->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the header's text area takes the band colour; the message area and the lists keep the
    // system's.
    paleta.setColor(QPalette::Base, ColorFondo);
    paleta.setColor(QPalette::Text, ColorTexto);
    MemoHeader->setPalette(paleta);

    MemoMensaje = new QTextEdit(this);
    MemoMensaje->setObjectName(QStringLiteral("MemoMensaje"));
    MemoMensaje->setGeometry(0, AltoBandaSuperior, AnchoCliente, AltoCliente - AltoBandaSuperior - AltoBandaInferior);
    MemoMensaje->setReadOnly(true);
    MemoMensaje->setFocusPolicy(Qt::ClickFocus); // no tab stop
    MemoMensaje->setLineWrapMode(QTextEdit::WidgetWidth);
    MemoMensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoMensaje->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const int yBanda = AltoCliente - AltoBandaInferior;
    ComboBoxSnoozeNumero = new QComboBox(this);
    ComboBoxSnoozeNumero->setObjectName(QStringLiteral("ComboBoxSnoozeNumero"));
    ComboBoxSnoozeNumero->setGeometry(9, yBanda + 10, 51, 21);
    ComboBoxSnoozeNumero->setMaxVisibleItems(20);
    ComboBoxSnoozeTipo = new QComboBox(this);
    ComboBoxSnoozeTipo->setObjectName(QStringLiteral("ComboBoxSnoozeTipo"));
    ComboBoxSnoozeTipo->setGeometry(66, yBanda + 10, 65, 21);
    connect(ComboBoxSnoozeTipo, &QComboBox::activated, this, &TfrmMain::ComboBoxSnoozeTipoChange);

    auto boton = [this](const QString& rsNombre, int x, void (TfrmMain::*rClick)()) {
        auto* b = new QPushButton(this);
        b->setObjectName(rsNombre);
        b->setGeometry(x, yBanda + 8, 75, 25);
        b->setAutoDefault(false);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, rClick);
        return b;
    };
    BitBtnSnooze = boton(QStringLiteral("BitBtnSnooze"), 137, &TfrmMain::BitBtnSnoozeClick);
    BitBtnMute = boton(QStringLiteral("BitBtnMute"), 236, &TfrmMain::BitBtnMuteClick);
    BitBtnOpen = boton(QStringLiteral("BitBtnOpen"), 327, &TfrmMain::BitBtnOpenClick);
    BitBtnOpen->setIcon(QIcon(QStringLiteral(":/chimora/abrir.svg")));
    BitBtnCerrar = boton(QStringLiteral("BitBtnCerrar"), 418, &TfrmMain::BitBtnCerrarClick);
    ComboBoxSnoozeNumero->installEventFilter(this);
    ComboBoxSnoozeTipo->installEventFilter(this);
    setTabOrder(ComboBoxSnoozeNumero, ComboBoxSnoozeTipo);
    setTabOrder(ComboBoxSnoozeTipo, BitBtnSnooze);
    setTabOrder(BitBtnSnooze, BitBtnMute);
    setTabOrder(BitBtnMute, BitBtnOpen);
    setTabOrder(BitBtnOpen, BitBtnCerrar);

    Aplicar_Lenguaje(true); // the design captions are Spanish until the task file is read
}

bool TfrmMain::Inicializar() {
    if (paArgumentos.size() < 3)
        return false;
    const auto argumento = [this](int n) { return n <= paArgumentos.size() ? paArgumentos.at(n - 1) : QString(); };
    psArchivo = argumento(1);
    psPathDelSonido = argumento(2);
    bool ok = false;
    const int minutos = argumento(4).trimmed().toInt(&ok);
    piDefaultSnoozeTime = ok ? minutos : 10;

    QFont fuente(Fuente_Elegida(argumento(5)));
    QFont fuenteHeader = fuente;
    fuenteHeader.setPointSize(10);
    fuenteHeader.setBold(true);
    MemoHeader->setFont(fuenteHeader);
    MemoMensaje->setFont(fuente);

    if (argumento(3) != QLatin1String(NerlaConfig::LaunchToken))
        return false;
    Timer->start();
    return true;
}

void TfrmMain::Mostrar_En_Su_Lugar() {
    pLugar = std::make_unique<TLugarVentanaAlerta>();
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        // The frame is not known before the window manager has decorated the window: a title
        // bar is allowed for.
        const QSize marco = size() + QSize(0, PasoCascada);
        move(Posicion_En_Cascada(pantalla->availableGeometry(), marco, pLugar->Lugar()));
    }
    show();
}

void TfrmMain::showEvent(QShowEvent* rEvento) {
    QWidget::showEvent(rEvento);
    pMostrada.start();
}

bool TfrmMain::Acepta_Teclado() const {
    return pMostrada.isValid() && pMostrada.elapsed() >= MsSinTeclado;
}

void TfrmMain::keyPressEvent(QKeyEvent* rEvento) {
    // Escape answers the reminder as Close does (a pending snooze is cleared).
    if (rEvento->key() == Qt::Key_Escape && rEvento->modifiers() == Qt::NoModifier && Acepta_Teclado()) {
        BitBtnCerrarClick();
        return;
    }
    QWidget::keyPressEvent(rEvento);
}

bool TfrmMain::eventFilter(QObject* rObjeto, QEvent* rEvento) {
    const auto tipo = rEvento->type();
    if ((tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease || tipo == QEvent::ShortcutOverride) &&
        !Acepta_Teclado())
        return true;
    if (rObjeto == ImageLogo && tipo == QEvent::MouseButtonRelease) {
        ImageClick();
        return true;
    }
    return QWidget::eventFilter(rObjeto, rEvento);
}

void TfrmMain::Aplicar_Lenguaje(bool rbEspaniol) {
    BitBtnSnooze->setText(rbEspaniol ? QStringLiteral("Posponer") : QStringLiteral("Snooze"));
    BitBtnMute->setText(rbEspaniol ? QStringLiteral("Silencio") : QStringLiteral("Mute"));
    BitBtnOpen->setText(rbEspaniol ? QStringLiteral("Abrir") : QStringLiteral("Open"));
    BitBtnCerrar->setText(rbEspaniol ? QStringLiteral("Cerrar") : QStringLiteral("Close"));
    psSonidoLeyenda = rbEspaniol ? QStringLiteral("Sonido") : QStringLiteral("Sound");
}

void TfrmMain::Llenar_Numeros(int riUnidad, const QString& rsSeleccion) {
    const TUnidadSnooze& unidad = Unidad_Snooze(riUnidad);
    ComboBoxSnoozeNumero->clear();
    for (int n : unidad.paNumeros)
        ComboBoxSnoozeNumero->addItem(QString::number(n));
    int indice = ComboBoxSnoozeNumero->findText(rsSeleccion);
    if (indice < 0)
        indice = ComboBoxSnoozeNumero->findText(unidad.psRespaldo);
    ComboBoxSnoozeNumero->setCurrentIndex(indice);
}

void TfrmMain::Preseleccionar_Snooze(int riMinutos) {
    const TPreseleccion p = Preseleccion_Snooze(riMinutos);
    ComboBoxSnoozeTipo->setCurrentIndex(p.piUnidad);
    Llenar_Numeros(p.piUnidad, p.psNumero);
}

void TfrmMain::ComboBoxSnoozeTipoChange(int riIndice) {
    Llenar_Numeros(riIndice, ComboBoxSnoozeNumero->currentText());
}

void TfrmMain::Agregar_Linea(const QString& rsLinea) {
    MemoMensaje->append(rsLinea);
}

void TfrmMain::Mostrar_Mensaje(const QString& rsMensaje) {
    MemoMensaje->setPlainText(rsMensaje);
    // The scroll bar appears when the text, as displayed (wrapped lines counted), has 10 lines or more.
    MemoMensaje->document()->setTextWidth(MemoMensaje->viewport()->width());
    int lineas = 0;
    for (QTextBlock b = MemoMensaje->document()->begin(); b.isValid(); b = b.next())
        lineas += b.layout() ? b.layout()->lineCount() : 1;
    MemoMensaje->setVerticalScrollBarPolicy(lineas >= 10 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TfrmMain::Tocar_Sonido(bool rbRepetir) {
    // An unplayable file costs the sound, never the alert: the failure becomes a line of the message.
    const QString error = MediaPlayerInterno->Play_Audio(psPathDelSonido, rbRepetir);
    if (!error.isEmpty())
        Agregar_Linea(psSonidoLeyenda + QStringLiteral(": ") + error);
}

void TfrmMain::Detener_Sonido() {
    MediaPlayerInterno->Stop_Audio();
}

void TfrmMain::Terminar() {
    Detener_Sonido();
    close();
}

} // namespace Chimora
