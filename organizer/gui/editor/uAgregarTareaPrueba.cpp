/*
 * Runs a test of the reminder being edited: depending on the chosen radio buttons, it shows a
 * desktop alert inside this process, starts the separate alert window program on a temporary task
 * file, or does both. Two flags, pbDesktopAlertAbierto and pbVentanaAlertaAbierta, record which
 * part of the test is still open. The test button stays disabled until both flags are false;
 * TestAlertClosed clears the first and TimerTimer the second. Menu actions on the test alert post
 * system messages instead of changing a stored reminder. Any earlier test process is ended before
 * a new test begins.
 */
#include "organizer/gui/base/uTextos.h"
#include "organizer/gui/editor/uAgregarTarea.h"

#include "common/ArchivosPrivados.h"
#include "common/FechaOle.h"
#include "common/NerlaConfig.h"
#include "common/NumeroSinPunto.h"
#include "common/Reloj.h"
#include "common/audio/SonidosOrganizer.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/editor/uAgregarTareaFechas.h"
#include "organizer/gui/notifications/uConstruirAlerta.h"
#include "organizer/gui/notifications/uDesktopAlert.h"
#include "platform/MensajesSistema.h"
#include "platform/Procesos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTimer>
#include <cerrno>
#include <exception>

namespace Organizer {

namespace {
const QChar CR(0x000D);
const QString ProgramaChimora = QStringLiteral("Chimora");
} // namespace

void TfrmAgregarTarea::BitBtnTresTestTaskClick() {
    // currentIndex() is -1 when the combo has nothing selected; the user is told, and the button
    // was never disabled.
    if (CheckBoxTresTocarSonido->isChecked() && RadioButtonTresSeleccionarSonido->isChecked() &&
        ComboBoxTresSeleccionaUnSonido->currentIndex() < 0) {
        MessageBoxBeep(this, Texto(Lenguaje(), "Please choose a sound", "Por favor selecciona un sonido"),
                       Texto(Lenguaje(), "Information", "Información"), 0, Lenguaje());
        return;
    }
    // repaint draws the disabled button at once, before the slower work below.
    BitBtnTresTestTask->setEnabled(false);
    repaint();
    // Stopping the sound and ending the previous window process keeps one test from overlapping
    // the next.
    pSonidos.Stop_Audio_Interno();
    Terminar_Ventana_Prueba(ProgramaChimora);

    // A blank or whitespace-only title falls back to the label text.
    QString encabezado = EditTresTituloTarea->text().trimmed();
    if (encabezado.isEmpty())
        encabezado = LabelNombreTres->text();
    QStringList lineas;
    // Blank lines are dropped and the rest are joined with CRLF, so the lines "a", "" and "b"
    // become "a\r\nb".
    for (QTextBlock bloque = MemoTresMensaje->document()->begin(); bloque.isValid(); bloque = bloque.next())
        if (!bloque.text().trimmed().isEmpty())
            lineas << bloque.text();
    const QString mensaje = lineas.join(QStringLiteral("\r\n"));

    // Each flag is set only when its part of the test actually opened.
    pbDesktopAlertAbierto = false;
    pbVentanaAlertaAbierta = false;
    if (RadioButtonTresMostrarMensaje->isChecked() || RadioButtonTresAmbas->isChecked()) {
        // The result is empty on success and holds the exception text otherwise.
        const QString error = Mostrar_Desktop_Alert_Prueba(encabezado, mensaje);
        if (!error.isEmpty())
            MessageBoxBeep(this, QStringLiteral("Error 402") + CR + error, QStringLiteral("Error"), 0, Lenguaje());
        else
            pbDesktopAlertAbierto = true;
        // With both, the alert window plays the sound instead.
        if (RadioButtonTresMostrarMensaje->isChecked() && CheckBoxTresTocarSonido->isChecked())
            BitBtnTresPlaySoundClick(false);
    }
    if (RadioButtonTresAbrirVentana->isChecked() || RadioButtonTresAmbas->isChecked())
        Iniciar_Ventana_Prueba();
    // If nothing opened, because every part failed or no radio button matched, neither closing
    // slot will run, so the button is re-enabled here.
    if (!pbDesktopAlertAbierto && !pbVentanaAlertaAbierta)
        BitBtnTresTestTask->setEnabled(true);
}

void TfrmAgregarTarea::Iniciar_Ventana_Prueba() {
    try {
        // The all-users data folder is created if it is missing; if it is still not a directory,
        // the user temp folder is used, or the system temp folder when that setting is empty.
        QString carpeta = pAjustes.pCarpetas.psAppDataAllUsers;
        if (!QFileInfo(carpeta).isDir())
            Crear_Carpeta_Privada(carpeta);
        if (!QFileInfo(carpeta).isDir())
            carpeta = pAjustes.pCarpetas.psUserTempDir.isEmpty() ? QDir::tempPath() : pAjustes.pCarpetas.psUserTempDir;
        // The trailing slash makes the file name below land inside the folder.
        if (!carpeta.endsWith(QLatin1Char('/')))
            carpeta += QLatin1Char('/');
        const QString archivo =
            carpeta +
            Float_To_Str_Sin_Punto(Fecha_Hora(FechaOle::Fecha(Reloj::Ahora()), FechaOle::Tiempo(Reloj::Ahora()))) +
            QStringLiteral(".tmp");
        // The alert window deletes a test file after reading it.
        Grabar_Tarea(archivo);
        // Grabar_Tarea's success is judged only by whether the file exists afterwards.
        if (!QFileInfo(archivo).isFile()) {
            File_Not_Found(this, archivo, Lenguaje());
            return;
        }
        const QString programa = pAjustes.pCarpetas.psEXEPath + ProgramaChimora;
        if (!QFileInfo(programa).isFile()) {
            MessageBoxBeep(
                this, QStringLiteral("Error 403") + CR + Texto_Error_Sistema(ENOENT) + QStringLiteral(": ") + programa,
                QStringLiteral("Error"), 0, Lenguaje());
            // No window will read the file now, so it is removed.
            QFile::remove(archivo);
            return;
        }
        // The sound goes along whether or not the reminder plays one: the alert window reads
        // that choice from the file.
        const QString sonido = RadioButtonTresUsarSonidoDefault->isChecked()
                                   ? pAjustes.pCarpetas.psAppDataSoundsAllUsers + pAjustes.psDefaultSound
                                   : Archivo_Del_Sonido();
        // The alert program reads these arguments in this order: task file, sound, launch token,
        // snooze time, font.
        const TProcesoIniciado proceso =
            Iniciar_Programa(programa, {archivo, sonido, QString::fromLatin1(NerlaConfig::LaunchToken),
                                        QString::number(pAjustes.piDefaultSnoozeTime), pAjustes.psFontMensaje});
        if (!proceso.Iniciado()) {
            MessageBoxBeep(this, QStringLiteral("Error 404") + CR + proceso.psError, QStringLiteral("Error"), 0,
                           Lenguaje());
            QFile::remove(archivo);
            return;
        }
        // The pid is kept so the next test can end this process through Terminar_Ventana_Prueba.
        pihProcessID = proceso.piPid;
        pbVentanaAlertaAbierta = true;
        Timer->start();
    } catch (const std::exception& e) {
        // Any std::exception from the steps above is reported as error 405, and
        // pbVentanaAlertaAbierta stays false.
        MessageBoxBeep(this, QStringLiteral("Error 405") + CR + QString::fromUtf8(e.what()), QStringLiteral("Error"), 0,
                       Lenguaje());
    }
}

QString TfrmAgregarTarea::Mostrar_Desktop_Alert_Prueba(const QString& rsEncabezado, const QString& rsMensaje) {
    TDesktopAlert* alerta = nullptr;
    try {
        const TAlertaConstruida construida =
            Construir_Desktop_Alert(rsEncabezado, rsMensaje, pAjustes.psFontMensaje, font());
        alerta = construida.pAlerta;
        // The setting is in seconds; widening to qint64 before multiplying avoids int overflow, so
        // 8 becomes 8000 ms.
        alerta->Fijar_Duracion(qint64(pAjustes.piDesktopAlertDuracion) * 1000);
        const TMenuAlerta menu = Construir_Menu_Alerta(alerta, Lenguaje());
        menu.pMenu->setObjectName(QStringLiteral("PopupMenuAlertaTest"));
        // paSubmenus is indexed into this three-name array, so it must hold at most three
        // submenus.
        const char* const submenus[] = {"mMinutos", "mHoras", "mDias"};
        for (qsizetype u = 0; u < menu.paSubmenus.size(); ++u)
            menu.paSubmenus.at(u)->setObjectName(QLatin1String(submenus[u]));
        // Every snooze action goes to the same slot, whatever its delay.
        for (QAction* item : menu.paSnooze)
            connect(item, &QAction::triggered, this, &TfrmAgregarTarea::mSnooze1MinuteClick);
        menu.pAbrir->setObjectName(QStringLiteral("mAbrir"));
        connect(menu.pAbrir, &QAction::triggered, this, &TfrmAgregarTarea::Abrir_Organizer);
        menu.pSilencio->setObjectName(QStringLiteral("mSilencio"));
        connect(menu.pSilencio, &QAction::triggered, this, &TfrmAgregarTarea::mSilencioClick);
        alerta->Fijar_Menu(menu.pMenu);
        connect(alerta, &TDesktopAlert::MensajeClick, this, &TfrmAgregarTarea::Abrir_Organizer);
        connect(alerta, &TDesktopAlert::Cerrada, this, &TfrmAgregarTarea::TestAlertClosed);
        alerta->Mostrar(construida.pTamanio);
        // The pointer is stored only after Mostrar returns, so Cerrar_Alerta_Prueba never sees a
        // half-built alert.
        pAlertaPrueba = alerta;
        return QString();
    } catch (const std::exception& e) {
        // Disconnecting first keeps any signal the alert emits while being destroyed from reaching
        // this wizard.
        if (alerta)
            alerta->disconnect(this);
        delete alerta;
        return QString::fromUtf8(e.what());
    }
}

// Slot for the alert's Cerrada signal; the button comes back only if the window part is not still
// open.
void TfrmAgregarTarea::TestAlertClosed() {
    pSonidos.Stop_Audio_Interno();
    pbDesktopAlertAbierto = false;
    if (!pbVentanaAlertaAbierta)
        BitBtnTresTestTask->setEnabled(true);
}

void TfrmAgregarTarea::TimerTimer() {
    // Stopping the timer makes it act once per test.
    Timer->stop();
    pbVentanaAlertaAbierta = false;
    if (!pbDesktopAlertAbierto)
        BitBtnTresTestTask->setEnabled(true);
}

TMensajesSistema& TfrmAgregarTarea::Mensajes() {
    // Created on first use and reused afterwards.
    if (!pMensajes)
        pMensajes = Crear_Mensajes_Sistema();
    return *pMensajes;
}

void TfrmAgregarTarea::mSnooze1MinuteClick() {
    // A test reminder has no file to snooze: every snooze only closes the alert windows.
    Mensajes().Publicar(TMensajesSistema::TMensaje::NerlaOrganizerClose);
}

void TfrmAgregarTarea::mSilencioClick() {
    // Stops the sound played here and asks the alert windows to go silent.
    pSonidos.Stop_Audio_Interno();
    Mensajes().Publicar(TMensajesSistema::TMensaje::NerlaOrganizerMute);
}

void TfrmAgregarTarea::Terminar_Ventana_Prueba(const QString& rsEjecutable) {
    // Only a process still running the alert window program is ended: one the user closed, or
    // whose id now belongs to another program, is left alone.
    if (pihProcessID != 0)
        Terminar_Proceso(pihProcessID, rsEjecutable);
    // The id is cleared in every case, so a second call does nothing.
    pihProcessID = 0;
}

void TfrmAgregarTarea::Cerrar_Alerta_Prueba() {
    // The test notification belongs to the wizard and goes with it.
    if (!pAlertaPrueba)
        return;
    // Disconnecting before deletion keeps the alert's signals from reaching the wizard's slots
    // during teardown.
    pAlertaPrueba->disconnect(this);
    delete pAlertaPrueba;
    pbDesktopAlertAbierto = false;
}

} // namespace Organizer
