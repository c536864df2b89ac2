#include "EntornoPrueba.h"

#include <QDir>
#include <QTemporaryDir>
#include <ctime>

namespace {
QTemporaryDir& Carpeta() {
    static QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/nerla-test-XXXXXX"));
    return carpeta;
}

void Poner(const char* rsNombre, const QString& rsValor) { qputenv(rsNombre, rsValor.toUtf8()); }
} // namespace

QString Carpeta_De_Prueba() { return Carpeta().path(); }

void Preparar_Entorno_De_Prueba() {
    const QString base = Carpeta().path();
    for (const char* sub : {"config", "data", "cache", "runtime", "xdg-config-dirs"})
        QDir(base).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(base + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                 QFileDevice::ExeOwner);
    Poner("HOME", base);
    Poner("XDG_CONFIG_HOME", base + QStringLiteral("/config"));
    Poner("XDG_DATA_HOME", base + QStringLiteral("/data"));
    Poner("XDG_CACHE_HOME", base + QStringLiteral("/cache"));
    Poner("XDG_RUNTIME_DIR", base + QStringLiteral("/runtime"));
    Poner("XDG_CONFIG_DIRS", base + QStringLiteral("/xdg-config-dirs"));
    qputenv("TZ", "UTC");
    tzset();
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LANGUAGE");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("NERLA_AUDIO_SINK"))
        qputenv("NERLA_AUDIO_SINK", "fakesink sync=true");
    qunsetenv("NERLA_NOW");
}

ZonaHorariaDePrueba::ZonaHorariaDePrueba(const char* rsZona) : psAnterior(qgetenv("TZ")) {
    qputenv("TZ", rsZona);
    tzset();
}

ZonaHorariaDePrueba::~ZonaHorariaDePrueba() {
    qputenv("TZ", psAnterior);
    tzset();
}
