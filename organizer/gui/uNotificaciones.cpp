/*
 * Shows each fired reminder as a desktop alert window with a snooze, open and mute menu, and turns
 * the menu's choices into task-file writes, signals and system messages.
 * Mostrar_Desktop_Alert_Thread reads the settings through the rAjustes callback at each showing,
 * builds and sizes the alert, and attaches a menu from Crear_Menu. It keeps the alert in paAlertas
 * until AlertClosed drops it. A snooze item carries the task file in its data and its amount in
 * its caption, and SnoozeMenuClick turns that caption back into minutes with Minutos_Del_Caption,
 * so the menu texts and that parser must stay in step. Mute and every alert that closes stop the
 * shared sound player.
 */
#include "organizer/gui/uNotificaciones.h"

#include "common/ArchivoTarea.h"
#include "common/EscriturasTarea.h"
#include "common/TextoFecha.h"
#include "common/audio/SonidosOrganizer.h"
#include "organizer/engine/uGeometriaAlertas.h"
#include "organizer/gui/uDesktopAlert.h"
#include "organizer/gui/uMensajes.h"
#include "platform/MensajesSistema.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QWidget>
#include <climits>
#include <exception>

// Outside any namespace, as the resource's initialiser is declared there.
static void Iniciar_Recursos_Notificaciones() {
    Q_INIT_RESOURCE(notificaciones); // the picture lives in this static library
}

