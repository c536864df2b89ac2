/*
 * Keeps one private dbus-daemon per environment variable in a process-wide map, exporting its
 * address into that variable; a later request reuses it unless it stopped. The first start
 * registers a post routine killing them all at application teardown.
 */
#include "BusPrivado.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace {

struct TDaemon {
    std::unique_ptr<QProcess> pProceso;
    QString psDireccion;
};

std::map<std::string, TDaemon>& Daemons() {
    static std::map<std::string, TDaemon> daemons;
    return daemons;
}

// Ends the buses while the application, which their processes need, still exists.
void Cerrar_Daemons() {
    for (auto& [variable, daemon] : Daemons()) {
        daemon.pProceso->kill();
        daemon.pProceso->waitForFinished(5000);
    }
    Daemons().clear();
}

TDaemon Iniciar_Daemon() {
    TDaemon daemon{std::make_unique<QProcess>(), QString()};
    // --nofork keeps the daemon a child that kill reaches; its address is the first stdout line.
    daemon.pProceso->start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                           QStringLiteral("--print-address=1")});
    // On either 10-second wait failing, the address stays empty.
    if (daemon.pProceso->waitForStarted(10000) && daemon.pProceso->waitForReadyRead(10000))
        daemon.psDireccion = QString::fromUtf8(daemon.pProceso->readLine()).trimmed();
    return daemon;
}

} // namespace

TBusPrivado::TBusPrivado(const char* rsVariable) {
    auto encontrado = Daemons().find(rsVariable);
    if (encontrado == Daemons().end() || encontrado->second.pProceso->state() != QProcess::Running) {
        // The static registers the routine once per process.
        [[maybe_unused]] static const bool cierreRegistrado = (qAddPostRoutine(Cerrar_Daemons), true);
        TDaemon nuevo = Iniciar_Daemon();
        EXPECT_FALSE(nuevo.psDireccion.isEmpty())
            << "dbus-daemon did not start: " << qPrintable(nuevo.pProceso->errorString());
        // This replaces a stopped daemon's entry.
        encontrado = Daemons().insert_or_assign(rsVariable, std::move(nuevo)).first;
    }
    psDireccion = encontrado->second.psDireccion;
    qputenv(rsVariable, psDireccion.toUtf8());
}

void Preparar_Bus_De_Sesion() {
    // The daemon outlives bus, held in the map.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() > 1 && !GTEST_FLAG_GET(list_tests))
        TBusPrivado bus;
}
