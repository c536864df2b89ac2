#pragma once
#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;
class TMensajesSistema;
class TReproductorSonido;
class TLugarVentanaAlerta;

namespace Chimora {

// The alert window: one reminder, on top of everything, with Snooze, Mute, Open and Close.
// Its controls, the display timer and the player are children named as the rest of the system
// knows them ("BitBtnSnooze", "Timer", "MediaPlayerInterno" ...).
class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // raArgumentos: task file, sound file, launch token, default snooze minutes, font name.
    explicit TfrmMain(const QStringList& raArgumentos, QWidget* rParent = nullptr);
    ~TfrmMain() override;

    // False when the command line does not allow a reminder (too few arguments, wrong token):
    // the program then ends without showing anything.
    bool Inicializar();
    // Shows the window where it does not hide the other alert windows on the screen: the first
    // centred, the next ones cascading from it (Posicion_En_Cascada). Its place is free again
    // once the window is destroyed.
    void Mostrar_En_Su_Lugar();

protected:
    bool eventFilter(QObject* rObjeto, QEvent* rEvento) override;
    void showEvent(QShowEvent* rEvento) override;
    void keyPressEvent(QKeyEvent* rEvento) override;

private Q_SLOTS:
    void TimerTimer();
    void ComboBoxSnoozeTipoChange(int riIndice);
    void BitBtnSnoozeClick();
    void BitBtnMuteClick();
    void BitBtnOpenClick();
    void BitBtnCerrarClick();
    void ImageClick();

private:
    void Crear_Controles();
    void Aplicar_Lenguaje(bool rbEspaniol);
    void Llenar_Numeros(int riUnidad, const QString& rsSeleccion);
    void Preseleccionar_Snooze(int riMinutos);
    void Agregar_Linea(const QString& rsLinea);
    void Mostrar_Mensaje(const QString& rsMensaje);
    void Tocar_Sonido(bool rbRepetir);
    void Detener_Sonido();
    void Terminar();
    // False for a moment after the window appears (MsSinTeclado): keys typed into another
    // program must not snooze or close it.
    bool Acepta_Teclado() const;
    // Close's write-backs: clears a pending snooze and takes an auto-delete reminder off the list.
    // False, with the error line added, when one of them failed.
    bool Grabar_Al_Cerrar();
    // Renames an auto-delete reminder to its removed-task name (Organizer lists only "*.od").
    bool Quitar_De_La_Lista();
    // One write-back of the task file: "Error W5" and the path when the file is gone (or is no
    // longer a regular file), "Error W6" and the failure when the write fails; false for both.
    bool Escribir_Tarea(void (*rEscritura)(const QString&));

    QLabel* ImageLogo = nullptr;
    QTextEdit* MemoHeader = nullptr;
    QTextEdit* MemoMensaje = nullptr;
    QComboBox* ComboBoxSnoozeNumero = nullptr;
    QComboBox* ComboBoxSnoozeTipo = nullptr;
    QPushButton* BitBtnSnooze = nullptr;
    QPushButton* BitBtnMute = nullptr;
    QPushButton* BitBtnOpen = nullptr;
    QPushButton* BitBtnCerrar = nullptr;
    QTimer* Timer = nullptr;
    TReproductorSonido* MediaPlayerInterno = nullptr; // its repeat flag is the window's pbLoopSound

    int piDefaultSnoozeTime = 10;
    QString psArchivo;
    QString psPathDelSonido;
    QString psSonidoLeyenda;
    QString psSnoozeRun = QStringLiteral("0");
    bool pbAutoDelete = false;       // the reminder was shown and asks to go once answered
    bool pbQuitadaDeLaLista = false; // renamed to its removed-task name by Open or Close
    bool pbErrorAlCerrar = false;    // Close showed a failed write; the next Close just ends

    QStringList paArgumentos;
    bool pbModoPrueba = false;
    std::unique_ptr<TMensajesSistema> pMensajes;
    QElapsedTimer pMostrada; // keys are ignored for a moment after the window appears
    std::unique_ptr<TLugarVentanaAlerta> pLugar;
};

} // namespace Chimora