namespace Organizer {

namespace {

// One snooze submenu: its title, the unit word for a count of 1 and for any other count, and the
// counts it offers, in order.
struct TUnidadMenu {
    const char* psTitulo;
    const char* psSingular;
    const char* psPlural;
    QList<int> paCantidades;
};

// Language 1 gives the Spanish texts and any other value the English ones; both languages use the
// same count lists. The unit words must be ones Minutos_Del_Caption recognises, or a snooze falls
// back to plain minutes.
QList<TUnidadMenu> Unidades_Menu(int riLenguaje) {
    const QList<int> minutos{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 30, 40, 50, 60};
    const QList<int> horas{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const QList<int> dias{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    if (riLenguaje == 1)
        return {{"Posponer (Minutos)", "Minuto", "Minutos", minutos},
                {"Posponer (Horas)", "Hora", "Horas", horas},
                {"Posponer (Días)", "Día", "Días", dias}};
    return {{"Snooze (Minutes)", "Minute", "Minutes", minutos},
            {"Snooze (Hours)", "Hour", "Hours", horas},
            {"Snooze (Days)", "Day", "Days", dias}};
}

// Object names of the submenus, indexed by the position of each entry of Unidades_Menu, so both
// lists must keep the same length and order.
const char* const NombresSubmenus[] = {"mSnoozeMinutos", "mSnoozeHoras", "mSnoozeDias"};

// The picture is loaded once, on first use, with the resource registered just before; every alert
// then shares this one icon.
QIcon& Imagen_Desktop_Alert() {
    static QIcon imagen = [] {
        Iniciar_Recursos_Notificaciones();
        return QIcon(QStringLiteral(":/notificaciones/nerla-organizer.svg"));
    }();
    return imagen;
}

} // namespace

// Reads a snooze caption back into minutes: the first word is dropped, the second is the count and
// the rest is the unit. "Snooze 2 Hours" gives 2 × 60 = 120, and "Posponer 3 Días" gives 3 × 1440
// = 4320. Any '&' is removed first, so an accelerator mark in the text does not break the count.
int Minutos_Del_Caption(const QString& rsCaption) {
    QString resto = rsCaption;
    resto.remove(QLatin1Char('&'));
    Extraer_Cadena_Hasta_Signo(resto, QStringLiteral(" "));
    const QString cantidad = Extraer_Cadena_Hasta_Signo(resto, QStringLiteral(" ")).trimmed();
    bool entero = false;
    const int minutos = cantidad.toInt(&entero);
    // A count that is not a whole number snoozes for 5 minutes.
    if (!entero)
        return 5;
    if (resto == QLatin1String("Hour") || resto == QLatin1String("Hours") || resto == QLatin1String("Hora") ||
        resto == QLatin1String("Horas"))
        return minutos * 60;
    if (resto == QLatin1String("Day") || resto == QLatin1String("Days") || resto == QStringLiteral("Día") ||
        resto == QStringLiteral("Días"))
        return minutos * 1440;
    // A unit that is neither hours nor days leaves the count as minutes.
    return minutos;
}

TNotificaciones::TNotificaciones(QWidget* rDueno, std::function<TAjustesNotificacion()> rAjustes,
                                 TSonidosOrganizer& rSonidos, TMensajesSistema& rMensajes)
    : pDueno(rDueno), pAjustes(std::move(rAjustes)), pSonidos(rSonidos), pMensajes(rMensajes),
      pBeep([] { QApplication::beep(); }) {}

TNotificaciones::~TNotificaciones() {
    // The program is ending: the notifications go without stopping a player that may be gone.
    for (const QPointer<TDesktopAlert>& alerta : paAlertas) {
        // QPointer turns null once an alert was deleted elsewhere, so only alerts that still exist
        // are deleted here.
        if (alerta) {
            // Disconnecting first keeps any signal the alert sends while it is deleted from
            // reaching this object as it is destroyed.
            alerta->disconnect(this);
            delete alerta;
        }
    }
}

void TNotificaciones::Mostrar_Desktop_Alert_Thread(const QString& rsArchivo, const QString& rsTaskName,
                                                   const QString& rsMensaje) {
    // Kept outside the try so the error box can still use the language that was read; it stays 0
    // (English) if reading the settings itself throws.
    int lenguaje = 0;
    TDesktopAlert* alerta = nullptr;
    try {
        const TAjustesNotificacion ajustes = pAjustes();
        lenguaje = ajustes.piLenguaje;

        alerta = new TDesktopAlert();
        QFont fuenteMensaje = QApplication::font();
        if (!ajustes.psFontMensaje.isEmpty())
            fuenteMensaje.setFamily(ajustes.psFontMensaje);
        QFont fuenteEncabezado = fuenteMensaje;
        fuenteEncabezado.setBold(true);
        alerta->Fijar_Textos(rsTaskName, rsMensaje);
        alerta->Fijar_Fuentes(fuenteEncabezado, fuenteMensaje);
        alerta->Fijar_Imagen(Imagen_Desktop_Alert());

        // The task name is measured with the owner's font, or with the application font when there
        // is no owner. Each message line is measured with the message font, capped at the alert's
        // maximum width less its margin.
        const QFontMetrics medidasNombre(pDueno != nullptr ? pDueno->font() : QApplication::font());
        const QFontMetrics medidasMensaje(fuenteMensaje);
        QList<TMedidaLinea> lineas;
        for (const QString& linea : alerta->Lineas_Mensaje())
            lineas.append(
                {Ancho_Texto(medidasMensaje, linea, AnchoMaximoAlerta - MargenAnchoLinea), medidasMensaje.height()});
        const QSize tamanio = Tamanio_Desktop_Alert(
            Ancho_Texto(medidasNombre, rsTaskName, AnchoMaximoAlerta - MargenAnchoNombre), lineas);

        // Seconds become thousandths, computed in qint64: the default of 10 gives 10000. A
        // permanent alert gets DuracionPermanente instead.
        alerta->Fijar_Duracion(ajustes.pbDesktopAlertPermanent ? TDesktopAlert::DuracionPermanente
                                                               : qint64(ajustes.piDesktopAlertDuracion) * 1000);
        alerta->Fijar_Menu(Crear_Menu(alerta, rsArchivo, lenguaje));
        connect(alerta, &TDesktopAlert::MensajeClick, this, &TNotificaciones::OpenMenuClick);
        connect(alerta, &TDesktopAlert::Cerrada, this, &TNotificaciones::AlertClosed);
        alerta->Mostrar(tamanio);
        // Only an alert shown without error is tracked; the catch deletes one that failed before
        // this point.
        paAlertas.append(alerta);
    } catch (const std::exception& e) {
        // When the alert was never created this deletes a null pointer, which does nothing.
        delete alerta;
        MessageBoxBeep(pDueno, QStringLiteral("Error 209. ") + QString::fromLocal8Bit(e.what()),
                       QStringLiteral("Error"), 0, lenguaje);
    }
}

// The menu is a child of rPadre, so it is deleted together with it. Every snooze item stores
// rsArchivo as its data, and its caption holds the amount.
QMenu* TNotificaciones::Crear_Menu(QWidget* rPadre, const QString& rsArchivo, int riLenguaje) {
    const bool espaniol = riLenguaje == 1;
    auto* menu = new QMenu(rPadre);
    menu->setObjectName(QStringLiteral("PopupMenuAlerta"));
    const QString verbo = espaniol ? QStringLiteral("Posponer") : QStringLiteral("Snooze");
    const QList<TUnidadMenu> unidades = Unidades_Menu(riLenguaje);
    for (qsizetype u = 0; u < unidades.size(); ++u) {
        const TUnidadMenu& unidad = unidades.at(u);
        QMenu* submenu = menu->addMenu(QString::fromUtf8(unidad.psTitulo));
        submenu->setObjectName(QLatin1String(NombresSubmenus[u]));
        for (int cantidad : unidad.paCantidades) {
            // A count of 1 takes the singular word, giving "Snooze 1 Minute" but "Snooze 2
            // Minutes".
            const QString palabra = QString::fromUtf8(cantidad == 1 ? unidad.psSingular : unidad.psPlural);
            QAction* item =
                submenu->addAction(verbo + QLatin1Char(' ') + QString::number(cantidad) + QLatin1Char(' ') + palabra);
            item->setData(rsArchivo);
            // Run after the menu has finished with the item: a box shown by the snooze may
            // outlive the notification and its menu.
            connect(item, &QAction::triggered, this, [this, item] {
                // Text and data are copied now as plain values, so the queued call never touches
                // the item later.
                const QString caption = item->text();
                const QString hint = item->data().toString();
                QMetaObject::invokeMethod(
                    this, [this, caption, hint] { SnoozeMenuClick(caption, hint); }, Qt::QueuedConnection);
            });
        }
    }
    menu->addSeparator();
    QAction* abrir =
        menu->addAction(espaniol ? QStringLiteral("Abrir Organizador Nerla") : QStringLiteral("Open Nerla Organizer"));
    abrir->setObjectName(QStringLiteral("mOpen"));
    connect(abrir, &QAction::triggered, this, &TNotificaciones::OpenMenuClick);
    menu->addSeparator();
    QAction* silencio = menu->addAction(espaniol ? QStringLiteral("Silencio") : QStringLiteral("Mute"));
    silencio->setObjectName(QStringLiteral("mMute"));
    connect(silencio, &QAction::triggered, this, &TNotificaciones::MuteMenuClick);
    return menu;
}

void TNotificaciones::SnoozeMenuClick(const QString& rsCaption, const QString& rsHint) {
    // The caption is parsed before the try, so a caption Minutos_Del_Caption cannot read still
    // snoozes for 5 minutes.
    const int minutos = Minutos_Del_Caption(rsCaption);
    try {
        // Brings back an auto-deleted file first; a file that is gone altogether only beeps.
        Grabar_Snooze(rsHint, minutos);
        // This signal is sent only after a write that did not throw.
        emit Tareas_Cambiadas();
    } catch (const EArchivoTareaNoEncontrado&) {
        // A task file that no longer exists only beeps, with no message box.
        pBeep();
    } catch (const EArchivoTarea& e) {
        MessageBoxBeep(pDueno, QStringLiteral("Error 219. ") + e.Texto(), QStringLiteral("Error"), 0,
                       pAjustes().piLenguaje);
    }
    // Every open alert window of the reminder closes, whatever happened to the file.
    pMensajes.Publicar(TMensajesSistema::TMensaje::NerlaOrganizerClose);
}

void TNotificaciones::OpenMenuClick() {
    emit Abrir_Organizer();
}

void TNotificaciones::MuteMenuClick() {
    // The sound stops here first, and then the mute message is published through the system
    // messages.
    pSonidos.Stop_Audio_Thread();
    pMensajes.Publicar(TMensajesSistema::TMensaje::NerlaOrganizerMute);
}

void TNotificaciones::AlertClosed(TDesktopAlert* rAlerta) {
    // The reminder player is shared: this stops whatever reminder sound plays now.
    pSonidos.Stop_Audio_Thread();
    paAlertas.removeAll(rAlerta);
    // This also drops the entries whose alerts were deleted elsewhere, which QPointer has already
    // turned null.
    paAlertas.removeAll(nullptr);
}

} // namespace Organizer
