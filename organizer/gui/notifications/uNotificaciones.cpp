/*
 * Shows the notification of each fired reminder either in the program's own alert window or
 * through the desktop's notification service, and sends the answers from both to the same
 * handlers. Mostrar_Desktop_Alert_Thread reads the settings once. It hands them to the desktop
 * notifier, which calls back into the built-in window when the service does not take the
 * notification, or straight to the built-in window. The built-in path builds a TDesktopAlert with
 * a snooze, open and mute menu, keeps a guarded pointer to it in paAlertas, and drops that pointer
 * when the alert closes. Snooze writes the delay into the task file and then publishes a close
 * message for that reminder; mute and close stop the shared reminder sound.
 */
#include "organizer/gui/notifications/uNotificaciones.h"

#include "common/ArchivoTarea.h"
#include "common/EscriturasTarea.h"
#include "common/TextoFecha.h"
#include "common/audio/SonidosOrganizer.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/notifications/uConstruirAlerta.h"
#include "organizer/gui/notifications/uDesktopAlert.h"
#include "organizer/gui/notifications/uNotificadorEscritorio.h"
#include "platform/MensajesSistema.h"
#include "platform/NotificacionesEscritorio.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>
#include <climits>
#include <exception>

namespace Organizer {

namespace {
// Object names of the snooze submenus, by their position in the menu Construir_Menu_Alerta
// returns. Crear_Menu indexes this array by submenu position, so it needs one entry for each
// submenu that menu holds.
const char* const NombresSubmenus[] = {"mSnoozeMinutos", "mSnoozeHoras", "mSnoozeDias"};

// The built-in window as one way of showing a notification.
class TNotificadorIntegrado : public TNotificador {
public:
    using TMostrar = std::function<void(const QString&, const QString&, const QString&, const TAjustes&)>;
    explicit TNotificadorIntegrado(TMostrar rMostrar) : pMostrar(std::move(rMostrar)) {}
    // The fallback argument is not used: the built-in window is the last way of showing a
    // reminder, so nothing stands behind it.
    void Mostrar(const QString& rsArchivo, const QString& rsTaskName, const QString& rsMensaje,
                 const TAjustes& rAjustes, const std::function<void()>&) override {
        pMostrar(rsArchivo, rsTaskName, rsMensaje, rAjustes);
    }

private:
    TMostrar pMostrar;
};
} // namespace

// Traced: "Snooze &2 Hours" loses its "&". The first word is dropped, "2" is read, and "Hours" is
// left in resto, which gives 2 * 60 = 120. "Posponer 1 Día" gives 1 * 1440 = 1440, and "Snooze 15
// Minutes" gives 15.
int Minutos_Del_Caption(const QString& rsCaption) {
    QString resto = rsCaption;
    resto.remove(QLatin1Char('&'));
    Extraer_Cadena_Hasta_Signo(resto, QStringLiteral(" "));
    const QString cantidad = Extraer_Cadena_Hasta_Signo(resto, QStringLiteral(" ")).trimmed();
    bool entero = false;
    const int minutos = cantidad.toInt(&entero);
    // For example, "Snooze X Minutes" has no whole amount, so it becomes 5.
    if (!entero)
        return 5;
    if (resto == QLatin1String("Hour") || resto == QLatin1String("Hours") || resto == QLatin1String("Hora") ||
        resto == QLatin1String("Horas"))
        return minutos * 60;
    if (resto == QLatin1String("Day") || resto == QLatin1String("Days") || resto == QStringLiteral("Día") ||
        resto == QStringLiteral("Días"))
        return minutos * 1440;
    return minutos;
}

// pBeep starts as the system beep, and tests may replace it. pIntegrada's callback captures this,
// and it is a member, so it never outlives the object it calls.
TNotificaciones::TNotificaciones(QWidget* rDueno, const TAlmacenAjustes& rAjustes, TSonidosOrganizer& rSonidos,
                                 TMensajesSistema& rMensajes)
    : pDueno(rDueno), pAjustes(rAjustes), pSonidos(rSonidos), pMensajes(rMensajes), pBeep([] { QApplication::beep(); }),
      pIntegrada(std::make_unique<TNotificadorIntegrado>(
          [this](const QString& rsArchivo, const QString& rsTaskName, const QString& rsMensaje,
                 const TAjustes& rValores) { Mostrar_Integrada(rsArchivo, rsTaskName, rsMensaje, rValores); })) {}

TNotificaciones::~TNotificaciones() {
    // The program is ending: the notifications go without stopping a player that may be gone.
    for (const QPointer<TDesktopAlert>& alerta : paAlertas) {
        if (alerta) {
            // Disconnecting first means that no signal the alert sends while it is being deleted
            // reaches AlertClosed. AlertClosed would stop the player and edit paAlertas while this
            // loop walks it.
            alerta->disconnect(this);
            delete alerta;
        }
    }
}

void TNotificaciones::Mostrar_Desktop_Alert_Thread(const QString& rsArchivo, const QString& rsTaskName,
                                                   const QString& rsMensaje) {
    // One snapshot of the settings serves both ways. The lambda copies it and the strings, so a
    // fallback the service triggers later still has valid data.
    const TAjustes ajustes = pAjustes.Ajustes();
    const auto integrada = [this, rsArchivo, rsTaskName, rsMensaje, ajustes] {
        pIntegrada->Mostrar(rsArchivo, rsTaskName, rsMensaje, ajustes, {});
    };
    // The desktop's service answers later; when it does not take the notification, the built-in
    // window shows it then, so a reminder is never left unannounced.
    if (ajustes.pEstiloNotificacion == TEstiloNotificacion::Escritorio)
        Escritorio().Mostrar(rsArchivo, rsTaskName, rsMensaje, ajustes, integrada);
    else
        integrada();
}

// Built and connected on first use only, so the three connections are made once.
TNotificador& TNotificaciones::Escritorio() {
    if (!pEscritorio) {
        pEscritorio = std::make_unique<TNotificadorEscritorio>(Crear_Notificaciones_Escritorio());
        // The answers of the desktop's notification are those of the window's menu and close button.
        connect(pEscritorio.get(), &TNotificadorEscritorio::Snooze, this, &TNotificaciones::SnoozeMenuClick);
        connect(pEscritorio.get(), &TNotificadorEscritorio::Abrir, this, &TNotificaciones::OpenMenuClick);
        // The service's close carries no alert window, so AlertClosed gets nullptr: it stops the
        // sound and only purges dead pointers.
        connect(pEscritorio.get(), &TNotificadorEscritorio::Cerrada, this, [this] { AlertClosed(nullptr); });
    }
    return *pEscritorio;
}

void TNotificaciones::Mostrar_Integrada(const QString& rsArchivo, const QString& rsTaskName, const QString& rsMensaje,
                                        const TAjustes& rAjustes) {
    const int lenguaje = rAjustes.piLenguaje;
    TDesktopAlert* alerta = nullptr;
    try {
        const TAlertaConstruida construida = Construir_Desktop_Alert(
            rsTaskName, rsMensaje, rAjustes.psFontMensaje, pDueno != nullptr ? pDueno->font() : QApplication::font());
        alerta = construida.pAlerta;
        const QSize tamanio = construida.pTamanio;

        // The seconds are widened to qint64 before the multiplication; for example, 30 seconds
        // becomes 30000 ms.
        alerta->Fijar_Duracion(rAjustes.pbDesktopAlertPermanent ? TDesktopAlert::DuracionPermanente
                                                                : qint64(rAjustes.piDesktopAlertDuracion) * 1000);
        alerta->Fijar_Menu(Crear_Menu(alerta, rsArchivo, lenguaje));
        connect(alerta, &TDesktopAlert::MensajeClick, this, &TNotificaciones::OpenMenuClick);
        connect(alerta, &TDesktopAlert::Cerrada, this, &TNotificaciones::AlertClosed);
        alerta->Mostrar(tamanio);
        // The alert is listed only after Mostrar has returned. If any step throws, it is not
        // listed and is deleted below.
        paAlertas.append(alerta);
    } catch (const std::exception& e) {
        // alerta is still null when Construir_Desktop_Alert itself threw, and deleting null does
        // nothing.
        delete alerta;
        MessageBoxBeep(pDueno, QStringLiteral("Error 209. ") + QString::fromLocal8Bit(e.what()),
                       QStringLiteral("Error"), 0, lenguaje);
    }
}

QMenu* TNotificaciones::Crear_Menu(QWidget* rPadre, const QString& rsArchivo, int riLenguaje) {
    const TMenuAlerta menu = Construir_Menu_Alerta(rPadre, riLenguaje);
    menu.pMenu->setObjectName(QStringLiteral("PopupMenuAlerta"));
    for (qsizetype u = 0; u < menu.paSubmenus.size(); ++u)
        menu.paSubmenus.at(u)->setObjectName(QLatin1String(NombresSubmenus[u]));
    for (QAction* item : menu.paSnooze) {
        // Each snooze item carries the task file; the handler reads it back as the hint.
        item->setData(rsArchivo);
        // Run after the menu has finished with the item: a box shown by the snooze may
        // outlive the notification and its menu.
        connect(item, &QAction::triggered, this, [this, item] {
            const QString caption = item->text();
            const QString hint = item->data().toString();
            QMetaObject::invokeMethod(
                this, [this, caption, hint] { SnoozeMenuClick(caption, hint); }, Qt::QueuedConnection);
        });
    }
    menu.pAbrir->setObjectName(QStringLiteral("mOpen"));
    connect(menu.pAbrir, &QAction::triggered, this, &TNotificaciones::OpenMenuClick);
    menu.pSilencio->setObjectName(QStringLiteral("mMute"));
    // Mute captures the file by value, because the menu outlives this call.
    connect(menu.pSilencio, &QAction::triggered, this, [this, rsArchivo] { MuteMenuClick(rsArchivo); });
    return menu.pMenu;
}

void TNotificaciones::SnoozeMenuClick(const QString& rsCaption, const QString& rsHint) {
    const int minutos = Minutos_Del_Caption(rsCaption);
    try {
        // Brings back an auto-deleted file first; a file that is gone altogether only beeps.
        Grabar_Snooze(rsHint, minutos);
        Q_EMIT Tareas_Cambiadas();
    } catch (const EArchivoTareaNoEncontrado&) {
        // pBeep is the replaceable beep from Fijar_Beep.
        pBeep();
    } catch (const EArchivoTarea& e) {
        MessageBoxBeep(pDueno, QStringLiteral("Error 219. ") + e.Texto(), QStringLiteral("Error"), 0,
                       pAjustes.Ajustes().piLenguaje);
    }
    // The reminder's own alert window closes, whatever happened to the file; the windows of
    // other reminders stay until their user answers them.
    pMensajes.Publicar(TMensajesSistema::TMensajeTarea::NerlaOrganizerCloseTask, rsHint);
}

void TNotificaciones::OpenMenuClick() {
    Q_EMIT Abrir_Organizer();
}

void TNotificaciones::MuteMenuClick(const QString& rsArchivo) {
    pSonidos.Stop_Audio_Thread();
    pMensajes.Publicar(TMensajesSistema::TMensajeTarea::NerlaOrganizerMuteTask, rsArchivo);
}

void TNotificaciones::AlertClosed(TDesktopAlert* rAlerta) {
    // The reminder player is shared: this stops whatever reminder sound plays now.
    pSonidos.Stop_Audio_Thread();
    // A QPointer whose alert is already deleted compares equal to null, so the second removeAll
    // purges those entries. With a null rAlerta, both calls do only that purge.
    paAlertas.removeAll(rAlerta);
    paAlertas.removeAll(nullptr);
}

} // namespace Organizer
