#include "EntornoPrueba.h"

#include "BusPrivado.h"

#include "common/Reloj.h"
#include "platform/Avisos.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {
std::unique_ptr<QTemporaryDir>& Carpeta() {
    static std::unique_ptr<QTemporaryDir> carpeta;
    return carpeta;
}

void Poner(const char* rsNombre, const QString& rsValor) {
    qputenv(rsNombre, rsValor.toUtf8());
}

// A home of its own with the XDG folders in it, so settings, reminders and sounds never touch the
// real ones nor those of another test case.
void Nueva_Carpeta() {
    Carpeta() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/nerla-test-XXXXXX"));
    const QString base = Carpeta()->path();
    for (const char* sub : {"config", "data", "cache", "runtime", "xdg-config-dirs"})
        QDir(base).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(base + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Poner("HOME", base);
    Poner("XDG_CONFIG_HOME", base + QStringLiteral("/config"));
    Poner("XDG_DATA_HOME", base + QStringLiteral("/data"));
    Poner("XDG_CACHE_HOME", base + QStringLiteral("/cache"));
    Poner("XDG_RUNTIME_DIR", base + QStringLiteral("/runtime"));
    Poner("XDG_CONFIG_DIRS", base + QStringLiteral("/xdg-config-dirs"));
}

std::map<std::string, std::string> Variables() {
    std::map<std::string, std::string> variables;
    for (char** v = environ; *v; ++v) {
        const std::string entrada(*v);
        const std::size_t igual = entrada.find('=');
        if (igual != std::string::npos)
            variables[entrada.substr(0, igual)] = entrada.substr(igual + 1);
    }
    return variables;
}

// Every case starts as the first case of a process does, whatever the cases before it left: the
// environment and working folder of the start (a case may point them elsewhere), folders of its own, the
// system clock and no notice given yet. What a case left queued for deletion goes before the next
// one starts.
class TReinicioPorCaso : public ::testing::EmptyTestEventListener {
public:
    TReinicioPorCaso() : paInicio(Variables()), psTrabajo(QDir::currentPath()) {}

    void OnTestStart(const ::testing::TestInfo&) override {
        for (const auto& [nombre, valor] : Variables())
            if (!paInicio.count(nombre))
                qunsetenv(nombre.c_str());
        for (const auto& [nombre, valor] : paInicio)
            qputenv(nombre.c_str(), QByteArray::fromStdString(valor));
        tzset();
        QDir::setCurrent(psTrabajo);
        Nueva_Carpeta();
        Reloj::Restablecer();
        Fijar_Destino_Avisos({});
        Olvidar_Avisos();
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Reloj::Restablecer();
        Fijar_Destino_Avisos({});
        Carpeta().reset();
    }

private:
    const std::map<std::string, std::string> paInicio;
    const QString psTrabajo;
};
} // namespace

QString Carpeta_De_Prueba() {
    return Carpeta()->path();
}

void Preparar_Entorno_De_Prueba() {
    Nueva_Carpeta();
    qputenv("TZ", "UTC");
    tzset();
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LANGUAGE");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("NERLA_AUDIO_SINK"))
        qputenv("NERLA_AUDIO_SINK", "fakesink sync=true");
    // GStreamer's plugin registry, made once for the whole run (tests/CMakeLists.txt), rather than
    // rebuilt by each test process in its empty cache folder. The programs the tests start
    // inherit it.
    const QString bin = qEnvironmentVariable("NERLA_BIN_DIR");
    if (qEnvironmentVariableIsEmpty("GST_REGISTRY") && !bin.isEmpty())
        qputenv("GST_REGISTRY", QFile::encodeName(bin + QStringLiteral("/../gst-registry-tests.bin")));
    qunsetenv("NERLA_NOW");
}

void Preparar_Cada_Caso() {
    Preparar_Bus_De_Sesion();
    ::testing::UnitTest::GetInstance()->listeners().Append(new TReinicioPorCaso);
}

ZonaHorariaDePrueba::ZonaHorariaDePrueba(const char* rsZona) : psAnterior(qgetenv("TZ")) {
    qputenv("TZ", rsZona);
    tzset();
}

ZonaHorariaDePrueba::~ZonaHorariaDePrueba() {
    qputenv("TZ", psAnterior);
    tzset();
}

bool Bloquear_Archivo(const QString& rsRuta) {
    QFile::remove(rsRuta);
    return QDir().mkpath(rsRuta + QStringLiteral("/bloqueo"));
}
