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

TCambioAjuste Cambio_Start_With_Windows(bool rbActivo, const QString& rsArchivoPrograma) {
    return {LlaveRun, QString::fromLatin1(ValorRun), rbActivo ? Linea_Run_Esperada(rsArchivoPrograma) : QString(),
            [rbActivo](TAjustes& fAjustes) { fAjustes.pbStartWithWindows = rbActivo; }};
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

qsizetype TAlmacenAjustes::Grabar(const QList<TCambioAjuste>& raCambios) {
    // A value that is missing reads back as empty text; a file that cannot be read gives this,
    // which no written value equals, so an unreadable file never passes for a stored value.
    static const QString LecturaFallida = QStringLiteral("\x01");
    const TRegistro registro;
    TAjustes nuevos = pAjustes;
    qsizetype grabados = 0;
    for (const TCambioAjuste& cambio : raCambios) {
        if (cambio.psValor.isNull())
            registro.Borrar(HKEY_CURRENT_USER, cambio.piLlave, cambio.psNombre);
        else
            registro.Grabar(HKEY_CURRENT_USER, cambio.piLlave, cambio.psNombre, cambio.psValor);
        const QString leido = registro.Leer(HKEY_CURRENT_USER, cambio.piLlave, cambio.psNombre, LecturaFallida);
        // A removed value reads back as empty text, which a null text equals.
        if (leido != cambio.psValor)
            break;
        if (cambio.pAplicar)
            cambio.pAplicar(nuevos);
        ++grabados;
    }
    Fijar(nuevos);
    return grabados;
}
