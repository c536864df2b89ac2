#include "organizer/gui/dialogs/uQuickReminder.h"

#include "common/Reloj.h"
#include "organizer/gui/base/uControles.h"

#include "common/ArchivosPrivados.h"
#include "common/FechaOle.h"
#include "common/NumeroSinPunto.h"
#include "common/TextoFecha.h"
#include "organizer/engine/uQuickReminderArchivo.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/editor/uAgregarTareaFechas.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace Organizer {

TfrmQuickReminder::TfrmQuickReminder(const TAjustesQuickReminder& rAjustes, QWidget* rParent)
    : QDialog(rParent), pAjustes(rAjustes) {
    setObjectName(QStringLiteral("frmQuickReminder"));
    Crear_Controles();
}

void TfrmQuickReminder::Crear_Controles() {
    LabelFechaInicio = Nuevo_Control<QLabel>(this, "LabelFechaInicio");
    // The dates a task file can hold, as in the task editor.
    DateTimePickerFechaInicio = Crear_Picker_Fecha("DateTimePickerFechaInicio");
    // The time picker shows the seconds the start holds: the start is written to the second.
    DateTimePickerHoraInicio = Crear_Picker_Hora("DateTimePickerHoraInicio");
    CheckBoxAutoDelete = Nuevo_Control<QCheckBox>(this, "CheckBoxAutoDelete");
    LabelMensaje = Nuevo_Control<QLabel>(this, "LabelMensaje");
    MemoMensaje = Nuevo_Control<QPlainTextEdit>(this, "MemoMensaje");
    MemoMensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoMensaje->setTabChangesFocus(true);
    MemoMensaje->setMinimumWidth(380);
    MemoMensaje->setFixedHeight(130);
    LabelMensaje->setBuddy(MemoMensaje);
    CheckBoxPlaySound = Nuevo_Control<QCheckBox>(this, "CheckBoxPlaySound");
    BitBtnAceptar = Nuevo_Control<QPushButton>(this, "BitBtnAceptar");
    BitBtnCancelar = Nuevo_Control<QPushButton>(this, "BitBtnCancelar");
    // Enter in the message makes a new line (the message keeps the key); anywhere else it presses
    // OK, or the button that has the focus.
    BitBtnAceptar->setDefault(true);

    auto* inicio = new QHBoxLayout;
    inicio->addWidget(LabelFechaInicio);
    inicio->addWidget(DateTimePickerFechaInicio);
    inicio->addWidget(DateTimePickerHoraInicio);
    inicio->addSpacing(16);
    inicio->addWidget(CheckBoxAutoDelete);
    inicio->addStretch();

    auto* botones = new QHBoxLayout;
    botones->addWidget(CheckBoxPlaySound);
    botones->addStretch();
    botones->addWidget(BitBtnAceptar);
    botones->addWidget(BitBtnCancelar);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(inicio);
    todo->addSpacing(6);
    todo->addWidget(LabelMensaje);
    todo->addWidget(MemoMensaje);
    todo->addLayout(botones);
    // A fixed dialog border: the size follows the texts of the language, the user cannot change it.
    todo->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Escape closes with Cancel as QDialog does for every dialog.
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnAceptar, &QPushButton::clicked, this, &TfrmQuickReminder::BitBtnAceptarClick);
    setTabOrder(MemoMensaje, CheckBoxPlaySound);
    setTabOrder(CheckBoxPlaySound, BitBtnAceptar);
    setTabOrder(BitBtnAceptar, BitBtnCancelar);
    setTabOrder(BitBtnCancelar, DateTimePickerFechaInicio);
    setTabOrder(DateTimePickerFechaInicio, DateTimePickerHoraInicio);
    setTabOrder(DateTimePickerHoraInicio, CheckBoxAutoDelete);
    MemoMensaje->setFocus();
}

