#include "platform/Ajustes.h"

#include "platform/AjustesIniciales.h"

#include <utility>

QString Texto_Estilo_Notificacion(TEstiloNotificacion rEstilo) {
    return rEstilo == TEstiloNotificacion::Escritorio ? QString::fromLatin1(EstiloNotificacionDesktop)
                                                      : ClaveNotificationStyle.Defecto();
}

TAlmacenAjustes::TAlmacenAjustes(QObject* rPadre) : QObject(rPadre) {}

TAlmacenAjustes::~TAlmacenAjustes() = default;

void TAlmacenAjustes::Leer(const TRegistro& rRegistro, const QString& rsArchivoPrograma,
                           const std::function<bool(const QString&)>& rFuenteInstalada, const QLocale& rLocale) {
    const int lenguaje = Leer_Lenguaje_Inicial(rRegistro, rLocale);
    pAjustes = Leer_Ajustes_Iniciales(rRegistro, rsArchivoPrograma, rFuenteInstalada);
    pAjustes.piLenguaje = lenguaje;
}

void TAlmacenAjustes::Fijar(const TAjustes& rNuevos) {
    if (rNuevos == pAjustes)
        return;
    const TAjustes anteriores = std::exchange(pAjustes, rNuevos);
    // A copy: a follower that changes the settings again must not change what the next one hears.
    const TAjustes nuevos = pAjustes;
    Q_EMIT Ajustes_Cambiados(nuevos, anteriores);
}
