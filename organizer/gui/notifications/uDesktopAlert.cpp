/*
 * Draws and runs desktop notifications and keeps the shown ones stacked in a single column. A
 * process-wide list of QPointer holds that column: Mostrar appends a window and Acomodar_Columna
 * asks Posiciones_Desktop_Alert for every place, while closing or dragging takes a window out.
 * Each window moves through Oculta, Apareciendo, Visible, Desvaneciendo and Cerrada, driven by a
 * repeating fade timer and a one-shot wait timer. The mouse over a window or its open menu counts
 * as a hold, which stops the wait and undoes a fade-out. The message widget's mouse events pass
 * through the window's event filter, so a press there can drag the window or, when no drag
 * follows, emit MensajeClick.
 */
#include "organizer/gui/notifications/uDesktopAlert.h"

#include "organizer/engine/uGeometriaAlertas.h"
#include "organizer/gui/base/uControles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <stdexcept>
#include <utility>

namespace Organizer {

namespace {

const QColor ColorBandaInicio(82, 134, 214);
const QColor ColorBandaFin(16, 65, 148);
const QColor ColorMarco(0, 48, 148);
const QColor ColorCuerpoInicio(242, 248, 254);
const QColor ColorCuerpoFin(220, 231, 245);

constexpr int TamanioBoton = 16;
constexpr int TamanioImagen = 32;
constexpr int MargenIzquierdo = 8;
// The image starts at the left margin and the text 8 + 32 + 8 = 48 pixels in.
constexpr int XTexto = MargenIzquierdo + TamanioImagen + 8;
constexpr int MargenDerecho = 8;
constexpr int MargenArriba = 4;
constexpr int SeparacionEncabezado = 2;
constexpr int MargenAbajo = 6;

// The notifications that stand in the column, oldest (lowest) first.
QList<QPointer<TDesktopAlert>>& Columna() {
    static QList<QPointer<TDesktopAlert>> columna;
    return columna;
}

void Acomodar_Columna() {
    QList<QPointer<TDesktopAlert>>& columna = Columna();
    // Deleted windows leave null QPointers behind; dropping them first keeps every entry
    // dereferenceable and the indexes in step with posiciones.
    columna.removeAll(nullptr);
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    if (pantalla == nullptr || columna.isEmpty())
        return;
    QList<QSize> tamanios;
    for (const QPointer<TDesktopAlert>& alerta : columna)
        tamanios << alerta->size();
    const QList<QPoint> posiciones =
        Posiciones_Desktop_Alert(pantalla->availableGeometry(), tamanios, TDesktopAlert::EspacioColumna);
    // A notification's place depends only on those before it: one that comes moves no other, so
    // a burst of hundreds costs one move each rather than one for every pair.
    for (qsizetype i = 0; i < columna.size(); ++i)
        if (columna[i]->pos() != posiciones[i])
            columna[i]->move(posiciones[i]);
}

// The column is re-stacked only when rAlerta was still in it; a window that was already dragged
// out or closed leaves the others where they are.
void Salir_De_Columna(TDesktopAlert* rAlerta) {
    if (Columna().removeAll(rAlerta) > 0)
        Acomodar_Columna();
}

// Notifications that came together end together: the gaps they leave close once, a moment after
// the first, rather than moving every one above at each close (a move for every pair of a burst
// of hundreds, with the alert thread waiting for the window meanwhile).
constexpr int EsperaCierreDeHuecos = 100;

void Cerrar_Huecos_En_Breve() {
    static bool pendiente = false;
    // The first close within EsperaCierreDeHuecos ms arms the timer and later ones return; the
    // timer clears the flag before re-stacking, so a close after that arms a new one.
    if (std::exchange(pendiente, true))
        return;
    // qApp as the context ties the timer to the application rather than to a notification, which
    // may already be deleted when the timer fires.
    QTimer::singleShot(EsperaCierreDeHuecos, qApp, [] {
        pendiente = false;
        Acomodar_Columna();
    });
}

// Cuts to at most riCaracteres UTF-16 units, which must be at least 1 for a longer text. With 1000
// and a high surrogate at index 999, 999 units are kept, so the pair is dropped whole.
QString Cortar(const QString& rsTexto, qsizetype riCaracteres) {
    if (rsTexto.size() <= riCaracteres)
        return rsTexto;
    // Never half a surrogate pair.
    return rsTexto.left(rsTexto.at(riCaracteres - 1).isHighSurrogate() ? riCaracteres - 1 : riCaracteres);
}

} // namespace

QString Cortar_Texto_Visible(const QString& rsTexto) {
    return Cortar(rsTexto, CaracteresVisibles);
}

int Ancho_Texto(const QFontMetrics& rMedidas, const QString& rsTexto, int riSuficiente) {
    // A text longer than 200 units is first measured on its first 200. When that width already
    // reaches riSuficiente, it is returned as enough for the caller's comparison, even though it
    // can be below the full width. Otherwise the visible part is measured.
    constexpr qsizetype Muestra = 200;
    if (rsTexto.size() > Muestra) {
        const int ancho = rMedidas.horizontalAdvance(Cortar(rsTexto, Muestra));
        if (ancho >= riSuficiente)
            return ancho;
    }
    return rMedidas.horizontalAdvance(Cortar_Texto_Visible(rsTexto));
}

// The two small buttons of the header band, drawn in white on the band.
class TBotonBanda : public QAbstractButton {
public:
    enum class TFigura { Menu, Cerrar };

