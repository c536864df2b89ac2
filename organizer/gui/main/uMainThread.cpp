// The alert thread's life as the window sees it: start, restart, stop.
#include "organizer/gui/main/uMain.h"

#include "organizer/engine/uThreadAlerta.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

namespace Organizer {

namespace {
// How long a restart lets the old thread finish its pass before it waits on without a limit.
constexpr int MsFinDelThread = 1500;
} // namespace

void TfrmMain::Iniciar_Thread() {
    auto* hilo = new TThreadAlerta(this);
    hilo->setObjectName(QStringLiteral("ThreadAlerta"));
    hilo->psEXEPath = pCarpetas.psEXEPath;
    hilo->psAppDataSystemLocal = pCarpetas.psAppDataSystemLocal;
    hilo->psAppDataSoundsAllUsers = pCarpetas.psAppDataSoundsAllUsers;
    hilo->Fijar_Default_Sound(psDefaultSound);
    hilo->Fijar_Default_Snooze_Time(piDefaultSnoozeTime);
    hilo->Fijar_Font_Mensaje(psFontMensaje);
    hilo->Fijar_Mostrar_Perdidos(pbMostrarPerdidos);
    // The first thread goes on from the program's start and looks for what was missed before
    // it; a restarted one goes on from its predecessor's last pass.
    hilo->Fijar_Desde(pdDesdeThread, !pbPerdidosBuscados);
    pbPerdidosBuscados = true;
    hilo->pbHiloVivo = true;
    // Only the first thread after a start with the session fires the start-up reminders.
    hilo->pbAutoStarted = pbAutoStarted;
    pbAutoStarted = false;
    connect(hilo, &TThreadAlerta::Mensaje_Thread, this, &TfrmMain::Mensaje_Thread, Qt::QueuedConnection);
    connect(hilo, &TThreadAlerta::Sincronizar_Desktop_Alert, this, &TfrmMain::Sincronizar_Desktop_Alert,
            Qt::BlockingQueuedConnection);
    connect(hilo, &TThreadAlerta::Sincronizar_Sonido, this, &TfrmMain::Sincronizar_Sonido,
            Qt::BlockingQueuedConnection);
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

// The thread is asked to stop and waited for while the window keeps serving events: the thread
// may be waiting for the window to show a notification. It is never cut off, since it may be
// writing a task file; it looks at its flag at least once a second.
void TfrmMain::Detener_Thread() {
    QPointer<TThreadAlerta> hilo = pThreadAlerta;
    if (!hilo)
        return;
    hilo->pbHiloVivo = false;
    const auto terminado = [&hilo] { return !hilo || hilo->isFinished(); };
    if (!Esperar(MsFinDelThread, terminado))
        Esperar(-1, terminado);
    if (!hilo)
        return; // a stop started while this one waited has already taken it
    if (pThreadAlerta == hilo)
        pThreadAlerta = nullptr;
    hilo->wait();
    if (hilo->Ultima_Pasada() != 0)
        pdDesdeThread = hilo->Ultima_Pasada();
    delete hilo.data();
}

bool TfrmMain::Esperar(int riMilisegundos, const std::function<bool()>& rbListo) {
    // Not a nested event loop: after the program was told to end, such a loop would return at
    // once, and the thread's calls that wait for the window would no longer be served.
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        if (rbListo && rbListo())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (rbListo && rbListo())
            return true;
        if (riMilisegundos >= 0 && reloj.elapsed() >= riMilisegundos)
            return false;
        QThread::msleep(5);
    }
}

} // namespace Organizer
