#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace Organizer {

// Shows whether the power plan lets wake timers wake the computer, on mains power and on
// battery, and switches both, all through the system's power configuration tool "powercfg"
// (looked up on PATH).
class TfrmWakeTimers : public QDialog {
    Q_OBJECT
public:
    // rsAppDataAllUsers (ending with "/") holds the temporary file of the query.
    explicit TfrmWakeTimers(const QString& rsAppDataAllUsers, QWidget* rOwner = nullptr);
    ~TfrmWakeTimers() override;

    // Captions in riLenguaje (1 Spanish, anything else English); always true.
    bool Inicializar(int riLenguaje);

    // The two current indexes of the tool's query output: the first line after the one naming
    // the setting that is longer than 9 characters and holds "0x0000" is the mains power line,
    // the next the battery line; each value is the line's last 4 characters. Both stay empty
    // when no such line follows.
    static void Leer_Indices(const QStringList& raLineas, QString& fsCorriente, QString& fsBateria);

    static const QString psGuidWakeTimers;

private:
    void Crear_Controles();
    void Leer_Estado_Wake_Timers();
    void BitBtnEnableWakeTimersClick(bool rbHabilitar);
    void TimerTimer();
    void Error(const QString& rsMensaje);
    QString Archivo_Temporal() const { return psAppDataAllUsers + QStringLiteral("readsetting.txt"); }

    void showEvent(QShowEvent* rEvento) override;

    QString psAppDataAllUsers;
    int piLenguajeTemp = 0;
    QString psEnabled;
    QString psDisabled;

    QLabel* LabelNota1 = nullptr;
    QLabel* LabelNota2 = nullptr;
    QGroupBox* GroupBoxWakeTimers = nullptr;
    QLabel* LabelBateria = nullptr;
    QLabel* LabelEstadoBateria = nullptr;
    QLabel* LabelConectado = nullptr;
    QLabel* LabelEstadoConectado = nullptr;
    QPushButton* BitBtnEnableWakeTimers = nullptr;
    QPushButton* BitBtnDisableWakeTimers = nullptr;
    QPushButton* BitBtnCerrar = nullptr;
    QTimer* Timer = nullptr;
};

} // namespace Organizer