    TBotonBanda(TFigura rFigura, QWidget* rPadre) : QAbstractButton(rPadre), pFigura(rFigura) {
        setFixedSize(TamanioBoton, TamanioBoton);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        // Hover on makes the button repaint as the mouse enters and leaves, so underMouse shows
        // the highlight.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (isDown() || underMouse()) {
            p.setPen(QColor(255, 255, 255, 160));
            // A pressed button gets a stronger white fill (alpha 90) than a hovered one (50).
            p.setBrush(QColor(255, 255, 255, isDown() ? 90 : 50));
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        }
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        // Cerrar draws an X; Menu draws a filled triangle pointing down.
        if (pFigura == TFigura::Cerrar) {
            p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
            p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
        } else {
            QPainterPath flecha;
            flecha.moveTo(3.5, 6);
            flecha.lineTo(12.5, 6);
            flecha.lineTo(8, 11);
            flecha.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawPath(flecha);
        }
    }

private:
    TFigura pFigura;
};

// The message, line by line, as plain text. Lines that do not fit are cut with an ellipsis, and
// the message (as much of it as a screen holds) becomes its tooltip.
class TMensajeAlerta : public QWidget {
public:
    explicit TMensajeAlerta(QWidget* rPadre) : QWidget(rPadre) { setCursor(Qt::PointingHandCursor); }

    void Fijar(const QStringList& raLineas) {
        paLineas.clear();
        paLineas.reserve(raLineas.size());
        // Lines are stored already cut, so Lineas returns exactly what is drawn and measured.
        for (const QString& linea : raLineas)
            paLineas << Cortar_Texto_Visible(linea);
        Actualizar_Tooltip();
        update();
    }

