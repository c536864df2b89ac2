/*
 * Builds and drives the reminder editor's third page: the reminder's name and message, how the
 * reminder shows itself when it fires, and which sound it plays. Llenar_Combo_Sonidos loads the
 * sound list. Each entry shows a language-dependent name and keeps the real file name under
 * RolArchivo. Llenar_Valores_Tres then puts a loaded reminder into the controls and finds its
 * sound through Fila_Del_Sonido, so the list has to be filled first. Archivo_Del_Sonido turns the
 * selected entry back into a full path for playing and saving. All preview buttons share the one
 * pSonidos player, and changing the sound, its on/off box or the default/chosen switch stops any
 * preview first.
 */
#include "organizer/gui/base/uControles.h"
#include "organizer/gui/base/uTextos.h"
#include "organizer/gui/editor/uAgregarTarea.h"

#include "common/NombresSonido.h"
#include "common/audio/SonidosOrganizer.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/sounds/uArchivosSonido.h"
#include "organizer/gui/sounds/uCambiarSonido.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace Organizer {

namespace {

// Carriage return placed between an error code and its text in the error messages below.
const QChar CR(0x000D);
// Longest reminder name: the edit enforces it while typing, and Llenar_Valores_Tres cuts a loaded
// name to it as well.
constexpr int kMaxNombre = 50;
// Longest message, enforced by the memo's textChanged handler, which also catches text set from
// code.
constexpr int kMaxMensaje = 500;
// The real name of the file behind an entry of the sound list: the shown name changes with the
// language ("Sound 2" / "Sonido 2") and writes the extension in lower case, and on this system
// "Bell.wav" would not open "Bell.WAV".
constexpr int RolArchivo = Qt::UserRole;

} // namespace

