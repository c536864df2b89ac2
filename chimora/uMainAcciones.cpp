// What the alert window does: show the reminder, snooze, close, mute, open.
#include "chimora/TextoMostrado.h"
#include "chimora/uMain.h"
#include "chimora/uSnooze.h"
#include "common/ArchivoTarea.h"
#include "common/ClavesTarea.h"
#include "common/EscriturasTarea.h"
#include "common/LineasTarea.h"
#include "platform/MensajesSistema.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <stdexcept>

namespace Chimora {

namespace {
QString Linea_Error(const char* rsCodigo, const QString& rsTexto) {
    return QLatin1String(rsCodigo) + QStringLiteral("\r\n") + rsTexto;
}

int Entero(const QString& rsTexto) {
    bool ok = false;
    const int valor = rsTexto.toInt(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(rsTexto).toStdString());
    return valor;
}

bool Snooze_Pendiente(const QString& rsSnoozeRun) {
    return !rsSnoozeRun.isEmpty() && rsSnoozeRun != QLatin1String("0");
}

// Only a regular file (or a link to one) is a task file: reading a FIFO or a device could block
// or never end, so anything else counts as missing and is never opened.
bool Hay_Archivo_Tarea(const QString& rsArchivo) {
    return QFileInfo(rsArchivo).isFile();
}
} // namespace

void TfrmMain::TimerTimer() {
    Timer->stop();
    if (!Hay_Archivo_Tarea(psArchivo)) {
        Agregar_Linea(Linea_Error("Error W2", psArchivo));
        return;
    }
    pbModoPrueba = Es_Archivo_De_Prueba(psArchivo);
    BitBtnSnooze->setEnabled(!pbModoPrueba);
    BitBtnOpen->setEnabled(!pbModoPrueba);
    try {
        const TValoresTarea valores(Leer_Lineas_Archivo_Tarea(psArchivo));
        MemoMensaje->setFocus();

        const QString nombre = valores.Valor(ClavesTarea::TaskName);
        QString mensaje = valores.Lineas_Numeradas(ClavesTarea::Mensaje, 500);
        if (mensaje.isEmpty())
            mensaje = nombre;

        const bool espaniol = valores.Valor(ClavesTarea::Lenguaje) == QLatin1String("1");
        const bool tocarSonido = valores.Valor(ClavesTarea::TocarSonido) == QLatin1String("1");
        const bool repetirSonido = valores.Valor(ClavesTarea::RepetirSonido) == QLatin1String("1");
        QString snoozeTime = valores.Valor(ClavesTarea::SnoozeTime);
        if (snoozeTime.isEmpty() || snoozeTime == QLatin1String("-1"))
            snoozeTime = QString::number(piDefaultSnoozeTime);
        psSnoozeRun = valores.Valor(ClavesTarea::SnoozeRun);
        const bool autoDelete = valores.Valor(ClavesTarea::AutoDelete) == QLatin1String("1");

        const QString nombreMostrado = Texto_Mostrado(nombre);
        setWindowTitle(nombreMostrado);
        setAccessibleName(nombreMostrado);
        MemoHeader->setPlainText(QStringLiteral("\n") + nombreMostrado);
        MemoHeader->selectAll();
        MemoHeader->setAlignment(Qt::AlignCenter);
        MemoHeader->moveCursor(QTextCursor::Start);
        Mostrar_Mensaje(Texto_Mostrado(mensaje));
        setAccessibleDescription(MemoMensaje->toPlainText());

        Aplicar_Lenguaje(espaniol);
        ComboBoxSnoozeTipo->clear();
        ComboBoxSnoozeTipo->addItems(
            espaniol ? QStringList{QStringLiteral("Mins"), QStringLiteral("Horas"), QStringLiteral("Días")}
                     : QStringList{QStringLiteral("Mins"), QStringLiteral("Hours"), QStringLiteral("Days")});
        ComboBoxSnoozeTipo->setCurrentIndex(0);
        Llenar_Numeros(0, QString());
        Preseleccionar_Snooze(Entero(snoozeTime));

        // An auto-delete reminder leaves the list only when the user answers it (Close, Open):
        // showing it writes nothing, so neither a held folder lock nor a slow disk delays the
        // sound, and a window that ends unanswered leaves the reminder to be found as missed.
        pbAutoDelete = autoDelete;

        if (!tocarSonido)
            BitBtnMute->setEnabled(false);
        else if (QFile::exists(psPathDelSonido))
            Tocar_Sonido(repetirSonido);
        else
            Agregar_Linea(espaniol ? QStringLiteral("Archivo de sonido no encontrado")
                                   : QStringLiteral("Sound file not found"));

        if (pbModoPrueba && !QFile::remove(psArchivo) && QFile::exists(psArchivo))
            QTimer::singleShot(500, this, [this] { QFile::remove(psArchivo); });
    } catch (const std::exception& e) {
        Agregar_Linea(Linea_Error("Error W1", QString::fromUtf8(e.what())));
    }
}

void TfrmMain::BitBtnSnoozeClick() {
    bool ok = false;
    int minutos =
        ComboBoxSnoozeNumero->currentText().toInt(&ok) * Unidad_Snooze(ComboBoxSnoozeTipo->currentIndex()).piFactor;
    if (!ok)
        minutos = 10;
    try {
        Restaurar_AutoDelete(psArchivo);
    } catch (const std::exception&) {
        // A name that cannot come back shows up below as a missing or unwritable task file.
    }
    if (Hay_Archivo_Tarea(psArchivo))
        pbQuitadaDeLaLista = false; // listed again, whatever the snooze below does
    if (pbModoPrueba)
        return;
    if (!Hay_Archivo_Tarea(psArchivo)) {
        Agregar_Linea(Linea_Error("Error W3", psArchivo));
        return;
    }
    try {
        Grabar_Snooze(psArchivo, minutos);
    } catch (const std::exception& e) {
        Agregar_Linea(Linea_Error("Error W4", QString::fromUtf8(e.what())));
        return;
    }
    pMensajes->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerReadFiles);
    Terminar();
}

