/*
 * A dialog for the program's options, built in code, that writes changes through TAlmacenAjustes.
 * The constructor creates the controls. Inicializar fills them from the stored settings and must
 * run before the dialog is shown, since the combo boxes start empty. Aplicar_Lenguaje_Opciones
 * rewords every control in place when the language combo changes, keeps the current choices and
 * resizes the dialog. On OK, BitBtnAceptarClick checks the seconds field, builds an ordered list
 * of setting changes, each paired with an error code, and hands it to the store in one call. The
 * count of writes the store reports picks the code of the first write that failed, and the dialog
 * stays open then.
 */
#include "organizer/gui/options/uOpciones.h"

#include "common/TextoFecha.h"
#include "organizer/gui/base/uControles.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/base/uTextos.h"
#include "platform/Registro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <utility>

namespace Organizer {

namespace {

// The snooze choices in minutes. The position of a value here is its index in ComboBoxSnooze.
const int MinutosSnooze[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 30, 40, 50, 60};
// The position of 10 in MinutosSnooze, chosen when the stored default snooze is not one of the
// listed values.
const int IndiceSnoozeDiez = 9;

} // namespace

// piLenguajeActual keeps the language in force when the dialog opened. Error boxes are shown in
// it, even when their text uses the language just picked.
TfrmOpciones::TfrmOpciones(TAlmacenAjustes& rAlmacen, const TEntornoOpciones& rEntorno, QWidget* rParent)
    : QDialog(rParent), pAlmacen(rAlmacen), pEntorno(rEntorno), piLenguajeActual(rAlmacen.Ajustes().piLenguaje) {
    setObjectName(QStringLiteral("frmOpciones"));
    Crear_Controles();
}

TfrmOpciones::~TfrmOpciones() = default;

void TfrmOpciones::Crear_Controles() {
    GroupBox1 = Nuevo_Control<QGroupBox>(this, "GroupBox1");
    LabelLenguaje = Nuevo_Control<QLabel>(GroupBox1, "LabelLenguaje");
    ComboBoxLenguaje = Nuevo_Control<QComboBox>(GroupBox1, "ComboBoxLenguaje");
    CheckBoxStartWithWindows = Nuevo_Control<QCheckBox>(GroupBox1, "CheckBoxStartWithWindows");
    CheckBoxWakeUpComputer = Nuevo_Control<QCheckBox>(GroupBox1, "CheckBoxWakeUpComputer");
    LabelDespertarNoDisponible = Nuevo_Control<QLabel>(GroupBox1, "LabelDespertarNoDisponible");
    LabelDespertarNoDisponible->setWordWrap(true);
    // The note appears only when the environment reports that the program cannot wake the
    // computer; the checkbox itself stays usable.
    LabelDespertarNoDisponible->setVisible(!pEntorno.pbPuedeDespertar);
    CheckBoxMostrarPerdidos = Nuevo_Control<QCheckBox>(GroupBox1, "CheckBoxMostrarPerdidos");
    BitBtnWakeTimers = Nuevo_Control<QPushButton>(GroupBox1, "BitBtnWakeTimers");
    LabelVersionWindows = Nuevo_Control<QLabel>(GroupBox1, "LabelVersionWindows");

    auto* rejilla1 = new QGridLayout(GroupBox1);
    auto* filaLenguaje = new QHBoxLayout;
    filaLenguaje->addWidget(LabelLenguaje);
    filaLenguaje->addWidget(ComboBoxLenguaje);
    filaLenguaje->addStretch();
    rejilla1->addLayout(filaLenguaje, 0, 0, 1, 2);
    rejilla1->addWidget(CheckBoxStartWithWindows, 1, 0, 1, 2);
    rejilla1->addWidget(CheckBoxWakeUpComputer, 2, 0, 1, 2);
    rejilla1->addWidget(LabelDespertarNoDisponible, 3, 0, 1, 2);
    rejilla1->addWidget(CheckBoxMostrarPerdidos, 4, 0, 1, 2);
    rejilla1->addWidget(BitBtnWakeTimers, 5, 0);
    rejilla1->addWidget(LabelVersionWindows, 5, 1);
    rejilla1->setColumnStretch(1, 1);

    GroupBox2 = Nuevo_Control<QGroupBox>(this, "GroupBox2");
    LabelDesktopAlert = Nuevo_Control<QLabel>(GroupBox2, "LabelDesktopAlert");
    LabelDesktopAlert->setWordWrap(true);
    RadioButtonSegundos = Nuevo_Control<QRadioButton>(GroupBox2, "RadioButtonSegundos");
    RadioButtonSegundos->setChecked(true);
    EditSegundos = Nuevo_Control<QLineEdit>(GroupBox2, "EditSegundos");
    EditSegundos->setMaxLength(5);
    // Room for seven "0" widths plus 12 pixels for the frame, more than the five digits the field
    // accepts.
    EditSegundos->setFixedWidth(EditSegundos->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 7 + 12);
    // Typed keys are filtered one by one; the validator also turns away a pasted text.
    EditSegundos->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    // Key presses reach eventFilter, which asks EditSegundosKeyPress whether to let them through.
    EditSegundos->installEventFilter(this);
    RadioButtonPermanente = Nuevo_Control<QRadioButton>(GroupBox2, "RadioButtonPermanente");
    LabelEstiloNotificacion = Nuevo_Control<QLabel>(GroupBox2, "LabelEstiloNotificacion");
    ComboBoxEstiloNotificacion = Nuevo_Control<QComboBox>(GroupBox2, "ComboBoxEstiloNotificacion");
    LabelEstiloNotificacion->setBuddy(ComboBoxEstiloNotificacion);
    // Its entries change with the language: the width follows them.
    ComboBoxEstiloNotificacion->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* rejilla2 = new QGridLayout(GroupBox2);
    rejilla2->addWidget(LabelDesktopAlert, 0, 0, 1, 3);
    rejilla2->addWidget(RadioButtonSegundos, 1, 0);
    rejilla2->addWidget(RadioButtonPermanente, 1, 1);
    rejilla2->addWidget(EditSegundos, 2, 0);
    // Tab reads the group as it is laid out: both choices, then the seconds under them.
    setTabOrder(RadioButtonSegundos, RadioButtonPermanente);
    setTabOrder(RadioButtonPermanente, EditSegundos);
    auto* filaEstilo = new QHBoxLayout;
    filaEstilo->addWidget(LabelEstiloNotificacion);
    filaEstilo->addWidget(ComboBoxEstiloNotificacion);
    filaEstilo->addStretch();
    rejilla2->addLayout(filaEstilo, 3, 0, 1, 3);
    rejilla2->setColumnStretch(2, 1);

    GroupBox3 = Nuevo_Control<QGroupBox>(this, "GroupBox3");
    LabelSnooze = Nuevo_Control<QLabel>(GroupBox3, "LabelSnooze");
    ComboBoxSnooze = Nuevo_Control<QComboBox>(GroupBox3, "ComboBoxSnooze");
    ComboBoxSnooze->setMaxVisibleItems(20);
    LabelFont = Nuevo_Control<QLabel>(GroupBox3, "LabelFont");
    ComboBoxFont = Nuevo_Control<QComboBox>(GroupBox3, "ComboBoxFont");
    ComboBoxFont->setMaxVisibleItems(20);
    LabelEjemplo = Nuevo_Control<QLabel>(GroupBox3, "LabelEjemplo");
    // A fixed size keeps the layout steady whichever font family the sample shows.
    LabelEjemplo->setFixedSize(193, 34);
    LabelEjemplo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* rejilla3 = new QGridLayout(GroupBox3);
    rejilla3->addWidget(LabelSnooze, 0, 0);
    rejilla3->addWidget(ComboBoxSnooze, 1, 0);
    rejilla3->addWidget(LabelFont, 2, 0);
    rejilla3->addWidget(ComboBoxFont, 3, 0);
    rejilla3->addWidget(LabelEjemplo, 3, 1);
    rejilla3->setColumnStretch(2, 1);

    BitBtnAceptar = Nuevo_Control<QPushButton>(this, "BitBtnAceptar");
    BitBtnAceptar->setDefault(true);
    BitBtnCancelar = Nuevo_Control<QPushButton>(this, "BitBtnCancelar");
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BitBtnAceptar);
    botones->addWidget(BitBtnCancelar);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(GroupBox1);
    principal->addWidget(GroupBox2);
    principal->addWidget(GroupBox3);
    principal->addStretch();
    principal->addLayout(botones);

