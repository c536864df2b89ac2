#pragma once
#include <QFont>
#include <QIcon>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QFontMetrics;
class QMenu;

namespace Organizer {

// Reminder texts may be very long, but a notification is at most 700 pixels wide: nothing past
// the first CaracteresVisibles characters of a name or a message line can be seen, so nothing
// past them is measured or drawn.
inline constexpr qsizetype CaracteresVisibles = 1000;
QString Cortar_Texto_Visible(const QString& rsTexto);
// Pixel width of rsTexto, exact up to riSuficiente pixels: a long text that already reaches
// riSuficiente in its first characters is not measured any further.
int Ancho_Texto(const QFontMetrics& rMedidas, const QString& rsTexto, int riSuficiente);

class TBotonBanda;
class TMensajeAlerta;

// A notification that fades in above the taskbar: a header band with a drop-down menu button and
// a close button, the program's image, a bold header and a message that can be clicked. It is
// a frameless tool window that stays on top and never takes the focus. Shown notifications
// stand in one column from the bottom right of the screen's work area and move down to close a
// gap; one that the user drags elsewhere leaves the column and stays where it was dropped.
// The notification deletes itself when it closes.
class TDesktopAlert : public QWidget {
    Q_OBJECT
public:
    // A display time that keeps the notification until the user closes it.
    static constexpr qint64 DuracionPermanente = 4294967295LL;
    static constexpr int PasosFade = 10;
    static constexpr int IntervaloFadeIn = 25;  // ms between the steps of the fade-in
    static constexpr int IntervaloFadeOut = 50; // ms between the steps of the fade-out
    static constexpr int AltoBanda = 20;
    // Pixels between two notifications of the column.
    static constexpr int EspacioColumna = 4;

    TDesktopAlert();
    ~TDesktopAlert() override;

    // rsMensaje's lines are broken at CR LF, CR or LF.
    void Fijar_Textos(const QString& rsEncabezado, const QString& rsMensaje);
    // The message lines as shown (each cut to its visible characters).
    const QStringList& Lineas_Mensaje() const;
    void Fijar_Fuentes(const QFont& rFuenteEncabezado, const QFont& rFuenteMensaje);
    void Fijar_Imagen(const QIcon& rImagen);
    // The drop-down menu; the notification takes it over and deletes it with itself.
    void Fijar_Menu(QMenu* rMenu);
    // How long the notification stays between its fade-in and its fade-out, in ms.
    void Fijar_Duracion(qint64 riMs);

    // Takes its place at the top of the column with the size rTamanio and fades in. Throws
    // std::runtime_error when there is no screen to show it on.
    void Mostrar(const QSize& rTamanio);

    // Still standing in the column (not dragged away, not closed).
    bool En_Columna() const;

Q_SIGNALS:
    void MensajeClick();
    // The notification is closing, by its time running out or by the user.
    void Cerrada(Organizer::TDesktopAlert* rAlerta);

protected:
    void paintEvent(QPaintEvent* rEvento) override;
    void resizeEvent(QResizeEvent* rEvento) override;
    void enterEvent(QEnterEvent* rEvento) override;
    void leaveEvent(QEvent* rEvento) override;
    void mousePressEvent(QMouseEvent* rEvento) override;
    void mouseMoveEvent(QMouseEvent* rEvento) override;
    void mouseReleaseEvent(QMouseEvent* rEvento) override;
    void closeEvent(QCloseEvent* rEvento) override;
    bool eventFilter(QObject* rObjeto, QEvent* rEvento) override;

private:
    enum class TEstado { Oculta, Apareciendo, Visible, Desvaneciendo, Cerrada };

    void Paso_Fade();
    void Iniciar_Espera();
    void Fin_Espera();
    // The mouse over it and an open menu hold the notification: no fade-out meanwhile.
    void Retener();
    void Soltar();
    void BotonMenuClick();
    void Ubicar_Mensaje();
    void Presionar(QMouseEvent* rEvento);
    void Arrastrar(QMouseEvent* rEvento);
    bool Soltar_Raton(QMouseEvent* rEvento);

    TBotonBanda* BotonMenu;
    TBotonBanda* BotonCerrar;
    TMensajeAlerta* LabelMensaje;
    QMenu* pMenu = nullptr;
    QTimer pTimerFade;
    QTimer pTimerEspera;
    QString psEncabezado;
    QFont pFuenteEncabezado;
    QIcon pImagen;
    qint64 piDuracion = 10000;
    TEstado pEstado = TEstado::Oculta;
    int piPaso = 0;
    int piRetenciones = 0;
    bool pbRatonEncima = false;
    bool pbMenuAbierto = false;
    bool pbPresionado = false;
    bool pbArrastrando = false;
    QPoint pPuntoInicio;
    QPoint pPosicionInicio;
};

} // namespace Organizer