    const QStringList& Lineas() const { return paLineas; }

protected:
    // The tooltip depends on the widget's size and font, so it is rebuilt whenever either changes.
    void resizeEvent(QResizeEvent*) override { Actualizar_Tooltip(); }
    void changeEvent(QEvent* rEvento) override {
        if (rEvento->type() == QEvent::FontChange)
            Actualizar_Tooltip();
        QWidget::changeEvent(rEvento);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics medidas(font());
        const int alto = Alto_De_Linea(medidas.height());
        const qsizetype caben = Lineas_Que_Caben();
        int y = 0;
        for (qsizetype i = 0; i < caben; ++i) {
            QString linea = paLineas.at(i);
            // On the last line that fits, when lines remain hidden, an ellipsis is appended before
            // eliding. For example, 5 lines in room for 3 show the third ending in an ellipsis.
            if (i == caben - 1 && caben < paLineas.size())
                linea += QChar(0x2026); // more lines follow
            linea = medidas.elidedText(linea, Qt::ElideRight, width());
            // Each line is centred vertically in its slot of height alto and drawn on its
            // baseline.
            p.drawText(0, y + (alto - medidas.height()) / 2 + medidas.ascent(), linea);
            y += alto;
        }
    }

private:
    qsizetype Lineas_Que_Caben() const {
        const int alto = Alto_De_Linea(QFontMetrics(font()).height());
        // Height divided by line height, kept between 0 and the number of lines; for example, a
        // height of 50 with an alto of 16 fits 3.
        return std::min<qsizetype>(paLineas.size(), std::max(0, height() / alto));
    }

    // A tooltip no larger than a screen: 40 lines of at most 150 characters.
    void Actualizar_Tooltip() {
        constexpr qsizetype MaxLineas = 40;
        constexpr qsizetype MaxCaracteres = 150;
        const QFontMetrics medidas(font());
        // A tooltip is set only when something is hidden: lines below the height, or a line wider
        // than the widget. Measuring up to width() + 1 is enough to tell that a line is too wide.
        bool cortado = Lineas_Que_Caben() < paLineas.size();
        for (qsizetype i = 0; i < paLineas.size() && !cortado; ++i)
            cortado = Ancho_Texto(medidas, paLineas.at(i), width() + 1) > width();
        if (!cortado) {
            setToolTip(QString());
            return;
        }
        QStringList lineas;
        for (qsizetype i = 0; i < std::min(paLineas.size(), MaxLineas); ++i) {
            const QString& linea = paLineas.at(i);
            lineas << (linea.size() > MaxCaracteres ? Cortar(linea, MaxCaracteres) + QChar(0x2026) : linea);
        }
        if (paLineas.size() > MaxLineas)
            lineas << QString(QChar(0x2026));
        // Plain text, never read as markup.
        setToolTip(Qt::convertFromPlainText(lineas.join(QLatin1Char('\n')), Qt::WhiteSpaceNoWrap));
    }

    QStringList paLineas;
};

TDesktopAlert::TDesktopAlert()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("DesktopAlert"));
    // A close always deletes the window, which is why the column holds QPointers.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A notification closing while the main window sits hidden in the tray must not end the
    // program.
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette colores = palette();
    // The text is always black, to stand on the light body gradient that paintEvent draws.
    colores.setColor(QPalette::WindowText, Qt::black);
    setPalette(colores);

    BotonMenu = Nuevo_Control<TBotonBanda>(this, "BotonMenu", TBotonBanda::TFigura::Menu);
    connect(BotonMenu, &QAbstractButton::clicked, this, &TDesktopAlert::BotonMenuClick);
    BotonCerrar = Nuevo_Control<TBotonBanda>(this, "BotonCerrar", TBotonBanda::TFigura::Cerrar);
    connect(BotonCerrar, &QAbstractButton::clicked, this, &QWidget::close);
    LabelMensaje = Nuevo_Control<TMensajeAlerta>(this, "LabelMensaje");
    // The message's mouse events reach eventFilter, so a press on the message can also drag the
    // window.
    LabelMensaje->installEventFilter(this);

    connect(&pTimerFade, &QTimer::timeout, this, &TDesktopAlert::Paso_Fade);
    pTimerEspera.setSingleShot(true);
    connect(&pTimerEspera, &QTimer::timeout, this, &TDesktopAlert::Fin_Espera);
}

TDesktopAlert::~TDesktopAlert() {
    // A window deleted without being closed still leaves the column and lets the others move up at
    // once.
    Salir_De_Columna(this);
}

void TDesktopAlert::Fijar_Textos(const QString& rsEncabezado, const QString& rsMensaje) {
    psEncabezado = Cortar_Texto_Visible(rsEncabezado);
    setWindowTitle(psEncabezado);
    LabelMensaje->Fijar(Lineas_Del_Mensaje(rsMensaje));
    update();
}

