#pragma once
#include "platform/Ajustes.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

namespace Organizer {

// What the quick reminder dialog takes from the main window when it is created: the settings
// of that moment (the language, the default sound) and two folders.
struct TAjustesQuickReminder : TAjustes {
    QString psAppDataSystemLocal;    // the reminder folder, where the file goes
    QString psAppDataSoundsAllUsers; // the sounds folder, where the default sound is
};

// A one-time reminder in two clicks: the start proposed from the chosen menu item, an optional
// message, Auto Delete and the default sound. OK writes the reminder file and reports it through
// Tarea_Grabada (the owner then reloads, selecting it, and tells the alert thread to re-read).
class TfrmQuickReminder : public QDialog {
    Q_OBJECT
public:
    explicit TfrmQuickReminder(const TAjustesQuickReminder& rAjustes, QWidget* rParent = nullptr);

    // riMins: minutes from now; rsTitulo: the chosen menu item's caption ("&" are dropped).
    // Sets the texts for the language and the start. Always true.
    bool Inicializar(int riMins, const QString& rsTitulo);

Q_SIGNALS:
    void Tarea_Grabada(const QString& rsArchivo);

private Q_SLOTS:
    void BitBtnAceptarClick();

private:
    void Crear_Controles();
    void Error(const QString& rsTexto);

    TAjustesQuickReminder pAjustes;

    QLabel* LabelFechaInicio = nullptr;
    QDateEdit* DateTimePickerFechaInicio = nullptr;
    QTimeEdit* DateTimePickerHoraInicio = nullptr;
    QCheckBox* CheckBoxAutoDelete = nullptr;
    QLabel* LabelMensaje = nullptr;
    QPlainTextEdit* MemoMensaje = nullptr;
    QCheckBox* CheckBoxPlaySound = nullptr;
    QPushButton* BitBtnAceptar = nullptr;
    QPushButton* BitBtnCancelar = nullptr;
};

} // namespace Organizer
