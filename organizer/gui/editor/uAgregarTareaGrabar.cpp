/*
 * Turns the editor's controls into a reminder and writes it to its task file. Finalizar checks the
 * input in order: the name, the sound file, a one-time start already past, the start-with-system
 * setting and the task folder. It stops at the first problem, then writes through Grabar_Tarea and
 * reports the result. Tarea_De_Controles joins the schedule read from the current type's page with
 * the third page's name, message and sound. It also carries over values kept from the loaded
 * reminder, such as the creation date and the snooze.
 */
#include "organizer/gui/base/uTextos.h"
#include "organizer/gui/editor/uAgregarTarea.h"

#include "common/ArchivoTarea.h"
#include "common/ArchivosPrivados.h"
#include "common/FechaOle.h"
#include "common/NextRunTime.h"
#include "common/Reloj.h"
#include "organizer/engine/uGrabarTarea.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/editor/uAgregarTareaFechas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimeEdit>

namespace Organizer {

namespace {
// Carriage return placed between the error code and the exception text.
const QChar CR(0x000D);
} // namespace

TTipoTarea TfrmAgregarTarea::Tarea_De_Controles() const {
    TTipoTarea tarea = Programa_De_Pagina(piTareaTipo);
    tarea.tsTaskName = EditTresTituloTarea->text().trimmed();
    // A blank name falls back to the name label's text.
    if (tarea.tsTaskName.isEmpty())
        tarea.tsTaskName = LabelNombreTres->text();
    tarea.tsMensaje = MemoTresMensaje->toPlainText();
    // The saved summary joins its lines with CR LF, unlike the summary memo, which uses a bare
    // newline.
    tarea.tsSummary = Lineas_Resumen(tarea, Lenguaje(), Fecha_Separador()).join(QStringLiteral("\r\n"));
    tarea.tiLenguaje = Lenguaje();
    tarea.tiChimora = RadioButtonTresMostrarMensaje->isChecked() ? ModoAviso
                      : RadioButtonTresAbrirVentana->isChecked() ? ModoVentana
                                                                 : ModoAvisoYVentana;
    tarea.tiTocarSonido = CheckBoxTresTocarSonido->isChecked() ? 1 : 0;
    // 1 marks the default sound and 2 a chosen one. With the default, the path is the default file
    // in the sounds folder even when no default is set, and tsSonidoElegido is not filled in.
    if (RadioButtonTresUsarSonidoDefault->isChecked()) {
        tarea.tiUsarSonidoDefault = 1;
        tarea.tsPathDelSonido = pAjustes.pCarpetas.psAppDataSoundsAllUsers + pAjustes.psDefaultSound;
    } else {
        tarea.tiUsarSonidoDefault = 2;
        tarea.tsSonidoElegido = ComboBoxTresSeleccionaUnSonido->currentText();
        tarea.tsPathDelSonido = Archivo_Del_Sonido();
    }
    tarea.tiRepetirSonido = CheckBoxTresRepetirSonido->isChecked() ? 1 : 0;
    // A new reminder (index -1) takes the current time without milliseconds; an edited one keeps
    // the creation date it was loaded with.
    tarea.tdFechaCreacion = piIndice == -1
                                ? Fecha_Hora(FechaOle::Fecha(Reloj::Ahora()), FechaOle::Tiempo(Reloj::Ahora()))
                                : pdFechaCreacion;
    // The snooze and last-run values come unchanged from the loaded reminder, not from any
    // control.
    tarea.tiSnoozeTime = piSnoozeTime;
    tarea.tdSnoozeRun = pdSnoozeRun;
    tarea.tdLastRunTime = pdLastRunTime;
    return tarea;
}

bool TfrmAgregarTarea::Grabar_Tarea(const QString& rsArchivo) {
    try {
        // An edited reminder written over its own file keeps what the alert thread and the alert
        // window wrote into it while the editor was open.
        const bool conservar = piIndice != -1 && !psArchivoTarea.isEmpty() && rsArchivo == psArchivoTarea;
        Grabar_Tarea_En_Archivo(rsArchivo, Tarea_De_Controles(), conservar);
        Checar_si_el_Archivo_ya_fue_Liberado(rsArchivo);
        return true;
    } catch (const std::exception& e) {
        MessageBoxBeep(this, QStringLiteral("Error 401") + CR + QString::fromUtf8(e.what()), QStringLiteral("Error"), 0,
                       Lenguaje());
        return false;
    }
}

// Returns false only for a one-time reminder whose next run computes to 0 and whose start differs
// from the one it was loaded with. In that case it first takes the user back to the start time.
bool TfrmAgregarTarea::Checar_Inicio_Pasado(const TTipoTarea& rTarea) {
    // Saved, it would show "Never" right after being added; a pending snooze still fires it.
    if (rTarea.tiTareaTipo != TipoUnaVez || Calcular_Next_Run_De_Tarea(rTarea, Reloj::Ahora(), 0) != 0)
        return true;
    // The start the user did not touch is not being set now: what else was edited is kept.
    if (pdInicioCargado != 0 && rTarea.tdFechaInicio == pdInicioCargado)
        return true;
    // Shows the one-time page with its summary and the schedule-page state of the wizard buttons,
    // so the start can be corrected there.
    Mostrar_Pagina(TipoUnaVez, nullptr);
    Refrescar_Resumen(TipoUnaVez);
    BitBtnAnterior->setEnabled(true);
    BitBtnSiguiente->setText(psBotonSiguiente1);
    Error(Texto(Lenguaje(), "The date and time have already passed", "La fecha y hora ya pasaron"),
          DateTimePickerDosHoraInicio[TipoUnaVez]);
    return false;
}

bool TfrmAgregarTarea::Activar_Start_With_Windows() {
    // The store reports success as 1; any other result shows the registry error and leaves the
    // setting off.
    if (pAlmacen.Grabar({Cambio_Start_With_Windows(true, QCoreApplication::applicationFilePath())}) != 1) {
        Error_Registry(this, Lenguaje(), QStringLiteral("100"), Lenguaje());
        return false;
    }
    // Recorded so that later saves skip this step, since Finalizar tests pbStartWithWindows first.
    pAjustes.pbStartWithWindows = true;
    return true;
}

bool TfrmAgregarTarea::Finalizar() {
    if (EditTresTituloTarea->text().trimmed().isEmpty()) {
        Error(psErrorNombreTarea, EditTresTituloTarea);
        return false;
    }
    // Only a hand-picked sound with sound switched on is checked here; the default sound is not.
    if (CheckBoxTresTocarSonido->isChecked() && RadioButtonTresSeleccionarSonido->isChecked()) {
        if (ComboBoxTresSeleccionaUnSonido->currentIndex() < 0) {
            MessageBoxBeep(this, Texto(Lenguaje(), "Please choose a sound", "Por favor selecciona un sonido"),
                           Texto(Lenguaje(), "Information", "Información"), 0, Lenguaje());
            return false;
        }
        if (!QFileInfo(Archivo_Del_Sonido()).isFile()) {
            Error(psErrorArchivoSonido, ComboBoxTresSeleccionaUnSonido);
            return false;
        }
    }
    if (!Checar_Inicio_Pasado(Tarea_De_Controles()))
        return false;
    // Only an at-startup reminder with the box ticked and the option not yet on writes the
    // setting, and a failure stops the save.
    if (piTareaTipo == TipoAlIniciar && !pAjustes.pbStartWithWindows && CheckBoxDos5StartWithWindows->isChecked() &&
        !Activar_Start_With_Windows())
        return false;

    const QString carpeta = pAjustes.pCarpetas.psAppDataSystemLocal;
    if (!QFileInfo(carpeta).isDir()) {
        // The folder is created once and checked again after 100 ms; if it is still missing, the
        // save stops with a message.
        Crear_Carpeta_Privada(carpeta);
        QThread::msleep(100);
        if (!QFileInfo(carpeta).isDir()) {
            MessageBoxBeep(
                this, Texto(Lenguaje(), "There is no access to directory: ", "No hay acceso al directorio: ") + carpeta,
                QStringLiteral("Error"), 0, Lenguaje());
            return false;
        }
    }
    // A new reminder gets a fresh file name in the folder; an edited one overwrites its own file.
    const QString archivo = piIndice == -1 ? Nombre_Nuevo_Archivo_Tarea(carpeta) : psArchivoTarea;
    const bool grabado = Grabar_Tarea(archivo);
    // Checked before the write result: a missing file is reported by name, while an edited
    // reminder whose write failed still has its old file and just returns false.
    if (!QFileInfo(archivo).isFile()) {
        File_Not_Found(this, archivo, Lenguaje());
        return false;
    }
    // An edited reminder whose write failed is still there as it was: nothing was edited.
    if (!grabado)
        return false;
    // Emitted only after a successful write, and before the success message.
    Q_EMIT Tarea_Grabada(archivo);
    MessageBoxBeep(this,
                   piIndice == -1
                       ? Texto(Lenguaje(), "Reminder added successfully", "El recordatorio se agregó exitosamente")
                       : Texto(Lenguaje(), "Reminder edited successfully", "El recordatorio se editó exitosamente"),
                   Texto(Lenguaje(), "Information", "Información"), 0, Lenguaje());
    return true;
}

} // namespace Organizer