// Only builds and wires the page's controls; their texts are set separately in Poner_Textos_Tres.
QWidget* TfrmAgregarTarea::Crear_Pagina_Tres() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabSheetTres"));
    auto* capa = new QVBoxLayout(pagina);
    capa->setContentsMargins(16, 10, 16, 10);

    LabelNombreTres = Nuevo_Control<QLabel>(pagina, "LabelNombreTres");
    EditTresTituloTarea = Nuevo_Control<QLineEdit>(pagina, "EditTresTituloTarea");
    EditTresTituloTarea->setMaxLength(kMaxNombre);
    LabelTresMensaje = Nuevo_Control<QLabel>(pagina, "LabelTresMensaje");
    MemoTresMensaje = Nuevo_Control<QPlainTextEdit>(pagina, "MemoTresMensaje");
    MemoTresMensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of typing a tab character into the message.
    MemoTresMensaje->setTabChangesFocus(true);
    capa->addWidget(LabelNombreTres);
    capa->addWidget(EditTresTituloTarea);
    capa->addWidget(LabelTresMensaje);
    // Stretch factor 1 gives the memo the page's spare height.
    capa->addWidget(MemoTresMensaje, 1);
    // The memo holds at most 500 characters, however the text comes in (typed or pasted).
    connect(MemoTresMensaje, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = MemoTresMensaje->toPlainText();
        if (texto.size() <= kMaxMensaje)
            return;
        // Blocks the memo's signals while the text is replaced, so setPlainText does not call this
        // handler again; for example, pasting 520 characters into an empty memo keeps the first
        // 500.
        const QSignalBlocker bloqueo(MemoTresMensaje);
        MemoTresMensaje->setPlainText(texto.left(kMaxMensaje));
        // Replacing the text resets the cursor, so it is put back after the kept text and typing
        // goes on from there.
        MemoTresMensaje->moveCursor(QTextCursor::End);
    });

    LabelTresCuandoInicie = Nuevo_Control<QLabel>(pagina, "LabelTresCuandoInicie");
    GroupBoxTresCuandoInicie = Nuevo_Control<QGroupBox>(pagina, "GroupBoxTresCuandoInicie");
    // The three mode radios share one parent, so as radio buttons they exclude each other without
    // a QButtonGroup.
    auto* modos = new QHBoxLayout(GroupBoxTresCuandoInicie);
    RadioButtonTresMostrarMensaje =
        Nuevo_Control<QRadioButton>(GroupBoxTresCuandoInicie, "RadioButtonTresMostrarMensaje");
    RadioButtonTresAbrirVentana = Nuevo_Control<QRadioButton>(GroupBoxTresCuandoInicie, "RadioButtonTresAbrirVentana");
    RadioButtonTresAmbas = Nuevo_Control<QRadioButton>(GroupBoxTresCuandoInicie, "RadioButtonTresAmbas");
    for (QRadioButton* r : {RadioButtonTresMostrarMensaje, RadioButtonTresAbrirVentana, RadioButtonTresAmbas})
        modos->addWidget(r);
    modos->addStretch(1);
    capa->addWidget(LabelTresCuandoInicie);
    capa->addWidget(GroupBoxTresCuandoInicie);

    CheckBoxTresTocarSonido = Nuevo_Control<QCheckBox>(pagina, "CheckBoxTresTocarSonido");
    capa->addWidget(CheckBoxTresTocarSonido);
    GroupBoxTresTocarSonido = Nuevo_Control<QGroupBox>(pagina, "GroupBoxTresTocarSonido");
    auto* sonido = new QGridLayout(GroupBoxTresTocarSonido);
    auto* grupo = new QButtonGroup(GroupBoxTresTocarSonido);
    RadioButtonTresUsarSonidoDefault =
        Nuevo_Control<QRadioButton>(GroupBoxTresTocarSonido, "RadioButtonTresUsarSonidoDefault");
    RadioButtonTresSeleccionarSonido =
        Nuevo_Control<QRadioButton>(GroupBoxTresTocarSonido, "RadioButtonTresSeleccionarSonido");
    grupo->addButton(RadioButtonTresUsarSonidoDefault);
    grupo->addButton(RadioButtonTresSeleccionarSonido);
    ComboBoxTresSeleccionaUnSonido =
        Nuevo_Control<QComboBox>(GroupBoxTresTocarSonido, "ComboBoxTresSeleccionaUnSonido");
    ComboBoxTresSeleccionaUnSonido->setMaxVisibleItems(20);
    ComboBoxTresSeleccionaUnSonido->setMinimumContentsLength(20);
    CheckBoxTresRepetirSonido = Nuevo_Control<QCheckBox>(GroupBoxTresTocarSonido, "CheckBoxTresRepetirSonido");
    BitBtnTresPlaySound = Nuevo_Control<QPushButton>(GroupBoxTresTocarSonido, "BitBtnTresPlaySound");
    BitBtnTresStopSound = Nuevo_Control<QPushButton>(GroupBoxTresTocarSonido, "BitBtnTresStopSound");
    BitBtnTresManejadorDeSonidos = Nuevo_Control<QPushButton>(GroupBoxTresTocarSonido, "BitBtnTresManejadorDeSonidos");
    sonido->addWidget(RadioButtonTresUsarSonidoDefault, 0, 0, 1, 2);
    sonido->addWidget(RadioButtonTresSeleccionarSonido, 1, 0);
    sonido->addWidget(ComboBoxTresSeleccionaUnSonido, 1, 1);
    sonido->addWidget(CheckBoxTresRepetirSonido, 2, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {BitBtnTresPlaySound, BitBtnTresStopSound, BitBtnTresManejadorDeSonidos}) {
        // With autoDefault off, a focused button does not become the one Enter presses.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    botones->addStretch(1);
    sonido->addLayout(botones, 3, 0, 1, 3);
    // Column 2 takes the spare width, so the combo in column 1 keeps its natural size.
    sonido->setColumnStretch(2, 1);
    capa->addWidget(GroupBoxTresTocarSonido);

    BitBtnTresTestTask = Nuevo_Control<QPushButton>(pagina, "BitBtnTresTestTask");
    BitBtnTresTestTask->setAutoDefault(false);
    capa->addWidget(BitBtnTresTestTask, 0, Qt::AlignLeft);
    // The test button comes back no sooner than 2 s after a test window starts.
    Timer = Nuevo_Control<QTimer>(this, "Timer");
    Timer->setInterval(2000);
    connect(Timer, &QTimer::timeout, this, &TfrmAgregarTarea::TimerTimer);
    connect(BitBtnTresTestTask, &QPushButton::clicked, this, &TfrmAgregarTarea::BitBtnTresTestTaskClick);

    connect(CheckBoxTresTocarSonido, &QCheckBox::toggled, this, &TfrmAgregarTarea::CheckBoxTresTocarSonidoClick);
    // Only the default-sound radio is connected. The two sound radios are exclusive, so switching
    // either way toggles this one too and re-applies the combo's enabled state.
    connect(RadioButtonTresUsarSonidoDefault, &QRadioButton::toggled, this,
            &TfrmAgregarTarea::CheckBoxTresTocarSonidoClick);
    // Picking another sound stops the preview of the previous one.
    connect(ComboBoxTresSeleccionaUnSonido, &QComboBox::currentIndexChanged, this,
            [this] { pSonidos.Stop_Audio_Interno(); });
    connect(BitBtnTresStopSound, &QPushButton::clicked, this, [this] { pSonidos.Stop_Audio_Interno(); });
    connect(CheckBoxTresRepetirSonido, &QCheckBox::toggled, this, &TfrmAgregarTarea::CheckBoxTresRepetirSonidoClick);
    // true marks a press by the user; only then does a missing default or missing file bring up a
    // message.
    connect(BitBtnTresPlaySound, &QPushButton::clicked, this, [this] { BitBtnTresPlaySoundClick(true); });
    connect(BitBtnTresManejadorDeSonidos, &QPushButton::clicked, this,
            &TfrmAgregarTarea::BitBtnTresManejadorDeSonidosClick);
    return pagina;
}

