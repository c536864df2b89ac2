// The alert thread's life as the window sees it: start, restart, stop.
#include "organizer/gui/main/uMain.h"

#include "organizer/engine/uThreadAlerta.h"

#include <utility>

namespace Organizer {

namespace {
// How long a restart lets the old thread finish its pass before it waits on without a limit.
constexpr int MsFinDelThread = 1500;
} // namespace

void TfrmMain::Iniciar_Thread(quint64 riTurno) {
    auto* hilo = new TThreadAlerta(this);
    hilo->setObjectName(QStringLiteral("ThreadAlerta"));
    hilo->Fijar_Carpetas(pCarpetas.psEXEPath, pCarpetas.psAppDataSystemLocal, pCarpetas.psAppDataSoundsAllUsers);
    hilo->Fijar_Lector(pLector, riTurno);
    hilo->Fijar_Ajustes(Ajustes());
    // The first thread goes on from the program's start and looks for what was missed before
    // it; a restarted one goes on from its predecessor's last pass.
    hilo->Fijar_Desde(pdDesdeThread, !pbPerdidosBuscados);
    pbPerdidosBuscados = true;
    // Only the first thread after a start with the session fires the start-up reminders.
    hilo->Marcar_Auto_Started(pbAutoStarted);
    pbAutoStarted = false;
    connect(hilo, &TThreadAlerta::Mensaje_Thread, this, &TfrmMain::Mensaje_Thread, Qt::QueuedConnection);
    // Queued: the thread never waits for the window, so a box or a long write here delays only
    // what the window shows, never a firing.
    connect(hilo, &TThreadAlerta::Sincronizar_Desktop_Alert, this, &TfrmMain::Sincronizar_Desktop_Alert,
            Qt::QueuedConnection);
    connect(hilo, &TThreadAlerta::Sincronizar_Sonido, this, &TfrmMain::Sincronizar_Sonido, Qt::QueuedConnection);
    connect(
        hilo, &TThreadAlerta::Carpeta_Cambiada, this, [this] { Pedir_Recarga(0); }, Qt::QueuedConnection);
    connect(hilo, &TThreadAlerta::Recordatorios_Perdidos, this, &TfrmMain::Mostrar_Recordatorios_Perdidos,
            Qt::QueuedConnection);
    hilo->start();
    if (!hilo->isRunning() && !hilo->isFinished()) {
        delete hilo;
        MessageBoxBeep(this, QStringLiteral("Error 202. The alert thread could not be created"),
                       QStringLiteral("Error"), 0);
        pbShutDown = true;
        Terminar_Programa();
        return;
    }
    pThreadAlerta = hilo;
}

void TfrmMain::Reiniciar_Thread() {
    // A report that arrives while the old thread is being waited for asks for one more restart
    // once this one is done, never for a second thread beside it.
    if (pbReiniciando) {
        pbReinicioPendiente = true;
        return;
    }
    pbReiniciando = true;
    do {
        pbReinicioPendiente = false;
        Detener_Thread();
        if (!pbCerrando)
            Iniciar_Thread();
    } while (pbReinicioPendiente && !pbCerrando);
    pbReiniciando = false;
}

// The thread is woken and waited for. It is never cut off, since it may be writing a task file.
void TfrmMain::Detener_Thread() {
    // Taken from the window before the wait: a stop asked for meanwhile (the shut-down message
    // during a restart) finds no thread, and only this stop deletes it.
    TThreadAlerta* hilo = std::exchange(pThreadAlerta, nullptr);
    if (!hilo)
        return;
    if (!hilo->Detener(MsFinDelThread))
        hilo->Detener();
    if (hilo->Ultima_Pasada() != 0)
        pdDesdeThread = hilo->Ultima_Pasada();
    delete hilo;
}

} // namespace Organizer
