// How long showing a taskbar notification holds the window's thread (and the alert thread, which
// waits for it): an everyday reminder, and one with a million-character name and 500 message
// lines of 10,000 characters each.
#include "common/audio/SonidosOrganizer.h"
#include "organizer/gui/notifications/uDesktopAlert.h"
#include "organizer/gui/notifications/uNotificaciones.h"
#include "platform/MensajesSistema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Organizer;

namespace {

// Only the call that shows the alert is timed. Closing the alerts and handing out events happen
// with timing paused, so each iteration starts with no alert windows left over from the one
// before.
void Mostrar_Notificaciones(benchmark::State& state, const QString& rsNombre, const QString& rsMensaje) {
    QWidget dueno;
    TSonidosOrganizer sonidos;
    auto mensajes = Crear_Mensajes_Sistema();
    TAlmacenAjustes almacen;
    TAjustes ajustes;
    ajustes.psFontMensaje = QStringLiteral("DejaVu Sans");
    almacen.Fijar(ajustes);
    TNotificaciones notificaciones(&dueno, almacen, sonidos, *mensajes);
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        notificaciones.Mostrar_Desktop_Alert_Thread(QStringLiteral("/tmp/data.od"), rsNombre, rsMensaje);
        // The benchmarks use manual time, so this elapsed time is the figure reported for the
        // iteration.
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        state.PauseTiming();
        // The top-level list holds every window, and qobject_cast keeps only the alert windows.
        for (QWidget* ventana : QApplication::topLevelWidgets())
            if (auto* alerta = qobject_cast<TDesktopAlert*>(ventana))
                alerta->close();
        // The close events are delivered here, before the next alert is shown.
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_NotificacionComun(benchmark::State& state) {
    Mostrar_Notificaciones(state, QStringLiteral("Pay the rent"), QStringLiteral("Before the 5th\r\nBank transfer"));
}
BENCHMARK(BM_NotificacionComun)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_NotificacionEnorme(benchmark::State& state) {
    QStringList lineas;
    for (int i = 0; i < 500; ++i)
        lineas << QString(10000, QLatin1Char('x'));
    // The message is 500 lines of 10,000 characters joined by CR LF, about five million characters
    // in all.
    Mostrar_Notificaciones(state, QString(1000000, QLatin1Char('W')), lineas.join(QStringLiteral("\r\n")));
}
BENCHMARK(BM_NotificacionEnorme)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // This is set before QApplication is built, so the widgets are created without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