void TfrmAgregarTarea::Poner_Textos_Tres() {
    LabelNombreTres->setText(Texto(Lenguaje(), "Name", "Nombre"));
    LabelTresMensaje->setText(Texto(Lenguaje(), "Message to display (optional)", "Mensaje a mostrar (opcional)"));
    LabelTresCuandoInicie->setText(
        Texto(Lenguaje(), "When the reminder is triggered:", "Cuando el recordatorio sea iniciado:"));
    RadioButtonTresMostrarMensaje->setText(
        Texto(Lenguaje(), "Display a message on the system tray", "Mostrar mensaje en la bandeja del sistema"));
    RadioButtonTresAbrirVentana->setText(Texto(Lenguaje(), "Open window", "Abrir ventana"));
    RadioButtonTresAmbas->setText(Texto(Lenguaje(), "Both", "Ambas"));
    CheckBoxTresTocarSonido->setText(Texto(Lenguaje(), "Play sound when the reminder is triggered",
                                           "Tocar sonido cuando el recordatorio sea iniciado"));
    RadioButtonTresUsarSonidoDefault->setText(Texto(Lenguaje(), "Use default sound", "Usar sonido predeterminado"));
    RadioButtonTresSeleccionarSonido->setText(Texto(Lenguaje(), "Choose a sound", "Selecciona un sonido"));
    BitBtnTresPlaySound->setText(Texto(Lenguaje(), "Play", "Escuchar"));
    BitBtnTresStopSound->setText(Texto(Lenguaje(), "Stop", "Detener"));
    BitBtnTresManejadorDeSonidos->setText(Texto(Lenguaje(), "Sound Manager", "Manejador de Sonidos"));
    // The manager button's minimum width is chosen per language for its caption.
    BitBtnTresManejadorDeSonidos->setMinimumWidth(Lenguaje() == 1 ? 137 : 105);
    CheckBoxTresRepetirSonido->setText(Texto(Lenguaje(), "Repeat Sound", "Repetir Sonido"));
    BitBtnTresTestTask->setText(Texto(Lenguaje(), "Test Reminder", "Probar Recordatorio"));
    // Only the font family comes from the setting, so the memo keeps its size and style; an empty
    // setting leaves the font untouched.
    if (!pAjustes.psFontMensaje.isEmpty()) {
        QFont fuente = MemoTresMensaje->font();
        fuente.setFamily(pAjustes.psFontMensaje);
        MemoTresMensaje->setFont(fuente);
    }
}