const QStringList& TDesktopAlert::Lineas_Mensaje() const {
    return LabelMensaje->Lineas();
}

void TDesktopAlert::Fijar_Fuentes(const QFont& rFuenteEncabezado, const QFont& rFuenteMensaje) {
    pFuenteEncabezado = rFuenteEncabezado;
    LabelMensaje->setFont(rFuenteMensaje);
    // The message's top depends on the header font's height, so the message is placed again when
    // the fonts change.
    Ubicar_Mensaje();
    update();
}

void TDesktopAlert::Fijar_Imagen(const QIcon& rImagen) {
    pImagen = rImagen;
    update();
}

void TDesktopAlert::Fijar_Menu(QMenu* rMenu) {
    pMenu = rMenu;
    // The menu keeps its own window flags, so it stays a popup, and it is deleted together with
    // the notification as its child.
    pMenu->setParent(this, pMenu->windowFlags());
    connect(pMenu, &QMenu::aboutToShow, this, [this] {
        // The flags make each show and hide add and remove exactly one hold, even if a signal
        // arrives twice.
        if (!pbMenuAbierto) {
            pbMenuAbierto = true;
            Retener();
        }
    });
    connect(pMenu, &QMenu::aboutToHide, this, [this] {
        if (pbMenuAbierto) {
            pbMenuAbierto = false;
            Soltar();
        }
    });
}

void TDesktopAlert::Fijar_Duracion(qint64 riMs) {
    // A negative time becomes 0, so the fade-out starts as soon as the fade-in ends.
    piDuracion = std::max<qint64>(riMs, 0);
}

void TDesktopAlert::Mostrar(const QSize& rTamanio) {
    // The check comes before any change, so a throw leaves the window hidden and out of the
    // column.
    if (QGuiApplication::primaryScreen() == nullptr)
        throw std::runtime_error("There is no screen to show the notification on");
    resize(rTamanio);
    // The window is appended last, so Acomodar_Columna places it above the ones already shown.
    Columna().append(this);
    Acomodar_Columna();
    // Opacity is 0 before show(), so the first frame is invisible; 10 steps at 25 ms make the
    // fade-in last about 250 ms.
    setWindowOpacity(0.0);
    pEstado = TEstado::Apareciendo;
    piPaso = 0;
    show();
    pTimerFade.start(IntervaloFadeIn);
}

bool TDesktopAlert::En_Columna() const {
    return Columna().contains(this);
}

void TDesktopAlert::Paso_Fade() {
    ++piPaso;
    if (pEstado == TEstado::Apareciendo) {
        // Step n sets n/10; at step 10 the window is opaque and the wait begins.
        setWindowOpacity(double(piPaso) / PasosFade);
        if (piPaso >= PasosFade) {
            pTimerFade.stop();
            pEstado = TEstado::Visible;
            Iniciar_Espera();
        }
    } else if (pEstado == TEstado::Desvaneciendo) {
        // The fade-out mirrors the fade-in: step 3 gives 0.7. At step 10, close() runs closeEvent
        // and deletion follows; at 50 ms a step this takes about 500 ms.
        setWindowOpacity(double(PasosFade - piPaso) / PasosFade);
        if (piPaso >= PasosFade) {
            pTimerFade.stop();
            close();
        }
    } else {
        // A tick in any other state, such as after Retener cancelled a fade-out, only stops the
        // timer.
        pTimerFade.stop();
    }
}

void TDesktopAlert::Iniciar_Espera() {
    // Longer than a timer can count (about 24 days) is as good as until closed.
    if (pEstado != TEstado::Visible || piRetenciones > 0 || piDuracion >= DuracionPermanente || piDuracion > INT_MAX)
        return;
    // The cast is in range because of the INT_MAX check; when the last hold ends, Soltar calls
    // this again.
    pTimerEspera.start(int(piDuracion));
}

