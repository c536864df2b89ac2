#include "platform/Registro.h"

#include "common/ArchivosPrivados.h"
#include "platform/linux/EntradaAutostart.h"

#include "platform/Avisos.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <ctime>
#include <map>
#include <memory>
#include <sys/stat.h>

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

// A settings file takes a few kilobytes; a larger one is refused before it is parsed.
constexpr qint64 kBytesMaximoAjustes = qint64{1024} * 1024;

// What identifies one content of a file: a write by anybody changes at least one of these.
struct TSello {
    dev_t pDispositivo = 0;
    ino_t pNodo = 0;
    off_t pTamano = 0;
    timespec pModificado{};
    timespec pCambiado{};

    explicit TSello(const struct stat& rEstado)
        : pDispositivo(rEstado.st_dev), pNodo(rEstado.st_ino), pTamano(rEstado.st_size), pModificado(rEstado.st_mtim),
          pCambiado(rEstado.st_ctim) {}
    bool operator==(const TSello& rOtro) const {
        return pDispositivo == rOtro.pDispositivo && pNodo == rOtro.pNodo && pTamano == rOtro.pTamano &&
               pModificado.tv_sec == rOtro.pModificado.tv_sec && pModificado.tv_nsec == rOtro.pModificado.tv_nsec &&
               pCambiado.tv_sec == rOtro.pCambiado.tv_sec && pCambiado.tv_nsec == rOtro.pCambiado.tv_nsec;
    }
};

// The settings files as this process parsed them (the program's settings themselves are kept by
// TAlmacenAjustes, Ajustes.h). Each settings file is parsed once per process and again only when it changed on disk, so
// the many reads of a start cost one parse, however large the file. QSettings keeps its own parse of a file and reads
// it again only when its size or its time (to the millisecond) changed, so a write of the same size within the same
// millisecond as the last read is not seen before the next one. One lock serialises every use: a QSettings object is
// not to be shared between threads unguarded.
class TArchivosAjustes {
public:
    static TArchivosAjustes& Instancia() {
        static TArchivosAjustes archivos;
        return archivos;
    }

    // Runs rAccion on the parsed file under the lock. False, without calling it, when the file is
    // missing (and rbCrear is false) or is no regular file of a bounded size; the latter is
    // reported once.
    template <class TAccion> bool Con_Archivo(const QString& rsArchivo, bool rbCrear, TAccion rAccion) {
        QMutexLocker lock(&pGuardia);
        struct stat estado {};
        const QByteArray nombre = QFile::encodeName(rsArchivo);
        if (::stat(nombre.constData(), &estado) != 0) {
            if (errno != ENOENT || !rbCrear)
                return false;
            // Created 0600 and empty, so the file is private under its name before any value goes in.
            if (!Grabar_Archivo_Privado(rsArchivo, QByteArray()) || ::stat(nombre.constData(), &estado) != 0)
                return false;
        }
        // Never handed to QSettings, which would wait on a FIFO or read a device without end.
        if (!S_ISREG(estado.st_mode) || estado.st_size > kBytesMaximoAjustes) {
            pAbiertos.erase(rsArchivo);
            Avisar_Una_Vez(QStringLiteral("Ajustes:") + rsArchivo,
                           QStringLiteral("Cannot read the settings file ") + rsArchivo + QStringLiteral(": ") +
                               (S_ISREG(estado.st_mode)
                                    ? QStringLiteral("larger than ") + QString::number(kBytesMaximoAjustes) +
                                          QStringLiteral(" bytes")
                                    : QStringLiteral("it is ") + Tipo_De_Archivo(estado.st_mode) +
                                          QStringLiteral(", not a regular file")) +
                               QStringLiteral("; the default settings are used"));
            return false;
        }
        auto abierto = pAbiertos.find(rsArchivo);
        if (abierto == pAbiertos.end() || !(abierto->second.pSello == TSello(estado))) {
            pAbiertos.erase(rsArchivo);
            abierto = pAbiertos
                          .emplace(rsArchivo, TAbierto{std::make_unique<QSettings>(rsArchivo, QSettings::IniFormat),
                                                       TSello(estado)})
                          .first;
        }
        QSettings& ini = *abierto->second.pIni;
        const bool hecho = rAccion(ini);
        // What was written is on disk now: remember its new state, so it is not parsed again. A
        // failed write leaves values in memory that are not on disk; they are dropped.
        if (hecho && ::stat(nombre.constData(), &estado) == 0)
            abierto->second.pSello = TSello(estado);
        else if (!hecho)
            pAbiertos.erase(abierto);
        return hecho;
    }

private:
    struct TAbierto {
        std::unique_ptr<QSettings> pIni;
        TSello pSello;
    };
    QMutex pGuardia;
    std::map<QString, TAbierto> pAbiertos;
};

QString Leer_De_Ini(const QString& rsArchivo, const QString& rsClave, const QString& rsDefault) {
    QString leido = rsDefault;
    if (rsArchivo.isEmpty())
        return leido;
    TArchivosAjustes::Instancia().Con_Archivo(rsArchivo, false, [&](QSettings& rIni) {
        if (rIni.status() != QSettings::NoError)
            return true;
        const QVariant valor = rIni.value(rsClave);
        if (!valor.isValid())
            leido = QString();
        else if (valor.typeId() == QMetaType::QString)
            leido = valor.toString();
        return true;
    });
    return leido;
}

bool Escribir_En_Ini(const QString& rsClave, const QVariant& rValor) {
    const QString archivo = TRegistro::Archivo_Usuario();
    if (!QFileInfo::exists(archivo) && !rValor.isValid())
        return true; // nothing to remove
    if (!Crear_Carpeta_Privada(QFileInfo(archivo).absolutePath()))
        return false;
    // QSettings gives the file it writes the mode of the one it replaces: an existing file is made
    // 0600 first (a new one is created 0600).
    if (QFileInfo::exists(archivo) && !Hacer_Privado(archivo))
        return false;
    return TArchivosAjustes::Instancia().Con_Archivo(archivo, true, [&](QSettings& rIni) {
        if (rValor.isValid())
            rIni.setValue(rsClave, rValor);
        else
            rIni.remove(rsClave);
        rIni.sync();
        return rIni.status() == QSettings::NoError;
    });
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