bool TfrmQuickReminder::Inicializar(int riMins, const QString& rsTitulo) {
    QString titulo = rsTitulo;
    titulo.remove(QLatin1Char('&'));
    if (pAjustes.piLenguaje == 1) {
        setWindowTitle(QStringLiteral("Recordatorio Rápido - ") + titulo);
        LabelFechaInicio->setText(QStringLiteral("Inicio"));
        CheckBoxAutoDelete->setText(QStringLiteral("Borrar Automáticamente"));
        LabelMensaje->setText(QStringLiteral("Mensaje a mostrar (opcional)"));
        CheckBoxPlaySound->setText(QStringLiteral("Tocar sonido predeterminado"));
        BitBtnAceptar->setText(QStringLiteral("Aceptar"));
        BitBtnCancelar->setText(QStringLiteral("Cancelar"));
    } else if (pAjustes.piLenguaje == 0) {
        setWindowTitle(QStringLiteral("Quick Reminder - ") + titulo);
        LabelFechaInicio->setText(QStringLiteral("Start"));
        CheckBoxAutoDelete->setText(QStringLiteral("Auto Delete"));
        LabelMensaje->setText(QStringLiteral("Message to display (optional)"));
        CheckBoxPlaySound->setText(QStringLiteral("Play default sound"));
        BitBtnAceptar->setText(QStringLiteral("OK"));
        BitBtnCancelar->setText(QStringLiteral("Cancel"));
    }

    const double inicio = Inicio_Quick_Reminder(riMins);
    DateTimePickerFechaInicio->setDate(FechaOle::Fecha(inicio));
    DateTimePickerHoraInicio->setTime(FechaOle::Tiempo(inicio));
    CheckBoxAutoDelete->setChecked(true);
    CheckBoxPlaySound->setChecked(true);
    return true;
}

void TfrmQuickReminder::Error(const QString& rsTexto) {
    MessageBoxBeep(this, rsTexto, QStringLiteral("Error"), 0, pAjustes.piLenguaje);
}

void TfrmQuickReminder::BitBtnAceptarClick() {
    const QString carpeta = pAjustes.psAppDataSystemLocal;
    if (!Crear_Carpeta_Privada(carpeta)) {
        Error((pAjustes.piLenguaje == 1 ? QStringLiteral("No hay acceso al directorio: ")
                                        : QStringLiteral("There is no access to directory: ")) +
              carpeta);
        return;
    }

    TDatosQuickReminder datos;
    datos.pdInicio = Obtener_Fecha_Hora(FechaOle::Desde(DateTimePickerFechaInicio->date()),
                                        FechaOle::Desde(QDate(1899, 12, 30), DateTimePickerHoraInicio->time()));
    // A one-time reminder whose time has passed would never fire. (A date the file cannot hold
    // at all, the start or today's as its creation, is the writer's to refuse with its own message.)
    const double ahora = Reloj::Ahora();
    if (Cabe_Sin_Punto(datos.pdInicio) && Cabe_Sin_Punto(ahora) && datos.pdInicio <= ahora) {
        Error(pAjustes.piLenguaje == 1 ? QStringLiteral("La fecha y hora ya pasaron")
                                       : QStringLiteral("The date and time have already passed"));
        DateTimePickerHoraInicio->setFocus();
        return;
    }
    // The lines as typed: blank ones are skipped and leading blanks kept by the writer.
    datos.psMensaje = MemoMensaje->toPlainText();
    datos.pbAutoDelete = CheckBoxAutoDelete->isChecked();
    datos.pbPlaySound = CheckBoxPlaySound->isChecked();
    datos.piLenguaje = pAjustes.piLenguaje;
    datos.psPathSonido = pAjustes.psAppDataSoundsAllUsers + pAjustes.psDefaultSound;

    QString archivo;
    try {
        archivo = Grabar_Quick_Reminder(carpeta, Tarea_Quick_Reminder(datos));
    } catch (const EQuickReminder& e) {
        Error(QStringLiteral("Error ") + QString::number(e.Numero()) + QLatin1Char('\r') + e.Texto());
        if (e.Numero() == 701 && !QFileInfo::exists(e.Archivo()))
            File_Not_Found(this, e.Archivo(), pAjustes.piLenguaje);
        return;
    }
    if (!QFileInfo::exists(archivo)) {
        File_Not_Found(this, archivo, pAjustes.piLenguaje);
        return;
    }
    Q_EMIT Tarea_Grabada(archivo);
    accept();
}

} // namespace Organizer