    // activated fires only on a user's choice, so filling the combo in Inicializar does not reword
    // the dialog.
    connect(ComboBoxLenguaje, &QComboBox::activated, this, &TfrmOpciones::ComboBoxLenguajeChange);
    connect(RadioButtonSegundos, &QRadioButton::clicked, this, &TfrmOpciones::RadioButtonSegundosClick);
    // Both radio buttons share one handler, which reads only RadioButtonSegundos.
    connect(RadioButtonPermanente, &QRadioButton::clicked, this, &TfrmOpciones::RadioButtonSegundosClick);
    // currentIndexChanged also fires on programmatic changes, including clear() with index -1,
    // which ComboBoxFontChange ignores.
    connect(ComboBoxFont, &QComboBox::currentIndexChanged, this, &TfrmOpciones::ComboBoxFontChange);
    // Only a family the user picks is written; the one shown at first is what is already in force.
    connect(ComboBoxFont, &QComboBox::activated, this, [this] { pbFuenteElegida = true; });
    connect(BitBtnWakeTimers, &QPushButton::clicked, this, &TfrmOpciones::BitBtnWakeTimersClick);
    connect(BitBtnAceptar, &QPushButton::clicked, this, &TfrmOpciones::BitBtnAceptarClick);
    // Cancel, like Esc, closes without saving.
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmOpciones::Inicializar() {
    const TAjustes& ajustes = pAlmacen.Ajustes();
    // The texts come first. With ComboBoxSnooze still empty, its index is -1, so
    // Aplicar_Lenguaje_Opciones selects the stored default snooze there.
    Aplicar_Lenguaje_Opciones(ajustes.piLenguaje);

    ComboBoxLenguaje->clear();
    ComboBoxLenguaje->addItems({QStringLiteral("English"), QStringLiteral("Español")});
    // Any stored language other than 1 shows English.
    ComboBoxLenguaje->setCurrentIndex(ajustes.piLenguaje == 1 ? 1 : 0);

    CheckBoxStartWithWindows->setChecked(ajustes.pbStartWithWindows);
    CheckBoxWakeUpComputer->setChecked(ajustes.pbWakeUpComputer);
    CheckBoxMostrarPerdidos->setChecked(ajustes.pbMostrarPerdidos);

    EditSegundos->setText(QString::number(ajustes.piDesktopAlertDuracion));
    if (ajustes.pbDesktopAlertPermanent)
        RadioButtonPermanente->setChecked(true);
    else
        RadioButtonSegundos->setChecked(true);
    // setChecked does not emit clicked, so the enabled state of the seconds field is set here by
    // hand.
    RadioButtonSegundosClick();
    ComboBoxEstiloNotificacion->setCurrentIndex(ajustes.pEstiloNotificacion == TEstiloNotificacion::Escritorio ? 1 : 0);

    ComboBoxFont->clear();
    // Reset on each initialization, so the family preselected below does not count as a choice and
    // is not written on OK.
    pbFuenteElegida = false;
    if (!pEntorno.paFuentes.isEmpty()) {
        ComboBoxFont->addItems(pEntorno.paFuentes);
        // The family in force: the stored one, or the desktop's own while none was chosen. A name
        // the list lacks (a desktop alias such as "Sans Serif") heads the list, so it shows as is.
        const QString enUso = ajustes.psFontMensaje.isEmpty() ? pEntorno.psFuenteEscritorio : ajustes.psFontMensaje;
        // Traced: with no stored font and a desktop font of "Sans Serif" that the list lacks, the
        // name is inserted at 0 and selected.
        int indice = ComboBoxFont->findText(enUso, Qt::MatchExactly);
        if (indice < 0 && !enUso.isEmpty()) {
            ComboBoxFont->insertItem(0, enUso);
            indice = 0;
        }
        // An empty enUso that matches nothing falls back to the first family.
        ComboBoxFont->setCurrentIndex(indice >= 0 ? indice : 0);
        // Called directly because setCurrentIndex emits nothing when the index is already the one
        // addItems selected, and the sample would keep its old font.
        ComboBoxFontChange(ComboBoxFont->currentIndex());
    }
    return true;
}

void TfrmOpciones::Aplicar_Lenguaje_Opciones(int riLenguaje) {
    // Values other than 0 and 1 leave every text as it is.
    if (riLenguaje != 0 && riLenguaje != 1)
        return;
    const int l = riLenguaje;
    setWindowTitle(Texto(l, "Options", "Opciones"));
    LabelLenguaje->setText(Texto(l, "Change Language", "Cambiar Idioma"));
    CheckBoxStartWithWindows->setText(Texto(l, "Automatically run Nerla Organizer when the computer starts",
                                            "Ejecutar Organizador Nerla automáticamente cuando inicia su computadora"));
    CheckBoxWakeUpComputer->setText(Texto(l, "Wake up computer from sleep mode or hibernation",
                                          "Despertar computadora del modo de suspensión o de hibernación"));
    CheckBoxMostrarPerdidos->setText(
        Texto(l, "Show reminders missed while the computer was off",
              "Mostrar los recordatorios perdidos mientras la computadora estaba apagada"));
    LabelDespertarNoDisponible->setText(
        Texto(l, "(Not available: this system does not allow the program to wake the computer)",
              "(No disponible: este sistema no permite al programa despertar la computadora)"));
    BitBtnWakeTimers->setText(Texto(l, "Enable/Disable Wake Timers", "Habilitar/Deshabilitar Temporizadores"));
    LabelVersionWindows->setText(Texto(l, "(Only for Windows 7)", "(Solo para Windows 7)"));
    LabelDesktopAlert->setText(Texto(l, "How long the message on the system tray stays on the screen",
                                     "¿Cuánto tiempo permanece el mensaje en la bandeja del sistema?"));
    RadioButtonSegundos->setText(Texto(l, "Seconds", "Segundos"));
    RadioButtonPermanente->setText(Texto(l, "Permanent", "Permanente"));
    LabelEstiloNotificacion->setText(Texto(l, "Notification style:", "Estilo de notificación:"));
    // clear() resets the index to -1, so the chosen style is saved first and restored after the
    // new entries.
    const int estilo = ComboBoxEstiloNotificacion->currentIndex();
    ComboBoxEstiloNotificacion->clear();
    ComboBoxEstiloNotificacion->addItems({Texto(l, "Built-in", "Integrada"), Texto(l, "Desktop", "Del escritorio")});
    ComboBoxEstiloNotificacion->setCurrentIndex(estilo);
    LabelSnooze->setText(Texto(l, "Default snooze time", "Tiempo a posponer (Snooze)"));
    LabelFont->setText(Texto(l, "Font for reminder messages", "Tipo de letra para los mensajes de alerta"));
    LabelEjemplo->setText(Texto(l, "Sample Text", "Texto de Ejemplo"));
    BitBtnAceptar->setText(Texto(l, "OK", "Aceptar"));
    BitBtnCancelar->setText(Texto(l, "Cancel", "Cancelar"));

    // The wake timers of the power plans exist only on Windows 7: elsewhere neither the button
    // nor its note is shown.
    const bool windows7 = pEntorno.piMajorVer == 6 && pEntorno.piMinorVer == 1;
    BitBtnWakeTimers->setEnabled(windows7);
    BitBtnWakeTimers->setVisible(windows7);
    // The Windows 7 note is hidden in every case.
    LabelVersionWindows->setVisible(false);

    // On the first call the combo is empty (index -1), and the stored default is looked up. Later
    // calls keep the user's pick. Traced: a stored 15 selects index 10, while a stored 12 is not
    // listed and selects index 9, "10 Minutes".
    const int seleccion = ComboBoxSnooze->currentIndex();
    ComboBoxSnooze->clear();
    for (int minutos : MinutosSnooze) {
        // For example, "1 Minute" but "2 Minutes".
        const QString unidad = minutos == 1 ? Texto(l, "Minute", "Minuto") : Texto(l, "Minutes", "Minutos");
        ComboBoxSnooze->addItem(QString::number(minutos) + QLatin1Char(' ') + unidad);
    }
    if (seleccion >= 0) {
        ComboBoxSnooze->setCurrentIndex(seleccion);
    } else {
        int indice = IndiceSnoozeDiez;
        for (int i = 0; i < int(std::size(MinutosSnooze)); ++i) {
            if (MinutosSnooze[i] == pAlmacen.Ajustes().piDefaultSnoozeTime)
                indice = i;
        }
        ComboBoxSnooze->setCurrentIndex(indice);
    }

    // Fixed border: as large as the texts of the language need, never smaller than its design.
    // The group boxes measure their new texts now, not at the next layout pass, so a language
    // chosen in the open dialog gets its own size.
    for (QGroupBox* grupo : {GroupBox1, GroupBox2, GroupBox3}) {
        grupo->layout()->activate();
        grupo->updateGeometry();
    }
    // The bounds from the previous setFixedSize are lifted first, so the dialog can shrink as well
    // as grow for the new texts.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // For example, a size hint of 450×500 becomes 482×500.
    setFixedSize(sizeHint().expandedTo(QSize(482, 428)));
}

void TfrmOpciones::ComboBoxLenguajeChange(int riIndice) {
    Aplicar_Lenguaje_Opciones(riIndice == 1 ? 1 : 0);
}

bool TfrmOpciones::eventFilter(QObject* rObjeto, QEvent* rEvento) {
    if (rObjeto == EditSegundos && rEvento->type() == QEvent::KeyPress)
        return !EditSegundosKeyPress(static_cast<QKeyEvent*>(rEvento)->text());
    return QDialog::eventFilter(rObjeto, rEvento);
}

// Whether a typed character may reach the field: digits and Backspace only. Keys that type
// nothing (arrows, Delete) and the dialog's own keys (Tab, Enter, Esc) are not characters here.
bool TfrmOpciones::EditSegundosKeyPress(const QString& rsTexto) {
    // Keys with no text, such as the arrows, Delete and Home, pass through.
    if (rsTexto.isEmpty())
        return true;
    const QChar c = rsTexto.front();
    if (c == QLatin1Char('\b') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
        c == QChar(0x1B))
        return true;
    // Only a single digit passes; text of more than one character, or any other character, is
    // stopped.
    return rsTexto.size() == 1 && c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

void TfrmOpciones::RadioButtonSegundosClick() {
    EditSegundos->setEnabled(RadioButtonSegundos->isChecked());
}

void TfrmOpciones::ComboBoxFontChange(int riIndice) {
    if (riIndice < 0)
        return;
    QFont fuente = LabelEjemplo->font();
    // Only the family changes; the label keeps its size and style.
    fuente.setFamilies({ComboBoxFont->itemText(riIndice)});
    LabelEjemplo->setFont(fuente);
}

int TfrmOpciones::Lenguaje_Elegido() const {
    // Any index other than 1, including -1, means English.
    return ComboBoxLenguaje->currentIndex() == 1 ? 1 : 0;
}

void TfrmOpciones::BitBtnWakeTimersClick() {
    // Sends the language chosen in the dialog, even when it has not been saved yet.
    Q_EMIT WakeTimersPedido(Lenguaje_Elegido());
}

void TfrmOpciones::BitBtnAceptarClick() {
    const int lenguaje = Lenguaje_Elegido();
    const bool startWithWindows = CheckBoxStartWithWindows->isChecked();
    const bool wakeUp = CheckBoxWakeUpComputer->isChecked();
    const bool mostrarPerdidos = CheckBoxMostrarPerdidos->isChecked();
    const TEstiloNotificacion estilo = ComboBoxEstiloNotificacion->currentIndex() == 1 ? TEstiloNotificacion::Escritorio
                                                                                       : TEstiloNotificacion::Integrada;

    const bool porSegundos = RadioButtonSegundos->isChecked();
    int segundos = 0;
    if (porSegundos) {
        bool ok = false;
        segundos = EditSegundos->text().trimmed().toInt(&ok);
        // Traced: an empty field or "0" fails here. The message is worded in the language chosen,
        // and the box uses the language in force.
        if (!ok || segundos <= 0) {
            MessageBoxBeep(
                this, Texto(lenguaje, "Please enter a number greater than 0", "Por favor escribe un número mayor a 0"),
                QStringLiteral("Error"), 0, piLenguajeActual);
            EditSegundos->setFocus();
            return;
        }
    }

    QString entrada = ComboBoxSnooze->currentText();
    bool ok = false;
    // "15 Minutes" yields 15. When the text is not a number, the value ClaveSnoozeTime.Entero()
    // returns is used instead.
    int snooze = Extraer_Cadena_Hasta_Signo(entrada, QStringLiteral(" ")).toInt(&ok);
    if (!ok)
        snooze = ClaveSnoozeTime.Entero();

    // No family chosen (or none installed): the desktop's font stays in force and nothing is written.
    const QString fuente = pbFuenteElegida ? ComboBoxFont->currentText() : QString();

    auto uno_cero = [](bool rbValor) { return rbValor ? QStringLiteral("1") : QStringLiteral("0"); };

    // The order of the writes, and the error number each one reports when it does not read back.
    QList<TCambioAjuste> cambios;
    QStringList codigos;
    auto agregar = [&](TCambioAjuste rCambio, const char* rsCodigo) {
        cambios << std::move(rCambio);
        codigos << QLatin1String(rsCodigo);
    };
    // Starting with the system uses two codes, 100 to turn it on and 101 to turn it off; each
    // later write has its own code.
    agregar(Cambio_Start_With_Windows(startWithWindows, pEntorno.psArchivoPrograma), startWithWindows ? "100" : "101");
    agregar({LlavePrograma, ClaveWakeUpComputer.Nombre(), uno_cero(wakeUp),
             [wakeUp](TAjustes& fAjustes) { fAjustes.pbWakeUpComputer = wakeUp; }},
            "102");
    agregar({LlavePrograma, ClaveLanguage.Nombre(), QString::number(lenguaje),
             [lenguaje](TAjustes& fAjustes) { fAjustes.piLenguaje = lenguaje; }},
            "103");
    // With Permanent chosen, the duration is not written, and the stored seconds stay as they
    // were.
    if (porSegundos) {
        agregar({LlavePrograma, ClaveWaitTimeAlert.Nombre(), QString::number(segundos),
                 [segundos](TAjustes& fAjustes) { fAjustes.piDesktopAlertDuracion = segundos; }},
                "104");
    }
    agregar({LlavePrograma, ClavePermanentAlert.Nombre(), uno_cero(!porSegundos),
             [porSegundos](TAjustes& fAjustes) { fAjustes.pbDesktopAlertPermanent = !porSegundos; }},
            "105");
    agregar({LlavePrograma, ClaveSnoozeTime.Nombre(), QString::number(snooze),
             [snooze](TAjustes& fAjustes) { fAjustes.piDefaultSnoozeTime = snooze; }},
            "106");
    if (!fuente.isEmpty()) {
        agregar({LlavePrograma, ClaveFont.Nombre(), fuente,
                 [fuente](TAjustes& fAjustes) { fAjustes.psFontMensaje = fuente; }},
                "107");
    }
    agregar({LlavePrograma, ClaveShowMissedReminders.Nombre(), uno_cero(mostrarPerdidos),
             [mostrarPerdidos](TAjustes& fAjustes) { fAjustes.pbMostrarPerdidos = mostrarPerdidos; }},
            "108");
    // A style the user did not change is not written: with none stored, it follows the session.
    if (estilo != pAlmacen.Ajustes().pEstiloNotificacion) {
        agregar({LlavePrograma, ClaveNotificationStyle.Nombre(), Texto_Estilo_Notificacion(estilo),
                 [estilo](TAjustes& fAjustes) { fAjustes.pEstiloNotificacion = estilo; }},
                "109");
    }

    // Grabar returns how many writes of the list were made. Traced: a result of 2 out of 8 points
    // at codigos[2], "103", the language write, and the dialog stays open.
    const qsizetype grabados = pAlmacen.Grabar(cambios);
    if (grabados < cambios.size()) {
        Error_Registry(this, lenguaje, codigos[grabados], piLenguajeActual);
        return;
    }
    accept();
}

} // namespace Organizer