// Puts a loaded reminder into the page; the sound lookup searches the entries already in the
// combo, so Llenar_Combo_Sonidos must have run first.
void TfrmAgregarTarea::Llenar_Valores_Tres(const TTipoTarea& rTarea) {
    EditTresTituloTarea->setText(rTarea.tsTaskName.left(kMaxNombre));
    // Going through setPlainText fires the memo's limit handler, so a stored message longer than
    // 500 characters is cut as it is shown.
    MemoTresMensaje->setPlainText(rTarea.tsMensaje);
    (rTarea.tiChimora == ModoAviso     ? RadioButtonTresMostrarMensaje
     : rTarea.tiChimora == ModoVentana ? RadioButtonTresAbrirVentana
                                       : RadioButtonTresAmbas)
        ->setChecked(true);
    // In the choice above, any tiChimora other than ModoAviso or ModoVentana selects Both; here,
    // only the value 1 turns the sound on.
    CheckBoxTresTocarSonido->setChecked(rTarea.tiTocarSonido == 1);
    (rTarea.tiUsarSonidoDefault == 1 ? RadioButtonTresUsarSonidoDefault : RadioButtonTresSeleccionarSonido)
        ->setChecked(true);
    // A tiUsarSonidoDefault other than 1 selects the chosen-sound radio. A reminder with no chosen
    // name keeps the combo's current row, and a name that matches nothing gives -1, which leaves
    // the combo with no selection.
    if (!rTarea.tsSonidoElegido.isEmpty())
        ComboBoxTresSeleccionaUnSonido->setCurrentIndex(Fila_Del_Sonido(rTarea));
    CheckBoxTresRepetirSonido->setChecked(rTarea.tiRepetirSonido == 1);
}

// Tries three lookups and stops at the first hit: the stored path's file name, then the stored
// shown name, then that name converted to a file name in each language. Returns -1 when none
// matches.
int TfrmAgregarTarea::Fila_Del_Sonido(const TTipoTarea& rTarea) const {
    // The file the reminder plays, when the list has it; a reminder saved in the other language
    // is found by the file as well.
    const QString archivo = QFileInfo(rTarea.tsPathDelSonido).fileName();
    // An empty path gives an empty file name, which is not looked up; findData compares the stored
    // file names exactly, case included.
    if (!archivo.isEmpty())
        if (const int fila = ComboBoxTresSeleccionaUnSonido->findData(archivo, RolArchivo); fila >= 0)
            return fila;
    // MatchFixedString without MatchCaseSensitive compares whole texts, ignoring case.
    if (const int fila = ComboBoxTresSeleccionaUnSonido->findText(rTarea.tsSonidoElegido, Qt::MatchFixedString);
        fila >= 0)
        return fila;
    // Tries the legend of language 0 and then of language 1, so a shown name written in either
    // language still leads to its file; unlike findText above, this step uses the trimmed name.
    for (int lenguaje : {0, 1}) {
        const QString nombre = NombresSonido::Convertir_Sound_X_a_sX_mp3(rTarea.tsSonidoElegido.trimmed(),
                                                                         NombresSonido::Leyenda_Sonido(lenguaje));
        for (int fila = 0; fila < ComboBoxTresSeleccionaUnSonido->count(); ++fila)
            if (ComboBoxTresSeleccionaUnSonido->itemData(fila, RolArchivo)
                    .toString()
                    .compare(nombre, Qt::CaseInsensitive) == 0)
                return fila;
    }
    return -1;
}

