#pragma once
#include "platform/Ajustes.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Organizer {

// What the dialog needs from the system around it.
struct TEntornoOpciones {
    QStringList paFuentes;        // the installed font families, in the order the list shows them
    QString psFuenteEscritorio;   // the desktop's own family, shown while the user never chose one
    QString psArchivoPrograma;    // the running program file, for the start-with-the-session entry
    bool pbPuedeDespertar = true; // whether the system lets this program wake the computer
    int piMajorVer = 0;           // the Windows version (always 0 here: no wake timers dialog)
    int piMinorVer = 0;
};

// The Options dialog. Every setting is stored through the program's settings (rAlmacen) in a
// fixed order; the first one that does not read back as written is reported (Error 100 to 109)
// and the dialog stays open, with what was stored before it already in force.
class TfrmOpciones : public QDialog {
    Q_OBJECT
public:
    TfrmOpciones(TAlmacenAjustes& rAlmacen, const TEntornoOpciones& rEntorno, QWidget* rParent = nullptr);
    ~TfrmOpciones() override;

    // Fills the controls from the settings; always true.
    bool Inicializar();

Q_SIGNALS:
    // The Wake Timers button: the owner opens that dialog modally in riLenguaje.
    void WakeTimersPedido(int riLenguaje);

protected:
    bool eventFilter(QObject* rObjeto, QEvent* rEvento) override;

private Q_SLOTS:
    void ComboBoxLenguajeChange(int riIndice);
    void RadioButtonSegundosClick();
    void ComboBoxFontChange(int riIndice);
    void BitBtnWakeTimersClick();
    void BitBtnAceptarClick();

private:
    void Crear_Controles();
    void Aplicar_Lenguaje_Opciones(int riLenguaje);
    bool EditSegundosKeyPress(const QString& rsTexto);
    int Lenguaje_Elegido() const;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* LabelLenguaje = nullptr;
    QComboBox* ComboBoxLenguaje = nullptr;
    QCheckBox* CheckBoxStartWithWindows = nullptr;
    QCheckBox* CheckBoxWakeUpComputer = nullptr;
    QLabel* LabelDespertarNoDisponible = nullptr;
    QCheckBox* CheckBoxMostrarPerdidos = nullptr;
    QPushButton* BitBtnWakeTimers = nullptr;
    QLabel* LabelVersionWindows = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* LabelDesktopAlert = nullptr;
    QRadioButton* RadioButtonSegundos = nullptr;
    QLineEdit* EditSegundos = nullptr;
    QRadioButton* RadioButtonPermanente = nullptr;
    QLabel* LabelEstiloNotificacion = nullptr;
    QComboBox* ComboBoxEstiloNotificacion = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* LabelSnooze = nullptr;
    QComboBox* ComboBoxSnooze = nullptr;
    QLabel* LabelFont = nullptr;
    QComboBox* ComboBoxFont = nullptr;
    QLabel* LabelEjemplo = nullptr;
    QPushButton* BitBtnAceptar = nullptr;
    QPushButton* BitBtnCancelar = nullptr;

    TAlmacenAjustes& pAlmacen;
    TEntornoOpciones pEntorno;
    int piLenguajeActual = 0;     // the program's language: message box titles
    bool pbFuenteElegida = false; // the user picked a family in the font list
};

} // namespace Organizer