void TfrmMain::BitBtnCerrarClick() {
    // A write that fails is shown in the window, which stays so that the user can read it; the
    // next Close ends it.
    if (pbErrorAlCerrar || Grabar_Al_Cerrar())
        Terminar();
    else
        pbErrorAlCerrar = true;
}

bool TfrmMain::Grabar_Al_Cerrar() {
    // A reminder that Open already took off the list is gone at the next start: nothing to clear.
    if (pbModoPrueba || pbQuitadaDeLaLista)
        return true;
    const bool snooze = Snooze_Pendiente(psSnoozeRun);
    if (snooze && !Escribir_Tarea(Cancelar_Snooze))
        return false;
    const bool bien = !pbAutoDelete || Quitar_De_La_Lista();
    if (snooze || pbQuitadaDeLaLista)
        pMensajes->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerReadFiles);
    return bien;
}

bool TfrmMain::Quitar_De_La_Lista() {
    pbQuitadaDeLaLista = Escribir_Tarea([](const QString& rsArchivo) { Renombrar_AutoDelete(rsArchivo); });
    return pbQuitadaDeLaLista;
}

bool TfrmMain::Escribir_Tarea(void (*rEscritura)(const QString&)) {
    if (!Hay_Archivo_Tarea(psArchivo)) {
        Agregar_Linea(Linea_Error("Error W5", psArchivo));
        return false;
    }
    try {
        rEscritura(psArchivo);
    } catch (const std::exception& e) {
        Agregar_Linea(Linea_Error("Error W6", QString::fromUtf8(e.what())));
        return false;
    }
    return true;
}

void TfrmMain::BitBtnMuteClick() {
    Detener_Sonido();
}

void TfrmMain::BitBtnOpenClick() {
    // Opening answers the reminder too: an auto-delete reminder leaves the list (a failure is a
    // line of the message, and Close tries again).
    if (pbAutoDelete && !pbModoPrueba && !pbQuitadaDeLaLista && Quitar_De_La_Lista())
        pMensajes->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerReadFiles);
    pMensajes->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerMessage);
}

void TfrmMain::ImageClick() {
    BitBtnOpenClick();
}

} // namespace Chimora