void TDesktopAlert::Fin_Espera() {
    // The timer can fire just as a hold begins or after the window closed; in those cases nothing
    // fades.
    if (pEstado != TEstado::Visible || piRetenciones > 0)
        return;
    pEstado = TEstado::Desvaneciendo;
    piPaso = 0;
    pTimerFade.start(IntervaloFadeOut);
}

void TDesktopAlert::Retener() {
    ++piRetenciones;
    pTimerEspera.stop();
    // Undoing a fade-out restores full opacity and Visible, so the next Iniciar_Espera restarts a
    // full wait.
    if (pEstado == TEstado::Desvaneciendo) {
        pTimerFade.stop();
        setWindowOpacity(1.0);
        pEstado = TEstado::Visible;
    }
}

void TDesktopAlert::Soltar() {
    // The count never drops below zero, so an extra Soltar cannot cancel a later Retener.
    piRetenciones = std::max(piRetenciones - 1, 0);
    if (piRetenciones == 0)
        Iniciar_Espera();
}

void TDesktopAlert::BotonMenuClick() {
    if (pMenu == nullptr)
        return;
    // The menu opens at the menu button's bottom-left corner.
    pMenu->popup(BotonMenu->mapToGlobal(QPoint(0, BotonMenu->height())));
}

void TDesktopAlert::Ubicar_Mensaje() {
    // The message starts below the band, the top margin, one header line and a gap: 20 + 4 + 16 +
    // 2 = 42 with a 16-pixel header font. Its sizes are clamped to 0 for small windows.
    const int arriba = AltoBanda + MargenArriba + QFontMetrics(pFuenteEncabezado).height() + SeparacionEncabezado;
    LabelMensaje->setGeometry(XTexto, arriba, std::max(width() - XTexto - MargenDerecho, 0),
                              std::max(height() - arriba - MargenAbajo, 0));
}

void TDesktopAlert::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect todo = rect();

    // The body gradient runs from the band's bottom to the window's bottom; the band is painted
    // over the top 20 pixels afterwards.
    QLinearGradient cuerpo(0, AltoBanda, 0, height());
    cuerpo.setColorAt(0, ColorCuerpoInicio);
    cuerpo.setColorAt(1, ColorCuerpoFin);
    p.fillRect(todo, cuerpo);

    QLinearGradient banda(0, 0, 0, AltoBanda);
    banda.setColorAt(0, ColorBandaInicio);
    banda.setColorAt(1, ColorBandaFin);
    p.fillRect(QRect(0, 0, width(), AltoBanda), banda);

    p.setPen(ColorMarco);
    // The -1 keeps the frame's right and bottom edges inside the widget.
    p.drawRect(todo.adjusted(0, 0, -1, -1));

    if (!pImagen.isNull())
        pImagen.paint(&p, QRect(MargenIzquierdo, AltoBanda + MargenArriba + 2, TamanioImagen, TamanioImagen));

    p.setFont(pFuenteEncabezado);
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics medidas(pFuenteEncabezado);
    const int anchoTexto = std::max(width() - XTexto - MargenDerecho, 0);
    p.drawText(XTexto, AltoBanda + MargenArriba + medidas.ascent(),
               medidas.elidedText(psEncabezado, Qt::ElideRight, anchoTexto));
}

void TDesktopAlert::resizeEvent(QResizeEvent* rEvento) {
    // The close button sits 3 pixels from the right edge and the menu button 2 pixels to its left,
    // both centred in the band's height.
    BotonCerrar->move(width() - 3 - TamanioBoton, (AltoBanda - TamanioBoton) / 2);
    BotonMenu->move(BotonCerrar->x() - 2 - TamanioBoton, (AltoBanda - TamanioBoton) / 2);
    Ubicar_Mensaje();
    QWidget::resizeEvent(rEvento);
}

