#include "organizer/gui/notifications/uNotificadorEscritorio.h"

#include "common/ArchivoTarea.h"
#include "common/CargarTareas.h"
#include "common/TipoTarea.h"
#include "organizer/gui/base/uTextos.h"
#include "platform/NotificacionesEscritorio.h"

namespace Organizer {

namespace {

// The reminder's own language; the program's when the file cannot be read now.
int Lenguaje_Tarea(const QString& rsArchivo, int riLenguajePrograma) {
    TTipoTarea tarea;
    try {
        if (Leer_Tarea(rsArchivo, tarea) == 0)
            return tarea.tiLenguaje;
    } catch (const EArchivoTarea&) {
    }
    return riLenguajePrograma;
}

QString Caption_Snooze(int riLenguaje) {
    return Texto(riLenguaje, "Snooze %1 Minutes", "Posponer %1 Minutos").arg(TNotificadorEscritorio::MinutosSnooze);
}

} // namespace

TNotificadorEscritorio::TNotificadorEscritorio(std::unique_ptr<TNotificacionesEscritorio> rServicio)
    : pServicio(std::move(rServicio)) {
    connect(pServicio.get(), &TNotificacionesEscritorio::Accion, this, &TNotificadorEscritorio::Al_Accion);
    connect(pServicio.get(), &TNotificacionesEscritorio::Cerrada, this, &TNotificadorEscritorio::Al_Cerrar);
}

TNotificadorEscritorio::~TNotificadorEscritorio() {
    pServicio->disconnect(this);
    for (auto u = paArchivos.cbegin(); u != paArchivos.cend(); ++u)
        pServicio->Cerrar(u.key());
}

void TNotificadorEscritorio::Mostrar(const QString& rsArchivo, const QString& rsTaskName, const QString& rsMensaje,
                                     const TAjustes& rAjustes, const std::function<void()>& rEnSuLugar) {
    const int l = Lenguaje_Tarea(rsArchivo, rAjustes.piLenguaje);
    TNotificacionesEscritorio::TNotificacion notificacion;
    notificacion.psPrograma = Texto(l, "Nerla Organizer", "Organizador Nerla");
    notificacion.psTitulo = rsTaskName;
    notificacion.psCuerpo = rsMensaje;
    notificacion.paAcciones = {{QLatin1String(AccionSnooze), Caption_Snooze(l)},
                               {QLatin1String(AccionAbrir), Texto(l, "Open", "Abrir")},
                               {QLatin1String(AccionCerrar), Texto(l, "Close", "Cerrar")}};
    notificacion.pbResidente = rAjustes.pbDesktopAlertPermanent;
    notificacion.piDuracionMs = rAjustes.piDesktopAlertDuracion * 1000;
    // The service outlives no notifier: its answer never comes to a notifier that is gone.
    pServicio->Mostrar(notificacion, [this, rsArchivo, rEnSuLugar](std::optional<uint> rId) {
        if (rId)
            paArchivos.insert(*rId, rsArchivo);
        else
            rEnSuLugar();
    });
}

void TNotificadorEscritorio::Al_Accion(uint riId, const QString& rsClave) {
    // The service reports the notifications of every program: only ours are answered, once.
    if (!paArchivos.contains(riId))
        return;
    const QString archivo = paArchivos.take(riId);
    // A resident notification stays after a button; the answer has been given, so it goes.
    pServicio->Cerrar(riId);
    Q_EMIT Cerrada();
    if (rsClave == QLatin1String(AccionSnooze))
        Q_EMIT Snooze(Caption_Snooze(0), archivo);
    // A click on the notification itself opens, as a click on the built-in message does.
    else if (rsClave == QLatin1String(AccionAbrir) || rsClave == QLatin1String("default"))
        Q_EMIT Abrir();
}

void TNotificadorEscritorio::Al_Cerrar(uint riId) {
    if (paArchivos.remove(riId))
        Q_EMIT Cerrada();
}

} // namespace Organizer
