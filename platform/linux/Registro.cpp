#include "platform/Registro.h"

#include "common/ArchivosPrivados.h"
#include "platform/linux/EntradaAutostart.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString RutaRelativa = QStringLiteral("/Nerla Organizer/Nerla Organizer.conf");
// Run values other than the program's own have no autostart entry of their own; they are kept
// in the settings file so that nothing written is lost.
const QString GrupoRun = QStringLiteral("Run/");

bool Es_Entrada_Autostart(int riQuien, int riLlave, const QString& rsNombreKey) {
    return riQuien == HKEY_CURRENT_USER && riLlave == LlaveRun && rsNombreKey == QLatin1String(ValorRun);
}

QString Clave_Ini(int riLlave, const QString& rsNombreKey) {
    return riLlave == LlaveRun ? GrupoRun + rsNombreKey : rsNombreKey;
}

QString Leer_De_Ini(const QString& rsArchivo, const QString& rsClave, const QString& rsDefault) {
    if (rsArchivo.isEmpty() || !QFileInfo(rsArchivo).isFile())
        return rsDefault;
    QSettings ini(rsArchivo, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return rsDefault;
    const QVariant valor = ini.value(rsClave);
    if (!valor.isValid())
        return QString();
    return valor.typeId() == QMetaType::QString ? valor.toString() : rsDefault;
}

bool Escribir_En_Ini(const QString& rsClave, const QVariant& rValor) {
    const QString archivo = TRegistro::Archivo_Usuario();
    if (!QFileInfo::exists(archivo) && !rValor.isValid())
        return true; // nothing to remove
    if (!Crear_Carpeta_Privada(QFileInfo(archivo).absolutePath()))
        return false;
    // QSettings gives the file it writes the mode of the one it replaces (the umask's when there
    // is none), so the file is 0600 under its name before any value goes into it.
    if (QFileInfo::exists(archivo) ? !Hacer_Privado(archivo) : !Grabar_Archivo_Privado(archivo, QByteArray()))
        return false;
    QSettings ini(archivo, QSettings::IniFormat);
    if (rValor.isValid())
        ini.setValue(rsClave, rValor);
    else
        ini.remove(rsClave);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

} // namespace

bool TRegistro::Raiz_Valida(int riQuien) {
    return riQuien == HKEY_CURRENT_USER || riQuien == HKEY_LOCAL_MACHINE;
}

QString TRegistro::Archivo_Usuario() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + RutaRelativa;
}

QString TRegistro::Archivo_Sistema() {
    QStringList carpetas = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    carpetas.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    for (const QString& carpeta : carpetas) {
        if (QFileInfo(carpeta + RutaRelativa).isFile())
            return carpeta + RutaRelativa;
    }
    return QString();
}

QString TRegistro::Archivo_Autostart() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/nerla-organizer.desktop");
}

QString TRegistro::Leer(int riQuien, int riLlave, const QString& rsNombreKey, const QString& rsDefault) const {
    if (Es_Entrada_Autostart(riQuien, riLlave, rsNombreKey))
        return Leer_Entrada_Autostart(Archivo_Autostart()).value_or(rsDefault);
    if (riQuien == HKEY_CURRENT_USER)
        return Leer_De_Ini(Archivo_Usuario(), Clave_Ini(riLlave, rsNombreKey), rsDefault);
    if (riQuien == HKEY_LOCAL_MACHINE && riLlave != LlaveRun)
        return Leer_De_Ini(Archivo_Sistema(), rsNombreKey, rsDefault);
    return rsDefault;
}

bool TRegistro::Grabar(int riQuien, int riLlave, const QString& rsNombreKey, const QString& rsValorAGrabar) const {
    if (Es_Entrada_Autostart(riQuien, riLlave, rsNombreKey))
        return Grabar_Entrada_Autostart(Archivo_Autostart(), rsValorAGrabar);
    if (riQuien != HKEY_CURRENT_USER)
        return false;
    return Escribir_En_Ini(Clave_Ini(riLlave, rsNombreKey), rsValorAGrabar);
}

bool TRegistro::Borrar(int riQuien, int riLlave, const QString& rsNombreKey) const {
    if (Es_Entrada_Autostart(riQuien, riLlave, rsNombreKey))
        return Borrar_Entrada_Autostart(Archivo_Autostart());
    if (riQuien != HKEY_CURRENT_USER)
        return false;
    return Escribir_En_Ini(Clave_Ini(riLlave, rsNombreKey), QVariant());
}
