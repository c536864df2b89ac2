/*
 * Shows and switches the power plan's wake-timer setting, for mains power and for battery, by
 * running the powercfg tool. Crear_Controles builds the layout once in the constructor, and
 * Inicializar sets every caption and the two status words, so Inicializar must run before the
 * dialog is shown. Each time the dialog is shown, a 50 ms single-shot timer runs the query; the
 * tool's output goes to a file in the given folder, Leer_Indices picks the two indexes out of it,
 * and the status labels show them. The Enable and Disable buttons write both indexes, make the
 * current scheme active again and then run the same query once more.
 */
#include "organizer/gui/options/uWakeTimers.h"

#include "common/ArchivoTarea.h"
#include "organizer/gui/base/uControles.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/base/uTextos.h"
#include "platform/Procesos.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

namespace Organizer {

namespace {

// The tool is run by name only, so the system looks it up on PATH. SegundosLimite is passed as the
// limit argument of every ExecAndWait call below.
const QString Powercfg = QStringLiteral("powercfg");
constexpr quint16 SegundosLimite = 10;

// Shows the wait cursor for as long as an instance lives. Copying is deleted, so each
// setOverrideCursor is matched by exactly one restoreOverrideCursor, even when the scope is left
// by a return or an exception.
class CursorOcupado {
public:
    CursorOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorOcupado() { QApplication::restoreOverrideCursor(); }
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;
};

// Drops trailing whitespace, including the '\r' that splitting on '\n' leaves at the end of each
// line of CRLF output; without this, right(4) would count that '\r'. Example: "0x00000001\r"
// becomes "0x00000001", and its last four characters are "0001".
QString Sin_Blancos_Al_Final(const QString& rsLinea) {
    qsizetype fin = rsLinea.size();
    while (fin > 0 && rsLinea.at(fin - 1).isSpace())
        --fin;
    return rsLinea.left(fin);
}

} // namespace

// The setting's identifier is used twice: the query output is searched for it, and the set
// commands name the setting with it.
const QString TfrmWakeTimers::psGuidWakeTimers = QStringLiteral("bd3b718a-0680-4d9d-8ab2-e1d2b4ac806d");

TfrmWakeTimers::TfrmWakeTimers(const QString& rsAppDataAllUsers, QWidget* rOwner)
    : QDialog(rOwner), psAppDataAllUsers(rsAppDataAllUsers) {
    setObjectName(QStringLiteral("frmWakeTimers"));
    Crear_Controles();
}

TfrmWakeTimers::~TfrmWakeTimers() = default;

// Every error of this dialog appears as a message box titled "Error", in the language chosen by
// Inicializar.
void TfrmWakeTimers::Error(const QString& rsMensaje) {
    MessageBoxBeep(this, rsMensaje, QStringLiteral("Error"), 0, piLenguajeTemp);
}

void TfrmWakeTimers::Crear_Controles() {
    // The width is the dialog's; bold notes in the desktop's font may need a line more.
    setFixedWidth(514);
    // The height is only a minimum, so the layout can grow when the notes wrap.
    setMinimumHeight(177);
    // Labels are plain text, so a caption is never read as rich text. Bold is applied to a copy of
    // the label's own font, so family and size stay as inherited.
    auto nuevaEtiqueta = [](QWidget* rPadre, const char* rsNombre, bool rbNegrita) {
        auto* etiqueta = Nuevo_Control<QLabel>(rPadre, rsNombre);
        etiqueta->setTextFormat(Qt::PlainText);
        if (rbNegrita) {
            QFont letra = etiqueta->font();
            letra.setBold(true);
            etiqueta->setFont(letra);
        }
        return etiqueta;
    };
    LabelNota1 = nuevaEtiqueta(this, "LabelNota1", true);
    LabelNota2 = nuevaEtiqueta(this, "LabelNota2", true);
    LabelNota1->setWordWrap(true);
    LabelNota2->setWordWrap(true);
    GroupBoxWakeTimers = Nuevo_Control<QGroupBox>(this, "GroupBoxWakeTimers");
    LabelBateria = nuevaEtiqueta(GroupBoxWakeTimers, "LabelBateria", false);
    LabelEstadoBateria = nuevaEtiqueta(GroupBoxWakeTimers, "LabelEstadoBateria", true);
    LabelConectado = nuevaEtiqueta(GroupBoxWakeTimers, "LabelConectado", false);
    LabelEstadoConectado = nuevaEtiqueta(GroupBoxWakeTimers, "LabelEstadoConectado", true);
    auto* rejilla = new QGridLayout(GroupBoxWakeTimers);
    rejilla->setContentsMargins(9, 4, 9, 4);
    rejilla->addWidget(LabelBateria, 0, 0);
    rejilla->addWidget(LabelEstadoBateria, 0, 1);
    rejilla->addWidget(LabelConectado, 1, 0);
    rejilla->addWidget(LabelEstadoConectado, 1, 1);
    rejilla->setColumnStretch(1, 1);

    // autoDefault is off for each button, so pressing Enter in the dialog does not start a
    // powercfg change.
    auto nuevoBoton = [this](const char* rsNombre) {
        auto* boton = Nuevo_Control<QPushButton>(this, rsNombre);
        boton->setAutoDefault(false);
        return boton;
    };
    BitBtnEnableWakeTimers = nuevoBoton("BitBtnEnableWakeTimers");
    BitBtnDisableWakeTimers = nuevoBoton("BitBtnDisableWakeTimers");
    BitBtnCerrar = nuevoBoton("BitBtnCerrar");
    auto* botones = new QHBoxLayout;
    botones->addWidget(BitBtnEnableWakeTimers);
    botones->addWidget(BitBtnDisableWakeTimers);
    botones->addStretch(1);
    botones->addWidget(BitBtnCerrar);

    auto* principal = new QVBoxLayout(this);
    principal->setSpacing(6);
    auto* notas = new QVBoxLayout;
    notas->setSpacing(0);
    notas->addWidget(LabelNota1);
    notas->addWidget(LabelNota2);
    principal->addLayout(notas);
    principal->addWidget(GroupBoxWakeTimers);
    principal->addStretch(1);
    principal->addLayout(botones);

    // Single-shot and 50 ms. showEvent starts it, so the query runs after the dialog is on screen,
    // not inside the show.
    Timer = Nuevo_Control<QTimer>(this, "Timer");
    Timer->setSingleShot(true);
    Timer->setInterval(50);
    connect(Timer, &QTimer::timeout, this, &TfrmWakeTimers::TimerTimer);
    // Both buttons share one handler; the flag chooses the value written: 1 to enable, 0 to
    // disable.
    connect(BitBtnEnableWakeTimers, &QPushButton::clicked, this, [this] { BitBtnEnableWakeTimersClick(true); });
    connect(BitBtnDisableWakeTimers, &QPushButton::clicked, this, [this] { BitBtnEnableWakeTimersClick(false); });
    connect(BitBtnCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmWakeTimers::Inicializar(int riLenguaje) {
    // Any value other than 1 becomes 0, so Texto always receives one of its two languages.
    piLenguajeTemp = riLenguaje == 1 ? 1 : 0;
    psEnabled = Texto(piLenguajeTemp, "Enabled", "Habilitado");
    psDisabled = Texto(piLenguajeTemp, "Disabled", "Deshabilitado");
    setWindowTitle(Texto(piLenguajeTemp, "Wake Timers", "Temporizadores de Reactivación"));
    LabelNota1->setText(Texto(piLenguajeTemp,
                              "Wake Timers must be enabled to allow the program to wake up the computer",
                              "Los Temporizadores de Reactivación deben estar habilitados para"));
    // In English the whole note fits in LabelNota1, so LabelNota2 gets an empty text and is hidden
    // instead of leaving a blank line.
    LabelNota2->setText(Texto(piLenguajeTemp, "", "permitir que el programa despierte a la computadora"));
    LabelNota2->setVisible(!LabelNota2->text().isEmpty());
    GroupBoxWakeTimers->setTitle(Texto(piLenguajeTemp, "Allow Wake Timers", "Permitir Temporizadores de Reactivación"));
    LabelBateria->setText(Texto(piLenguajeTemp, "On battery (for laptops):", "En Batería (para portátiles):"));
    LabelConectado->setText(Texto(piLenguajeTemp, "Plugged in:", "Conectado:"));
    BitBtnEnableWakeTimers->setText(Texto(piLenguajeTemp, "Enable Wake Timers", "Habilitar Temporizadores"));
    BitBtnDisableWakeTimers->setText(Texto(piLenguajeTemp, "Disable Wake Timers", "Deshabilitar Temporizadores"));
    BitBtnCerrar->setText(Texto(piLenguajeTemp, "Close", "Cerrar"));
    return true;
}

void TfrmWakeTimers::showEvent(QShowEvent* rEvento) {
    QDialog::showEvent(rEvento);
    // The dialog is on screen first; the state follows a moment later.
    Timer->start();
}

void TfrmWakeTimers::TimerTimer() {
    // Stopping the timer first keeps the read to once per timeout.
    Timer->stop();
    Leer_Estado_Wake_Timers();
}

void TfrmWakeTimers::Leer_Indices(const QStringList& raLineas, QString& fsCorriente, QString& fsBateria) {
    // Both outputs are cleared first, so every path that finds nothing leaves them empty, and the
    // caller's validity check then rejects them.
    fsCorriente.clear();
    fsBateria.clear();
    qsizetype linea = 0;
    // Skips to the line naming the setting. When no line names it, linea ends at size() and the
    // loop below never runs.
    while (linea < raLineas.size() && !raLineas[linea].contains(psGuidWakeTimers))
        ++linea;
    for (++linea; linea < raLineas.size(); ++linea) {
        const QString texto = Sin_Blancos_Al_Final(raLineas[linea]);
        // The length test skips short lines. The first matching line is taken as mains power, and
        // only the line right after it as battery, so a missing battery line leaves fsBateria
        // empty.
        if (texto.size() > 9 && texto.contains(QLatin1String("0x0000"))) {
            fsCorriente = texto.right(4);
            if (linea + 1 < raLineas.size())
                fsBateria = Sin_Blancos_Al_Final(raLineas[linea + 1]).right(4);
            return;
        }
    }
}

void TfrmWakeTimers::Leer_Estado_Wake_Timers() {
    CursorOcupado ocupado;
    const QString temporal = Archivo_Temporal();
    // Queries only the sleep subgroup of the current scheme. The output is expected in the
    // temporary file, which is read only when ExecAndWait returns 0.
    const int resultado =
        ExecAndWait(Powercfg, {QStringLiteral("-query"), QStringLiteral("SCHEME_CURRENT"), QStringLiteral("SUB_SLEEP")},
                    SegundosLimite, true, false, temporal);
    // A non-zero result is reported as 600 with the system's text. A file that
    // Checar_si_el_Archivo_ya_fue_Liberado does not clear is reported as 601 and is not read.
    if (resultado != 0) {
        Error(QStringLiteral("Error 600. ") + Texto_Error_Sistema(resultado));
    } else if (!Checar_si_el_Archivo_ya_fue_Liberado(temporal)) {
        Error(Texto(piLenguajeTemp, "Error 601. Unable to read settings", "Error 601. No pudo leer la configuración"));
    } else {
        try {
            QFile archivo(temporal);
            if (!archivo.open(QIODevice::ReadOnly))
                throw std::runtime_error(archivo.errorString().toStdString());
            const QString texto = QString::fromLocal8Bit(archivo.readAll());
            // Output without the identifier gives 603, and an index other than 0000 or 0001 gives
            // 602. The labels change only when both indexes are valid, so a failed read leaves the
            // last state shown.
            if (!texto.contains(psGuidWakeTimers)) {
                Error(Texto(piLenguajeTemp, "Error 603. Unable to read settings",
                            "Error 603. No pudo leer la configuración"));
            } else {
                QString corriente, bateria;
                Leer_Indices(texto.split(QLatin1Char('\n')), corriente, bateria);
                auto valido = [](const QString& rsValor) {
                    return rsValor == QLatin1String("0000") || rsValor == QLatin1String("0001");
                };
                if (valido(corriente) && valido(bateria)) {
                    LabelEstadoConectado->setText(corriente == QLatin1String("0001") ? psEnabled : psDisabled);
                    LabelEstadoBateria->setText(bateria == QLatin1String("0001") ? psEnabled : psDisabled);
                } else {
                    Error(Texto(piLenguajeTemp, "Error 602. Unable to read settings",
                                "Error 602. No pudo leer la configuración"));
                }
            }
        } catch (const std::exception& e) {
            // A file that cannot be opened is thrown above and ends here as 604.
            Error(QStringLiteral("Error 604. ") + QString::fromLocal8Bit(e.what()));
        }
    }
    // Removed on every path, including after each error above.
    QFile::remove(temporal);
}

void TfrmWakeTimers::BitBtnEnableWakeTimersClick(bool rbHabilitar) {
    // Mains power (AC) is written first, then battery (DC). The first step that fails reports its
    // own code (610, 611 or 612) and returns, so a failure at 611 leaves the mains power index
    // already written.
    try {
        const QString valor = rbHabilitar ? QStringLiteral("1") : QStringLiteral("0");
        const QStringList fijar = {QStringLiteral("SCHEME_CURRENT"), QStringLiteral("SUB_SLEEP"), psGuidWakeTimers,
                                   valor};
        int resultado =
            ExecAndWait(Powercfg, QStringList{QStringLiteral("-setacvalueindex")} + fijar, SegundosLimite, true, false);
        if (resultado != 0) {
            Error(QStringLiteral("Error 610. ") + Texto_Error_Sistema(resultado));
            return;
        }
        resultado =
            ExecAndWait(Powercfg, QStringList{QStringLiteral("-setdcvalueindex")} + fijar, SegundosLimite, true, false);
        if (resultado != 0) {
            Error(QStringLiteral("Error 611. ") + Texto_Error_Sistema(resultado));
            return;
        }
        // setactive is only started through Iniciar_Programa, not waited for; when it cannot
        // start, the error text it carries is reported as 612.
        const TProcesoIniciado activar =
            Iniciar_Programa(Powercfg, {QStringLiteral("-setactive"), QStringLiteral("SCHEME_CURRENT")});
        if (!activar.Iniciado()) {
            Error(QStringLiteral("Error 612. ") + activar.psError);
            return;
        }
        // The state is queried again, so the labels show what the tool reports now, and only then
        // does the confirmation appear.
        Leer_Estado_Wake_Timers();
        MessageBoxBeep(
            this,
            rbHabilitar
                ? Texto(piLenguajeTemp, "Wake Timers Enabled", "Temporizadores de Reactivación Habilitados")
                : Texto(piLenguajeTemp, "Wake Timers Disabled", "Temporizadores de Reactivación Deshabilitados"),
            Texto(piLenguajeTemp, "Information", "Información"), 0, piLenguajeTemp);
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error 604. ") + QString::fromLocal8Bit(e.what()));
    }
}

} // namespace Organizer
