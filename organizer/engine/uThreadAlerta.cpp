#include "organizer/engine/uThreadAlerta.h"

#include "common/ArchivoTarea.h"
#include "common/EscriturasTarea.h"
#include "common/FechaOle.h"
#include "common/NextRunTime.h"
#include "common/Reloj.h"
#include "organizer/engine/uIniciarChimora.h"
#include "platform/Actividad.h"
#include "platform/VentanasAlerta.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>

// The thread's decisions (fired, missed, skipped, learned late), off unless asked for:
// QT_LOGGING_RULES="nerla.alert.debug=true".
Q_LOGGING_CATEGORY(lcDecisiones, "nerla.alert", QtInfoMsg)

namespace Organizer {

namespace {

// A clock that moved this much further (or less far) than the time that really passed was
// changed, or the computer slept.
constexpr qint64 SaltoDeRelojMs = qint64{60} * 1000;
// A reminder fires up to ten minutes after its time, and not later.
constexpr double VentanaDeDisparo = 600.0 / 86400.0;
constexpr qint64 VentanaDeDisparoMs = qint64{600} * 1000;
// The clock counts milliseconds; a time computed by day fractions may lie a rounding error
// after the millisecond it stands for, and is reached with it.
constexpr double MedioMilisegundo = 0.5 / 86400000.0;
// A pass starts this long after the clock's whole second, so a reminder due at that second is
// already due when the pass takes its time.
constexpr int MargenTrasElSegundoMs = 5;
// The real moment of a record not worked out yet.
constexpr qint64 SinCalcular = std::numeric_limits<qint64>::min();
// A firing never waits for the folder's lock; its write-back is tried again at every pass, and
// reported when the lock has been held this long.
constexpr qint64 EsperaReportadaMs = TBloqueoCarpetaTareas::EsperaMaxima.count();
// When the thread ends, its write-backs still pending share this one wait for the folder's lock
// and twice as long for the writes, so a shut-down never waits longer; an occurrence whose
// LastRunTime is not written is listed as missed at the next start, never lost.
constexpr qint64 EsperaFinalMs = 1000;
// A pass writes back for about this long at most and leaves the rest to the next passes: each
// write is synced to disk, so a flood of them (the missed reminders of a long absence) would
// otherwise hold back the next seconds' reminders. The records count the writes not made yet.
constexpr qint64 EscrituraPorPasadaMs = 250;

QString Texto_De(const std::exception& rError) {
    return QString::fromUtf8(rError.what());
}

bool Modo_Con_Aviso(int riChimora) {
    return riChimora == ModoAviso || riChimora == ModoAvisoYVentana;
}

bool Modo_Con_Ventana(int riChimora) {
    return riChimora == ModoVentana || riChimora == ModoAvisoYVentana;
}

// Without a watch on the folder it is read every so many passes, so a file written by a
// program that sends no reload message is still found.
constexpr int PasadasEntreLecturasSinVigilancia = 5;

} // namespace

TThreadAlerta::TThreadAlerta(QObject* rPadre) : QThread(rPadre) {}

TThreadAlerta::~TThreadAlerta() {
    Pedir_Fin();
    wait();
}

void TThreadAlerta::Fijar_Carpetas(const QString& rsEXEPath, const QString& rsAppDataSystemLocal,
                                   const QString& rsAppDataSoundsAllUsers) {
    psEXEPath = rsEXEPath;
    psAppDataSystemLocal = rsAppDataSystemLocal;
    psAppDataSoundsAllUsers = rsAppDataSoundsAllUsers;
    if (!pLector)
        pLector = std::make_shared<TLectorCompartido>(psAppDataSystemLocal);
}

void TThreadAlerta::Fijar_Lector(std::shared_ptr<TLectorCompartido> rLector, quint64 riTurno) {
    pLector = std::move(rLector);
    piTurnoInicial = riTurno;
}

void TThreadAlerta::Marcar_Auto_Started(bool rbAutoStarted) {
    pbAutoStarted = rbAutoStarted;
}

void TThreadAlerta::Pedir_Lectura() {
    ++piLecturasPedidas;
    Pedir_Nueva_Lectura();
}

void TThreadAlerta::Pedir_Nueva_Lectura() {
    if (!pLector)
        pLector = std::make_shared<TLectorCompartido>(psAppDataSystemLocal);
    Anotar_Turno(pLector->Turno());
}

void TThreadAlerta::Anotar_Turno(quint64 riTurno) {
    // The owner's thread and this one may both take tickets: the newest wins.
    quint64 anterior = piTurno;
    while (anterior < riTurno && !piTurno.compare_exchange_weak(anterior, riTurno)) {
    }
    pbLeerArchivos = true;
}

void TThreadAlerta::Avisar_Reanudacion() {
    pbSleepHibernate = true;
}

void TThreadAlerta::Fijar_Ajustes(const TAjustes& rAjustes) {
    {
        QMutexLocker guarda(&pGuarda);
        pAjustesGuardados = rAjustes;
    }
    pbMostrarPerdidos = rAjustes.pbMostrarPerdidos;
}

TAjustes TThreadAlerta::Ajustes() const {
    QMutexLocker guarda(&pGuarda);
    return pAjustesGuardados;
}

QString TThreadAlerta::psError() const {
    QMutexLocker guarda(&pGuarda);
    return psErrorGuardado;
}

void TThreadAlerta::Fijar_Desde(double rdDesde, bool rbBuscarPerdidos) {
    pdDesde = rdDesde;
    pbBuscarPerdidosAlLeer = rbBuscarPerdidos;
}

double TThreadAlerta::Ultima_Pasada() const {
    return pdUltimaPasada;
}

void TThreadAlerta::Pedir_Fin() {
    {
        QMutexLocker pausa(&pGuardaPausa);
        pbHiloVivo = false;
    }
    pDespertar.wakeAll();
}

bool TThreadAlerta::Detener(int riMs) {
    Pedir_Fin();
    if (!isRunning())
        return true;
    return wait(riMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(riMs));
}

void TThreadAlerta::Dormir(int riMs) {
    const QDeadlineTimer plazo(riMs);
    QMutexLocker pausa(&pGuardaPausa);
    while (pbHiloVivo && !plazo.hasExpired())
        pDespertar.wait(&pGuardaPausa, plazo);
}

qint64 TThreadAlerta::Ms_Monotono() const {
    return pMonotono.elapsed();
}

void TThreadAlerta::run() {
    Execute();
}

void TThreadAlerta::Execute() {
    Iniciar_Ejecucion();
    while (pbHiloVivo) {
        // Just after the clock's next whole second, so a reminder fires at most about a second late.
        const qint64 msEnElSegundo = ((Reloj::AhoraUtcMs() % 1000) + 1000) % 1000;
        Dormir(static_cast<int>(1000 - msEnElSegundo) + MargenTrasElSegundoMs);
        if (!pbHiloVivo)
            break;
        try {
            Ejecutar_Pasada();
        } catch (const std::exception& e) {
            pbErrorGrave = true;
            Reportar(TMensajeThread::Error_Grave, 1, 0, Texto_De(e));
            break;
        } catch (...) {
            pbErrorGrave = true;
            Reportar(TMensajeThread::Error_Grave, 1, 0, QStringLiteral("Unknown error in the alert thread"));
            break;
        }
    }
    Escribir_Pendientes(true);
}

void TThreadAlerta::Iniciar_Ejecucion() {
    {
        QMutexLocker guarda(&pGuarda);
        psErrorGuardado.clear();
    }
    pbErrorGrave = false;
    piContadorLogErrors = 0;
    pbSleepHibernate = false;
    piGracia = 0;
    // The read the owner gave the ticket of, or one of its own.
    if (const quint64 inicial = std::exchange(piTurnoInicial, 0); inicial != 0)
        Anotar_Turno(inicial);
    else
        Pedir_Nueva_Lectura();
    pbCalcularNextRunTime = true;
    pMonotono.start();
    piUltimaUtcMs = Reloj::AhoraUtcMs();
    piUltimaMonotonoMs = Ms_Monotono();
    if (pdDesde == 0)
        pdDesde = Reloj::Ahora();
    pdDesdeInicial = pdDesde;
    pbTablaLeida = false;
    paSinLeerDesde.clear();
    paDesdeNuevas.clear();
    if (!psAppDataSystemLocal.isEmpty())
        pVigilante = std::make_unique<TVigilanteCarpeta>(psAppDataSystemLocal);
}

void TThreadAlerta::Mirar_Carpeta() {
    if (!pVigilante)
        return;
    switch (pVigilante->Cambios()) {
    case TVigilanteCarpeta::TEstado::Sin_Cambios:
        piPasadasSinVigilancia = 0;
        return;
    case TVigilanteCarpeta::TEstado::Cambios:
        piPasadasSinVigilancia = 0;
        Pedir_Nueva_Lectura();
        Q_EMIT Carpeta_Cambiada();
        return;
    case TVigilanteCarpeta::TEstado::Sin_Vigilancia:
        if (++piPasadasSinVigilancia >= PasadasEntreLecturasSinVigilancia) {
            piPasadasSinVigilancia = 0;
            Pedir_Nueva_Lectura();
        }
        return;
    }
}

void TThreadAlerta::Ejecutar_Pasada() {
    if (pbErrorGrave)
        return;
    Mirar_Carpeta();

    // A clock jump is a clock that moved another distance than the time that really passed
    // (the monotonic clock, which also stands still while the computer sleeps). The clock is
    // compared in UTC, so the hour a daylight-saving change adds or takes away is no jump.
    const qint64 avanceReloj = Reloj::AhoraUtcMs() - piUltimaUtcMs;
    const qint64 avanceReal = Ms_Monotono() - piUltimaMonotonoMs;
    bool salto = false;
    bool saltoAdelante = false;
    if (std::llabs(avanceReloj - avanceReal) >= SaltoDeRelojMs) {
        Reportar_Recarga();
        Dormir(2000);
        if (!pbHiloVivo)
            return;
        Pedir_Nueva_Lectura();
        piGracia = pbSleepHibernate.exchange(false) ? 600 : 90;
        salto = true;
        saltoAdelante = avanceReloj > avanceReal;
    }

    if (pbLeerArchivos.exchange(false)) {
        pbCalcularNextRunTime = true;
        // The owner cancelled the reader because it is closing and stopping this thread: the
        // pass ends without the folder rather than fire from a table that is not the folder's.
        if (!Leer_Archivos()) {
            pbLeerArchivos = true;
            return;
        }
    }
    if (pbErrorGrave)
        return;
    if (pbCalcularNextRunTime.exchange(false)) {
        const double ahora = Reloj::Ahora();
        // Occurrences after the previous pass have not fired, however many reloads came since;
        // after a jump the grace decides, and what lies before it was missed.
        double desde = pdDesde;
        if (pbBuscarPerdidosAlLeer && pbMostrarPerdidos)
            Buscar_Perdidos(0, pdDesde, true);
        pbBuscarPerdidosAlLeer = false;
        if (salto) {
            desde = FechaOle::Sumar(ahora, -piGracia / 86400.0);
            if (saltoAdelante && pbMostrarPerdidos && FechaOle::Lineal(desde) > FechaOle::Lineal(pdDesde))
                Buscar_Perdidos(pdDesde, desde, false);
        }
        Calcular_Desde(ahora, desde, salto);
        piGracia = 0;
    }

    const double ahora = Reloj::Ahora();
    const qint64 ahoraUtc = Reloj::AhoraUtcMs();
    piUltimaUtcMs = ahoraUtc;
    piUltimaMonotonoMs = Ms_Monotono();

    const bool autoIniciado = pbAutoStarted;
    int disparadas = 0;
    TListaPerdidos perdidas;
    for (int i = 0; i < paTipoTarea.size(); ++i) {
        if (autoIniciado && paTipoTarea[i].tiTareaTipo == TipoAlIniciar) {
            Disparar_Tarea(i, ahora);
            ++disparadas;
            continue;
        }
        // Learned late (a file read after its time, a pass after a freeze): what is past the
        // window is listed, and what is still within it fires.
        if (!Vencida(i, paTipoTarea[i].tdNextRunTime, ahora, ahoraUtc) &&
            Pasada_Ya(paTipoTarea[i].tdNextRunTime, ahora))
            Tratar_Vencida_Tarde(i, ahora, perdidas);
        if (Vencida(i, paTipoTarea[i].tdNextRunTime, ahora, ahoraUtc)) {
            Disparar_Tarea(i, paTipoTarea[i].tdNextRunTime);
            ++disparadas;
        }
    }
    pbAutoStarted = false;
    if (!perdidas.isEmpty()) {
        qCDebug(lcDecisiones) << "listed as missed:" << perdidas.size();
        Q_EMIT Recordatorios_Perdidos(perdidas);
    }
    // Everything due fired before any write-back; a held lock delays only the writes.
    Escribir_Pendientes(false);
    for (int i = 0; i < disparadas; ++i)
        Reportar_Recarga();
    // An occurrence due up to this pass's time has fired (a due time counts within half a
    // millisecond); the next one has not.
    pdDesde = FechaOle::Sumar(ahora, 2 * MedioMilisegundo);
    pdUltimaPasada = pdDesde;
}

void TThreadAlerta::Calcular_Desde(double rdAhora, double rdDesde, bool rbSalto) {
    // After a clock jump the grace decides for every record alike; otherwise a record the last
    // table did not hold goes on from when it was last known not to be there.
    for (TTipoTarea& tarea : paTipoTarea) {
        const double desde = rbSalto ? rdDesde : paDesdeNuevas.value(tarea.tsFile, rdDesde);
        tarea.tdNextRunTime = Calcular_Next_Run_Desde(tarea, rdAhora, desde);
    }
    paDesdeNuevas.clear();
    paVencimientoUtc.fill(SinCalcular, paTipoTarea.size());
}

void TThreadAlerta::Tratar_Vencida_Tarde(int riIndice, double rdAhora, TListaPerdidos& faPerdidas) {
    TTipoTarea& tarea = paTipoTarea[riIndice];
    const double limite = FechaOle::Sumar(rdAhora, -VentanaDeDisparo);
    if (pbMostrarPerdidos) {
        // The occurrence found late counts, and any after it up to the window's start; one row
        // with the latest, as after an absence.
        // (Occurrences are whole seconds apart: a second before the first counts it.)
        const double desde = FechaOle::Sumar(tarea.tdNextRunTime, -FechaOle::UnSegundo);
        if (const std::optional<double> vencimiento = Ultima_Ocurrencia_Perdida(tarea, desde, limite))
            Anotar_Perdida(tarea, *vencimiento, faPerdidas);
    } else {
        qCDebug(lcDecisiones) << "skipped, too late" << tarea.tsFile << "due"
                              << FechaOle::FechaHoraLocal(tarea.tdNextRunTime);
    }
    tarea.tdNextRunTime = Calcular_Next_Run_Desde(tarea, rdAhora, limite);
    paVencimientoUtc[riIndice] = SinCalcular;
}

void TThreadAlerta::Buscar_Perdidos(double rdDesde, double rdHasta, bool rbSinConfirmar) {
    TListaPerdidos perdidos;
    // Looked up only when an unanswered alert turns up, which is seldom.
    std::optional<QStringList> abiertas;
    for (TTipoTarea& tarea : paTipoTarea) {
        if (rbSinConfirmar && Alerta_Sin_Confirmar(tarea)) {
            // Its alert window may still be on the screen from before a restart of this program.
            if (!abiertas)
                abiertas = Archivos_Con_Ventana_Abierta(QStringLiteral("Chimora"));
            if (!abiertas->contains(tarea.tsFile))
                perdidos.append({tarea, tarea.tdLastRunTime, true});
            continue;
        }
        if (const std::optional<double> vencimiento = Ultima_Ocurrencia_Perdida(tarea, rdDesde, rdHasta))
            Anotar_Perdida(tarea, *vencimiento, perdidos);
    }
    if (!perdidos.isEmpty())
        Q_EMIT Recordatorios_Perdidos(perdidos);
}

void TThreadAlerta::Anotar_Perdida(TTipoTarea& fTarea, double rdVencimiento, TListaPerdidos& faPerdidas) {
    qCDebug(lcDecisiones) << "missed" << fTarea.tsFile << "due" << FechaOle::FechaHoraLocal(rdVencimiento);
    // Listed once: the next start sees it as the last run.
    fTarea.tdLastRunTime = rdVencimiento;
    paPendientes.append({fTarea.tsFile, rdVencimiento, TEscrituraPendiente::TTipo::LastRunTime, Ms_Monotono()});
    // An auto-delete reminder goes once the user has seen it: dismissing it deletes it.
    faPerdidas.append({fTarea, rdVencimiento, fTarea.tiAutoDelete == 1 && fTarea.tiTareaTipo == TipoUnaVez});
}

bool TThreadAlerta::Pasada_Ya(double rdVencimiento, double rdAhora) {
    return rdVencimiento > 0 && FechaOle::EsValida(rdVencimiento) && rdAhora + MedioMilisegundo >= rdVencimiento;
}

bool TThreadAlerta::Vencida(int riIndice, double rdVencimiento, double rdAhora, qint64 riAhoraUtcMs) {
    if (rdVencimiento <= 0 || rdAhora + MedioMilisegundo < rdVencimiento)
        return false;
    if (rdAhora - rdVencimiento <= VentanaDeDisparo)
        return true;
    // The wall clock may have skipped the time (the hour lost when clocks go forward): a reminder
    // due inside the gap is due at its end, and the ten minutes count from there.
    qint64& momento = paVencimientoUtc[riIndice];
    if (momento == SinCalcular)
        momento = FechaOle::EsValida(rdVencimiento) ? FechaOle::Ms_Desde_Epoca(rdVencimiento) : 0;
    return momento != 0 && riAhoraUtcMs - momento <= VentanaDeDisparoMs;
}

void TThreadAlerta::Disparar_Tarea(int riIndice, double rdVencimiento) {
    // A copy of the record, which Marcar_Disparada changes in the table.
    const TTipoTarea tarea = paTipoTarea[riIndice];
    const QString archivo = tarea.tsFile;
    qCDebug(lcDecisiones) << "fire" << archivo << "due" << FechaOle::FechaHoraLocal(rdVencimiento);

    if (Modo_Con_Aviso(tarea.tiChimora) || Modo_Con_Ventana(tarea.tiChimora))
        Mantener_Sistema_Y_Pantalla_Activos();

    if (Modo_Con_Aviso(tarea.tiChimora)) {
        Q_EMIT Sincronizar_Desktop_Alert(archivo, tarea.tsTaskName, tarea.tsMensaje);
        // In mode 3 the alert window plays the sound.
        if (tarea.tiChimora == ModoAviso && tarea.tiTocarSonido == 1)
            Q_EMIT Sincronizar_Sonido(tarea.tiUsarSonidoDefault, tarea.tiRepetirSonido, tarea.tsPathDelSonido);
    }

    if (Modo_Con_Ventana(tarea.tiChimora) && QFileInfo::exists(archivo))
        Iniciar_Chimora(tarea);

    if (!QFileInfo::exists(archivo)) {
        // Deleted since the last read: nothing to write; the next pass reads the folder again.
        Pedir_Nueva_Lectura();
        return;
    }
    // In modes 2 and 3 the alert window renames an auto-delete file once the user closes it.
    const bool autoDelete = tarea.tiAutoDelete == 1 && tarea.tiChimora == ModoAviso;
    paPendientes.append({archivo, rdVencimiento,
                         autoDelete ? TEscrituraPendiente::TTipo::AutoDelete : TEscrituraPendiente::TTipo::LastRunTime,
                         Ms_Monotono()});
    Marcar_Disparada(riIndice, rdVencimiento);
}

void TThreadAlerta::Iniciar_Chimora(const TTipoTarea& rTarea) {
    try {
        const TChimoraIniciado inicio =
            Organizer::Iniciar_Chimora(rTarea, {psEXEPath, psAppDataSoundsAllUsers, Ajustes()});
        if (inicio.pFalla == TChimoraIniciado::TFalla::Falta)
            Reportar_Error(TErrorThread::Falta_Chimora, 0, inicio.psError);
        else if (inicio.pFalla == TChimoraIniciado::TFalla::NoInicio)
            Reportar_Error(TErrorThread::Chimora_No_Inicio, 0, inicio.psError);
    } catch (const std::exception& e) {
        Reportar_Error(TErrorThread::Error_Chimora, 0, Texto_De(e));
    }
}

void TThreadAlerta::Marcar_Disparada(int riIndice, double rdVencimiento) {
    // Moves the record to its next occurrence after this one, so it does not fire twice.
    TTipoTarea& tarea = paTipoTarea[riIndice];
    tarea.tdLastRunTime = rdVencimiento;
    tarea.tdNextRunTime =
        Calcular_Next_Run_Desde(tarea, Reloj::Ahora(), FechaOle::Sumar(rdVencimiento, 2 * MedioMilisegundo));
    paVencimientoUtc[riIndice] = SinCalcular;
}

void TThreadAlerta::Aplicar_Pendientes() {
    // A write-back not on disk yet still counts: the record read from the file must not fire
    // (or be listed) again. The latest occurrence of each file is found first, so thousands
    // pending cost one look per record, not one per record and write.
    if (paPendientes.isEmpty())
        return;
    QHash<QString, double> ultimas;
    ultimas.reserve(paPendientes.size());
    for (const TEscrituraPendiente& pendiente : std::as_const(paPendientes)) {
        const auto it = ultimas.find(pendiente.psArchivo);
        if (it == ultimas.end())
            ultimas.insert(pendiente.psArchivo, pendiente.pdVencimiento);
        else if (FechaOle::Lineal(pendiente.pdVencimiento) > FechaOle::Lineal(*it))
            *it = pendiente.pdVencimiento;
    }
    for (TTipoTarea& tarea : paTipoTarea) {
        const auto it = ultimas.constFind(tarea.tsFile);
        if (it != ultimas.cend() && FechaOle::Lineal(*it) > FechaOle::Lineal(tarea.tdLastRunTime))
            tarea.tdLastRunTime = *it;
    }
}

void TThreadAlerta::Grabar_Escritura(const QString& rsArchivo, double rdVencimiento, bool rbAutoDelete,
                                     std::chrono::milliseconds rEspera) {
    if (rbAutoDelete)
        Renombrar_AutoDelete(rsArchivo, rEspera);
    else
        Grabar_LastRunTime(rsArchivo, rdVencimiento, rEspera);
}

void TThreadAlerta::Escribir_Pendientes(bool rbUltimaVez) {
    const qint64 inicio = Ms_Monotono();
    for (qsizetype i = 0; i < paPendientes.size();) {
        const qint64 transcurrido = Ms_Monotono() - inicio;
        if (transcurrido >= (rbUltimaVez ? 2 * EsperaFinalMs : EscrituraPorPasadaMs))
            return;
        const std::chrono::milliseconds espera(rbUltimaVez ? std::max<qint64>(0, EsperaFinalMs - transcurrido) : 0);
        TEscrituraPendiente& pendiente = paPendientes[i];
        try {
            const bool autoDelete = pendiente.pTipo == TEscrituraPendiente::TTipo::AutoDelete;
            Grabar_Escritura(pendiente.psArchivo, pendiente.pdVencimiento, autoDelete, espera);
            if (autoDelete)
                Pedir_Nueva_Lectura();
        } catch (const EBloqueoOcupado& e) {
            // Reported once; a thread that ends leaves it to the next start, which lists the
            // occurrence among the missed reminders since its LastRunTime never got there.
            if (!pendiente.pbReportada && (rbUltimaVez || Ms_Monotono() - pendiente.piDesdeMs >= EsperaReportadaMs)) {
                pendiente.pbReportada = true;
                Reportar_Error(TErrorThread::Escritura, 0, e.Texto());
            }
            ++i;
            continue;
        } catch (const EArchivoTarea& e) {
            // Deleted or renamed meanwhile there is nothing to record it in; anything else is a failure.
            if (QFileInfo::exists(pendiente.psArchivo))
                Reportar_Error(TErrorThread::Escritura, 0, e.Texto());
            else
                Pedir_Nueva_Lectura();
        } catch (const std::exception& e) {
            Reportar_Error(TErrorThread::Escritura, 0, Texto_De(e));
        }
        paPendientes.removeAt(i);
    }
}

bool TThreadAlerta::Leer_Archivos() {
    // A file that cannot be read is one rejected file, and a folder that is missing or cannot be
    // listed reads as empty: nothing of a read stops the thread.
    if (!pLector)
        Pedir_Nueva_Lectura();
    // A read of the owner's that began after the last request serves it; the table is this
    // thread's own copy, which the firings change.
    const std::shared_ptr<const TLecturaTareas> lectura = pLector->Leer(piTurno);
    if (lectura->pbCancelada)
        return false;
    if (!lectura->psFalla.isEmpty())
        throw std::runtime_error(lectura->psFalla.toStdString());
    Anotar_Nuevas(*lectura);
    paTipoTarea = lectura->paTabla;
    pbTablaLeida = true;
    Reportar_Invalidos(lectura->paInvalidos);
    Aplicar_Pendientes();
    paVencimientoUtc.fill(SinCalcular, paTipoTarea.size());
    return true;
}

void TThreadAlerta::Anotar_Nuevas(const TLecturaTareas& rLectura) {
    // The first read of this thread goes on from its start (what lies before was looked for as
    // missed); a file the last table held goes on from the last pass (pdDesde).
    if (!pbTablaLeida) {
        for (const TArchivoInvalido& invalido : rLectura.paInvalidos)
            paSinLeerDesde.insert(invalido.psArchivo, pdDesde);
        return;
    }
    QSet<QString> conocidas;
    conocidas.reserve(paTipoTarea.size());
    for (const TTipoTarea& tarea : std::as_const(paTipoTarea))
        conocidas.insert(tarea.tsFile);
    // A new file has not fired since it was written; never from before this thread began.
    const auto desde_escritura = [this](qint64 riModificadoNs) {
        if (riModificadoNs <= 0)
            return pdDesde;
        const double escrito = FechaOle::Desde(QDateTime::fromMSecsSinceEpoch(riModificadoNs / 1000000));
        return std::clamp(escrito, pdDesdeInicial, pdDesde,
                          [](double a, double b) { return FechaOle::Lineal(a) < FechaOle::Lineal(b); });
    };
    QHash<QString, double> sinLeer;
    for (const TArchivoInvalido& invalido : rLectura.paInvalidos) {
        const auto antes = paSinLeerDesde.constFind(invalido.psArchivo);
        sinLeer.insert(invalido.psArchivo, conocidas.contains(invalido.psArchivo) ? pdDesde
                                           : antes != paSinLeerDesde.cend()
                                               ? *antes
                                               : desde_escritura(invalido.pFirma.piModificadoNs));
    }
    for (const TTipoTarea& tarea : rLectura.paTabla) {
        if (conocidas.contains(tarea.tsFile))
            continue;
        const auto antes = paSinLeerDesde.constFind(tarea.tsFile);
        const double desde =
            antes != paSinLeerDesde.cend()
                ? *antes
                : desde_escritura(QFileInfo(tarea.tsFile).lastModified().toMSecsSinceEpoch() * 1000000);
        qCDebug(lcDecisiones) << "new" << tarea.tsFile << "unfired since" << FechaOle::FechaHoraLocal(desde);
        paDesdeNuevas.insert(tarea.tsFile, desde);
    }
    paSinLeerDesde = std::move(sinLeer);
}

void TThreadAlerta::Reportar_Invalidos(const QList<TArchivoInvalido>& raInvalidos) {
    for (const TArchivoInvalido& invalido : raInvalidos) {
        if (piContadorLogErrors >= 3)
            return;
        ++piContadorLogErrors;
        // A file that can never be a task has no format code: its reason is the text.
        if (!invalido.psError.isEmpty())
            Reportar_Error(TErrorThread::Archivo_Invalido, 0, invalido.psError);
        else
            Reportar_Error(TErrorThread::Archivo_Invalido, invalido.piCodigo, invalido.psArchivo);
    }
}

void TThreadAlerta::Reportar(TMensajeThread rMensaje, int riWParam, int riLParam, const QString& rsError) {
    {
        QMutexLocker guarda(&pGuarda);
        psErrorGuardado = rsError;
    }
    Q_EMIT Mensaje_Thread(static_cast<int>(rMensaje), riWParam, riLParam, rsError);
}

void TThreadAlerta::Reportar_Error(TErrorThread rError, int riLParam, const QString& rsError) {
    Reportar(TMensajeThread::Error, static_cast<int>(rError), riLParam, rsError);
}

void TThreadAlerta::Reportar_Recarga() {
    Q_EMIT Mensaje_Thread(static_cast<int>(TMensajeThread::Recargar), 1, 0, psError());
}

} // namespace Organizer
