// What the main window answers: the bus messages of the other programs, the end of the
// session, and the alert thread's reports and its two calls that wait for the window.
#include "organizer/gui/main/uMain.h"

#include "common/Reloj.h"
#include "common/audio/SonidosOrganizer.h"
#include "organizer/engine/uThreadAlerta.h"
#include "organizer/gui/notifications/uNotificaciones.h"
#include "platform/MensajesSistema.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <utility>

namespace Organizer {

namespace {
// Separates the lines of a problem report's text.
const QChar CR(0x000D);

// A failed folder read is retried by restarting the thread, this many times per program run.
constexpr int ReiniciosPorLectura = 3;
} // namespace

// Each call adds these connections again, so calling this a second time would run every handler
// twice.
void TfrmMain::Conectar_Mensajes() {
    connect(pMensajes.get(), &TMensajesSistema::NerlaOrganizerMessage, this, &TfrmMain::TrayIconClick);
    connect(pMensajes.get(), &TMensajesSistema::NerlaOrganizerShutDownMessage, this,
            &TfrmMain::NerlaOrganizerShutDownMessage);
    // Another program wrote reminders, so the reload also asks the alert thread to read (1). The
    // thread's own folder reports use 0.
    connect(pMensajes.get(), &TMensajesSistema::NerlaOrganizerReadFiles, this, &TfrmMain::NerlaOrganizerReadFiles);
    // The session is ending: the close that follows is granted.
    connect(
        qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { pbShutDown = true; },
        Qt::DirectConnection);

    connect(pNotificaciones.get(), &TNotificaciones::Tareas_Cambiadas, this, [this] { Pedir_Recarga(1); });
    connect(pNotificaciones.get(), &TNotificaciones::Abrir_Organizer, this, &TfrmMain::TrayIconClick);
    // The error box is parented to the widget that played the sound when the owner is a widget,
    // and to the main window otherwise.
    connect(pSonidos.get(), &TSonidosOrganizer::Error_Audio, this, [this](QObject* rOwner, const QString& rsMensaje) {
        auto* dueno = qobject_cast<QWidget*>(rOwner);
        MessageBoxBeep(dueno ? dueno : this, rsMensaje, QStringLiteral("Error"), 0);
    });
}

void TfrmMain::NerlaOrganizerReadFiles() {
    Pedir_Recarga(1);
}

void TfrmMain::NerlaOrganizerShutDownMessage() {
    // The flag is set before the call, so the close that Terminar_Programa starts is granted, as
    // it is when the session ends.
    pbShutDown = true;
    Terminar_Programa();
}

// Once the window is closing, every report is dropped. Unknown message codes are ignored.
void TfrmMain::Mensaje_Thread(int riMensaje, int riWParam, int, const QString& rsError) {
    if (pbCerrando)
        return;
    switch (static_cast<TMensajeThread>(riMensaje)) {
    case TMensajeThread::Error:
        Error_Thread(riWParam, rsError);
        break;
    case TMensajeThread::Recargar:
        Pedir_Recarga(0);
        break;
    // Unlike a read error, a grave error restarts the thread every time, with no limit.
    case TMensajeThread::Error_Grave:
        Add_To_Log(QStringLiteral("Error 200 - ") + rsError);
        Reiniciar_Thread();
        break;
    default:
        break;
    }
}

void TfrmMain::Error_Thread(int riCodigo, const QString& rsError) {
    const QString codigo = QString::number(riCodigo);
    // Reports come with every firing: a box of their own for each would pile up.
    const auto caja = [&] {
        pCajaProblemas.Mostrar(
            this,
            (piLenguaje() == 1 ? QStringLiteral("Organizador Nerla") : QStringLiteral("Nerla Organizer")) + CR +
                QStringLiteral("Error ") + codigo + CR + rsError,
            piLenguaje());
    };
    switch (static_cast<TErrorThread>(riCodigo)) {
    case TErrorThread::Lectura:
        // The counter is never reset here, so only the first three read errors of a run are logged
        // and restart the thread. From the fourth on, each is shown in the shared problem box, and
        // the thread is not restarted.
        if (piContadorLogErrors < ReiniciosPorLectura) {
            ++piContadorLogErrors;
            Add_To_Log(QStringLiteral("Error ") + codigo + QStringLiteral(" - ") + rsError);
            Reiniciar_Thread();
        } else {
            caja();
        }
        break;
    // A rejected file is only logged; the list shows its problem separately.
    case TErrorThread::Archivo_Invalido:
        Add_To_Log(QStringLiteral("Error ") + codigo + QStringLiteral(" - ") + rsError);
        break;
    case TErrorThread::Falta_Chimora:
    case TErrorThread::Error_Chimora:
    case TErrorThread::Chimora_No_Inicio:
    case TErrorThread::Escritura:
        caja();
        break;
    default:
        break;
    }
}

void TfrmMain::Sincronizar_Desktop_Alert(const QString& rsArchivo, const QString& rsTaskName,
                                         const QString& rsMensaje) {
    if (!pbCerrando)
        pNotificaciones->Mostrar_Desktop_Alert_Thread(rsArchivo, rsTaskName, rsMensaje);
}

void TfrmMain::Sincronizar_Sonido(int riUsarSonidoDefault, int riRepetirSonido, const QString& rsPathDelSonido) {
    // The default sound is taken from the settings as they stand when the call arrives.
    if (!pbCerrando)
        pSonidos->Tocar_Sonido_Thread(pCarpetas.psAppDataSoundsAllUsers, Ajustes().psDefaultSound, riUsarSonidoDefault,
                                      riRepetirSonido, rsPathDelSonido);
}

} // namespace Organizer
