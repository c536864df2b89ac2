#include "organizer/gui/uNotificaciones.h"

namespace Organizer {

TNotificaciones::TNotificaciones(QWidget* rDueno, std::function<TAjustesNotificacion()> rAjustes,
                                 TSonidosOrganizer& rSonidos, TMensajesSistema& rMensajes)
    : pDueno(rDueno), pAjustes(std::move(rAjustes)), pSonidos(rSonidos), pMensajes(rMensajes) {}

TNotificaciones::~TNotificaciones() = default;

void TNotificaciones::Mostrar_Desktop_Alert_Thread(const QString&, const QString&, const QString&) {
    // The notification window comes with its own change.
}

} // namespace Organizer
