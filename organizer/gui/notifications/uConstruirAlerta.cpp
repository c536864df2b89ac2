/*
 * Builds a notification window and its drop-down menu without showing either.
 * Construir_Desktop_Alert sets the texts, fonts and shared image on a new TDesktopAlert, then
 * measures the header and each message line so that Tamanio_Desktop_Alert can give the window's
 * size. The caller receives the window and size together and must show it itself.
 * Construir_Menu_Alerta fills a new QMenu from the three snooze units of Unidades_Menu, adds Open
 * and Mute, and returns the actions so the caller can connect them.
 */
#include "organizer/gui/notifications/uConstruirAlerta.h"

#include "organizer/engine/uGeometriaAlertas.h"
#include "organizer/gui/notifications/uDesktopAlert.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QMenu>

// Outside any namespace, as the resource's initialiser is declared there.
static void Iniciar_Recursos_Notificaciones() {
    Q_INIT_RESOURCE(notificaciones); // the picture lives in this static library
}

namespace Organizer {

namespace {

// One snooze submenu: its title, the unit word for a count of one and for any other count, and the
// counts it offers.
struct TUnidadMenu {
    const char* psTitulo;
    const char* psSingular;
    const char* psPlural;
    QList<int> paCantidades;
};

// Language 1 gets Spanish captions and any other value gets English; both languages offer the same
// counts.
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

// The icon is loaded once, on first use, after the library's resources are registered so the
// resource path resolves; later calls return the same icon.
QIcon& Imagen_Desktop_Alert() {
    static QIcon imagen = [] {
        Iniciar_Recursos_Notificaciones();
        return QIcon(QStringLiteral(":/notificaciones/nerla-organizer.svg"));
    }();
    return imagen;
}

} // namespace

TAlertaConstruida Construir_Desktop_Alert(const QString& rsEncabezado, const QString& rsMensaje,
                                          const QString& rsFontMensaje, const QFont& rFuenteNombre) {
    // The alert is created before the try block, so a throw while it is set up or measured deletes
    // it and rethrows; on a normal return the caller owns it.
    auto* alerta = new TDesktopAlert();
    try {
        QFont fuenteMensaje = QApplication::font();
        if (!rsFontMensaje.isEmpty())
            fuenteMensaje.setFamily(rsFontMensaje);
        QFont fuenteEncabezado = fuenteMensaje;
        fuenteEncabezado.setBold(true);
        alerta->Fijar_Textos(rsEncabezado, rsMensaje);
        alerta->Fijar_Fuentes(fuenteEncabezado, fuenteMensaje);
        alerta->Fijar_Imagen(Imagen_Desktop_Alert());

        const QFontMetrics medidasNombre(rFuenteNombre);
        const QFontMetrics medidasMensaje(fuenteMensaje);
        QList<TMedidaLinea> lineas;
        for (const QString& linea : alerta->Lineas_Mensaje())
            lineas.append(
                {Ancho_Texto(medidasMensaje, linea, AnchoMaximoAlerta - MargenAnchoLinea), medidasMensaje.height()});
        // The header is measured in the owner's name font, not in the bold header font set on the
        // alert.
        const QSize tamanio = Tamanio_Desktop_Alert(
            Ancho_Texto(medidasNombre, rsEncabezado, AnchoMaximoAlerta - MargenAnchoNombre), lineas);
        return {alerta, tamanio};
    } catch (...) {
        delete alerta;
        throw;
    }
}

TMenuAlerta Construir_Menu_Alerta(QWidget* rPadre, int riLenguaje) {
    const bool espaniol = riLenguaje == 1;
    TMenuAlerta menu;
    menu.pMenu = new QMenu(rPadre);
    const QString verbo = espaniol ? QStringLiteral("Posponer") : QStringLiteral("Snooze");
    for (const TUnidadMenu& unidad : Unidades_Menu(riLenguaje)) {
        QMenu* submenu = menu.pMenu->addMenu(QString::fromUtf8(unidad.psTitulo));
        menu.paSubmenus.append(submenu);
        for (int cantidad : unidad.paCantidades) {
            // The singular is used only for a count of one: "Snooze 1 Minute", but "Snooze 15
            // Minutes".
            const QString palabra = QString::fromUtf8(cantidad == 1 ? unidad.psSingular : unidad.psPlural);
            // paSnooze ends up in menu order: minutes, then hours, then days, each in ascending
            // count.
            menu.paSnooze.append(
                submenu->addAction(verbo + QLatin1Char(' ') + QString::number(cantidad) + QLatin1Char(' ') + palabra));
        }
    }
    menu.pMenu->addSeparator();
    menu.pAbrir = menu.pMenu->addAction(espaniol ? QStringLiteral("Abrir Organizador Nerla")
                                                 : QStringLiteral("Open Nerla Organizer"));
    menu.pMenu->addSeparator();
    menu.pSilencio = menu.pMenu->addAction(espaniol ? QStringLiteral("Silencio") : QStringLiteral("Mute"));
    return menu;
}

} // namespace Organizer
