#include "platform/Ajustes.h"

#include "platform/AjustesIniciales.h"

#include <QRegularExpression>
#include <utility>

QString Texto_Estilo_Notificacion(TEstiloNotificacion rEstilo) {
    return rEstilo == TEstiloNotificacion::Escritorio ? QString::fromLatin1(EstiloNotificacionDesktop)
                                                      : ClaveNotificationStyle.Defecto();
}

QString Familia_Sin_Fabricante(const QString& rsFamilia) {
    static const QRegularExpression fabricante(QStringLiteral("\\s*\\[[^\\]]*\\]\\s*$"));
    QString familia = rsFamilia;
    familia.remove(fabricante);
    return familia.trimmed();
}

QStringList Familias_Sin_Fabricante(const QStringList& raFamilias) {
    QStringList familias;
    for (const QString& familia : raFamilias) {
        const QString nombre = Familia_Sin_Fabricante(familia);
        if (!nombre.isEmpty() && !familias.contains(nombre))
            familias << nombre;
    }
    return familias;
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