// Full path of the selected entry: the sounds folder followed by the entry's stored file name, or
// an empty string when nothing is selected.
QString TfrmAgregarTarea::Archivo_Del_Sonido() const {
    const int fila = ComboBoxTresSeleccionaUnSonido->currentIndex();
    if (fila < 0)
        return QString();
    return pAjustes.pCarpetas.psAppDataSoundsAllUsers +
           ComboBoxTresSeleccionaUnSonido->itemData(fila, RolArchivo).toString();
}

bool TfrmAgregarTarea::Llenar_Combo_Sonidos() {
    // Blocked so that clearing and refilling do not fire currentIndexChanged, which would stop the
    // preview on every change; for the same reason the setCurrentIndex(0) below is silent.
    const QSignalBlocker bloqueo(ComboBoxTresSeleccionaUnSonido);
    ComboBoxTresSeleccionaUnSonido->clear();
    const QString carpeta = pAjustes.pCarpetas.psAppDataSoundsAllUsers;
    const QString leyenda = NombresSonido::Leyenda_Sonido(Lenguaje());
    QStringList archivos;
    QString error;
    // No sounds folder yet: an empty list, as before any sound was added.
    const bool exito = Listar_Sonidos(carpeta, archivos, error) || !QFileInfo::exists(carpeta);
    // Shown only when listing failed on a folder that exists; even then, whatever files came back
    // are added and the method returns false.
    if (!exito)
        MessageBoxBeep(this, QStringLiteral("Error 400") + CR + error, QStringLiteral("Error"), 0, Lenguaje());
    for (const QString& archivo : archivos)
        ComboBoxTresSeleccionaUnSonido->addItem(NombresSonido::Nombre_Para_Mostrar(archivo, leyenda), archivo);
    // With at least one file, the first is selected; an empty list leaves the index at -1.
    if (ComboBoxTresSeleccionaUnSonido->count() > 0)
        ComboBoxTresSeleccionaUnSonido->setCurrentIndex(0);
    return exito;
}

// Stops any preview, then brings the sound controls' enabled state in line with the sound box and
// the default/chosen switch.
void TfrmAgregarTarea::CheckBoxTresTocarSonidoClick() {
    pSonidos.Stop_Audio_Interno();
    const bool tocar = CheckBoxTresTocarSonido->isChecked();
    GroupBoxTresTocarSonido->setEnabled(tocar);
    for (QWidget* w :
         std::initializer_list<QWidget*>{RadioButtonTresUsarSonidoDefault, RadioButtonTresSeleccionarSonido,
                                         CheckBoxTresRepetirSonido, BitBtnTresPlaySound, BitBtnTresStopSound})
        w->setEnabled(tocar);
    BitBtnTresManejadorDeSonidos->setEnabled(tocar);
    // The combo can only be used when sound is on and the sound is chosen by hand.
    ComboBoxTresSeleccionaUnSonido->setEnabled(tocar && RadioButtonTresSeleccionarSonido->isChecked());
    // An empty sound list turns Play and Stop off again, whichever radio is set.
    if (tocar && ComboBoxTresSeleccionaUnSonido->currentIndex() < 0) {
        BitBtnTresPlaySound->setEnabled(false);
        BitBtnTresStopSound->setEnabled(false);
    }
}

void TfrmAgregarTarea::CheckBoxTresRepetirSonidoClick() {
    // Only unticking reaches the player; a ticked box takes effect on the next play, where
    // BitBtnTresPlaySoundClick reads it.
    if (!CheckBoxTresRepetirSonido->isChecked())
        pSonidos.Sin_Notificar_Interno();
}