void TDesktopAlert::enterEvent(QEnterEvent* rEvento) {
    // The flag pairs each enter with one leave, so the holds stay balanced.
    if (!pbRatonEncima) {
        pbRatonEncima = true;
        Retener();
    }
    QWidget::enterEvent(rEvento);
}

void TDesktopAlert::leaveEvent(QEvent* rEvento) {
    if (pbRatonEncima) {
        pbRatonEncima = false;
        Soltar();
    }
    QWidget::leaveEvent(rEvento);
}

void TDesktopAlert::Presionar(QMouseEvent* rEvento) {
    // Only a left press can start a drag or a click. The start points let Arrastrar move the
    // window by the cursor's total offset.
    pbPresionado = rEvento->button() == Qt::LeftButton;
    pbArrastrando = false;
    pPuntoInicio = rEvento->globalPosition().toPoint();
    pPosicionInicio = pos();
}

void TDesktopAlert::Arrastrar(QMouseEvent* rEvento) {
    if (!pbPresionado || !(rEvento->buttons() & Qt::LeftButton))
        return;
    const QPoint desplazamiento = rEvento->globalPosition().toPoint() - pPuntoInicio;
    // Movement below the platform's drag distance still counts as part of a click.
    if (!pbArrastrando && desplazamiento.manhattanLength() < QApplication::startDragDistance())
        return;
    if (!pbArrastrando) {
        pbArrastrando = true;
        // On the first real drag move the window leaves the column, so it stays where it is
        // dropped and the others close up.
        Salir_De_Columna(this);
    }
    move(pPosicionInicio + desplazamiento);
}

// True when the press and release made a click (no drag).
bool TDesktopAlert::Soltar_Raton(QMouseEvent* rEvento) {
    // A release counts as a click only for a left press that never became a drag; the state resets
    // either way.
    const bool clic = pbPresionado && !pbArrastrando && rEvento->button() == Qt::LeftButton;
    pbPresionado = false;
    pbArrastrando = false;
    return clic;
}

void TDesktopAlert::mousePressEvent(QMouseEvent* rEvento) {
    Presionar(rEvento);
}

void TDesktopAlert::mouseMoveEvent(QMouseEvent* rEvento) {
    Arrastrar(rEvento);
}

void TDesktopAlert::mouseReleaseEvent(QMouseEvent* rEvento) {
    // A press on the window outside the message can drag it, but its release emits nothing.
    Soltar_Raton(rEvento);
}

bool TDesktopAlert::eventFilter(QObject* rObjeto, QEvent* rEvento) {
    if (rObjeto == LabelMensaje) {
        switch (rEvento->type()) {
        case QEvent::MouseButtonPress:
            Presionar(static_cast<QMouseEvent*>(rEvento));
            // The event is consumed, so the message widget never handles its own mouse events.
            return true;
        case QEvent::MouseMove:
            Arrastrar(static_cast<QMouseEvent*>(rEvento));
            return true;
        case QEvent::MouseButtonRelease: {
            auto* evento = static_cast<QMouseEvent*>(rEvento);
            // MensajeClick is emitted only when the release is still inside the message, as with
            // an ordinary button.
            if (Soltar_Raton(evento) && LabelMensaje->rect().contains(evento->position().toPoint()))
                Q_EMIT MensajeClick();
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(rObjeto, rEvento);
}

void TDesktopAlert::closeEvent(QCloseEvent* rEvento) {
    // Only the first close stops the timers, leaves the column and emits Cerrada; a repeated close
    // changes nothing.
    if (pEstado != TEstado::Cerrada) {
        pEstado = TEstado::Cerrada;
        pTimerFade.stop();
        pTimerEspera.stop();
        // The gaps close a moment later through Cerrar_Huecos_En_Breve rather than at once.
        if (Columna().removeAll(this) > 0)
            Cerrar_Huecos_En_Breve();
        Q_EMIT Cerrada(this);
    }
    // The event is always accepted, so the close goes ahead and WA_DeleteOnClose deletes the
    // window.
    rEvento->accept();
}

} // namespace Organizer