void TfrmAgregarTarea::BitBtnTresPlaySoundClick(bool rbPulsado) {
    // Does nothing while sound is off, even when the button was pressed.
    if (!CheckBoxTresTocarSonido->isChecked())
        return;
    const bool repetir = CheckBoxTresRepetirSonido->isChecked();
    if (RadioButtonTresUsarSonidoDefault->isChecked()) {
        const QString archivo = pAjustes.pCarpetas.psAppDataSoundsAllUsers + pAjustes.psDefaultSound;
        // An empty setting and a path that is not an existing file both count as having no default
        // sound; with rbPulsado false, nothing plays and nothing is shown.
        if (!pAjustes.psDefaultSound.isEmpty() && QFileInfo(archivo).isFile()) {
            pSonidos.Play_Audio_Interno(this, archivo, repetir, rbPulsado);
        } else if (rbPulsado &&
                   MessageBoxBeep(this,
                                  Texto(Lenguaje(), "There's no default sound assigned. Do you want to set it now?",
                                        "No hay un sonido predeterminado asignado. ¿Deseas asignarlo ahora?"),
                                  Texto(Lenguaje(), "Confirm", "Confirmación"), 1, Lenguaje()) == 1) {
            // An answer of 1 from MessageBoxBeep opens the sound manager, where the default can be
            // set.
            BitBtnTresManejadorDeSonidosClick();
        }
        return;
    }
    // With nothing selected, Play and Stop are turned off and nothing plays.
    if (ComboBoxTresSeleccionaUnSonido->currentIndex() < 0) {
        BitBtnTresPlaySound->setEnabled(false);
        BitBtnTresStopSound->setEnabled(false);
        return;
    }
    const QString archivo = Archivo_Del_Sonido();
    if (QFileInfo(archivo).isFile())
        pSonidos.Play_Audio_Interno(this, archivo, repetir, rbPulsado);
    else if (rbPulsado)
        File_Not_Found(this, QString(), Lenguaje());
}

// Reselects the entry whose stored file name matches rsArchivo exactly; an empty name, or one no
// longer in the list, leaves the current row alone.
void TfrmAgregarTarea::Seleccionar_Sonido(const QString& rsArchivo) {
    if (rsArchivo.isEmpty())
        return;
    const int fila = ComboBoxTresSeleccionaUnSonido->findData(rsArchivo, RolArchivo);
    if (fila >= 0)
        ComboBoxTresSeleccionaUnSonido->setCurrentIndex(fila);
}

void TfrmAgregarTarea::BitBtnTresManejadorDeSonidosClick() {
    pSonidos.Stop_Audio_Interno();
    // Taken before the manager runs, because the refill below clears the combo and would lose it.
    const QString elegido = ComboBoxTresSeleccionaUnSonido->currentData(RolArchivo).toString();
    if (!Mostrar_Manejador_De_Sonidos(BitBtnTresManejadorDeSonidos->text()))
        return;
    // The manager may have added or removed files, so the list is rebuilt, the enabled states are
    // checked again (the list may now be empty) and the earlier sound is reselected if it is still
    // there.
    Llenar_Combo_Sonidos();
    CheckBoxTresTocarSonidoClick();
    Seleccionar_Sonido(elegido);
}

bool TfrmAgregarTarea::Mostrar_Manejador_De_Sonidos(const QString& rsTitulo) {
    // When the settings hold a callback, it replaces the built-in dialog and its result is
    // returned as is.
    if (pAjustes.pManejadorDeSonidos)
        return pAjustes.pManejadorDeSonidos(this, rsTitulo);
    TfrmCambiarSonido manejador(pAjustes.pCarpetas.psAppDataSoundsAllUsers, pAjustes.pCarpetas.psAppDataDefaultAllUsers,
                                pAlmacen, Lenguaje(), pSonidos, this);
    // Keeps this form's copy of the default sound in step with the manager and passes the change
    // on; the connection ends with the dialog when this method returns.
    connect(&manejador, &TfrmCambiarSonido::Default_Sound_Cambiado, this, [this](const QString& rsArchivo) {
        pAjustes.psDefaultSound = rsArchivo;
        Q_EMIT Default_Sound_Cambiado(rsArchivo);
    });
    // A failed initialisation returns false before the dialog is shown, so the caller leaves the
    // list alone.
    if (!manejador.Inicializar(this, rsTitulo))
        return false;
    manejador.exec();
    // Returns true however the dialog was closed.
    return true;
}

} // namespace Organizer
