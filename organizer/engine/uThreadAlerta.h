#pragma once
#include "common/LectorTareas.h"
#include "common/TipoTarea.h"
#include "organizer/engine/uLectorCompartido.h"
#include "organizer/engine/uRecordatoriosPerdidos.h"
#include "platform/Ajustes.h"
#include "platform/VigilanteCarpeta.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <chrono>
#include <memory>

namespace Organizer {

// The reports of Mensaje_Thread (its owner's WM_USER + 1 .. + 3).
enum class TMensajeThread : int {
    Error = 1025,      // riWParam a TErrorThread
    Recargar = 1026,   // a reminder fired or the clock jumped: the list is loaded again
    Error_Grave = 1027 // the loop failed and ended: the owner starts another thread
};

// The problems of a TMensajeThread::Error; the owner logs or shows "Error <code>".
enum class TErrorThread : int {
    Lectura = 1,           // the folder could not be read: the owner starts the thread again (a
                           // read now rejects single files instead, so it is not sent)
    Archivo_Invalido = 3,  // a task file was rejected; riLParam its format code, 0 with a reason instead
    Falta_Chimora = 4,     // the alert window program is missing
    Error_Chimora = 5,     // its start could not be prepared
    Chimora_No_Inicio = 6, // its process did not start
    Escritura = 7,         // a write-back after a firing failed
};

// The scheduler: once a second it fires every reminder that has become due. It keeps its own
// task table, copied from its reader's reads of the task folder; it talks to its owner only through the methods below
// and the signals, never through a window, and nothing outside it writes its fields.
//
// What the owner must do:
// - Connect the signals queued, then give it the folders and start(). The thread never waits
//   for its owner: it fires, starts the alert window program and records the firing on its own,
//   and the owner shows the notification and plays the sound when it gets to them, so a window
//   held by a box or a long write delays only the window.
// - Stop it with Detener. The stop is cooperative and never cuts a pass short, so no task file
//   is left half written; never terminate() it. A stopped thread does not run again: start another.
class TThreadAlerta : public QThread {
    Q_OBJECT
public:
    explicit TThreadAlerta(QObject* rPadre = nullptr);
    ~TThreadAlerta() override;

    // Set before start: the folder of Organizer and Chimora and the sounds folder, each ending
    // in "/", and the task folder.
    void Fijar_Carpetas(const QString& rsEXEPath, const QString& rsAppDataSystemLocal,
                        const QString& rsAppDataSoundsAllUsers);
    // Set before start, after Fijar_Carpetas: the reader of the task folder it shares with its
    // owner (without one it reads by itself), and the ticket of the read its first pass takes (0:
    // a read of its own), so the start-up read of the owner serves it too.
    void Fijar_Lector(std::shared_ptr<TLectorCompartido> rLector, quint64 riTurno = 0);
    // Set before start: this thread was started with the session, so its first pass fires the
    // start-up reminders.
    void Marcar_Auto_Started(bool rbAutoStarted);

    // Requests of the owner while it runs, taken at the next pass.
    // The folder changed: read it again (a read of the shared reader that begins after this
    // call serves it).
    void Pedir_Lectura();
    // The computer woke from sleep or hibernation: the clock jump that follows gets the longer grace.
    void Avisar_Reanudacion();

    // What the owner and the tests may look at.
    bool Lectura_Pendiente() const { return pbLeerArchivos; }
    // How many times Pedir_Lectura was called.
    int Lecturas_Pedidas() const { return piLecturasPedidas; }
    bool Reanudacion_Pendiente() const { return pbSleepHibernate; }
    bool Auto_Started() const { return pbAutoStarted; }
    // The loop failed and ended (reported with TMensajeThread::Error_Grave).
    bool Error_Grave() const { return pbErrorGrave; }

    // The settings the thread uses (default snooze time, message font, default sound, whether
    // missed reminders are listed); the owner may change them while the thread runs, they are
    // taken at the next use. The others are not kept.
    void Fijar_Ajustes(const TAjustes& rAjustes);
    TAjustes Ajustes() const;
    // The text of the last reported problem.
    QString psError() const;

    // Set before start. Occurrences at or after rdDesde (a local OLE date-time) have not fired:
    // the moment the program started, or a stopped thread's Ultima_Pasada, so nothing falls
    // between two threads or between the start and a slow first pass. With
    // rbBuscarPerdidos, the first read also lists what came due before rdDesde while the program
    // was not running (and the auto-delete alerts left unconfirmed).
    void Fijar_Desde(double rdDesde, bool rbBuscarPerdidos);
    // Just after the last pass's time (0 before the first): where a thread started next goes on.
    double Ultima_Pasada() const;
    // Whether missed reminders are looked for and reported (Recordatorios_Perdidos).
    bool Mostrar_Perdidos() const { return pbMostrarPerdidos; }

    // Tells the loop to end, wakes it from its pause and waits up to riMs (< 0: until it has
    // ended). True when the thread has ended (or never ran). A false answer means a pass is still
    // running; wait again rather than start a second thread, which would fire the same reminders
    // twice.
    bool Detener(int riMs = -1);

    // The loop in its steps, so tests can drive passes with the fake clock instead of real
    // seconds: Iniciar_Ejecucion is the set-up of Execute, Ejecutar_Pasada one pass after its pause.
    void Iniciar_Ejecucion();
    void Ejecutar_Pasada();
    // The thread's own table; read it only while the thread is not running.
    const TTablaTareas& Tabla() const { return paTipoTarea; }

Q_SIGNALS:
    // riMensaje a TMensajeThread: Error (riWParam a TErrorThread, riLParam the format code of a
    // rejected file), Recargar or Error_Grave (riWParam 1), each with the text psError held when
    // it was sent, so a report keeps its text even when a later one follows at once. Connect queued.
    void Mensaje_Thread(int riMensaje, int riWParam, int riLParam, const QString& rsError);
    // What the owner shows and plays for a firing, when it can; the thread does not wait for it.
    void Sincronizar_Desktop_Alert(const QString& rsArchivo, const QString& rsTaskName, const QString& rsMensaje);
    void Sincronizar_Sonido(int riUsarSonidoDefault, int riRepetirSonido, const QString& rsPathDelSonido);
    // Reminders that came due while the program was not running or the computer slept past the
    // grace; their LastRunTime is set to the listed occurrence, so each is listed once. Queued.
    void Recordatorios_Perdidos(const Organizer::TListaPerdidos& raPerdidos);
    // Something changed among the task files without a reload message (another program wrote
    // one, or there is no session bus): the owner's list reads the folder again. Queued.
    void Carpeta_Cambiada();

protected:
    void run() override;
    // The pauses of the loop; they end early when the thread is told to stop. Tests replace
    // them and the monotonic clock; a subclass that does must stop the thread in its own destructor.
    virtual void Dormir(int riMs);
    virtual qint64 Ms_Monotono() const;
    // One write-back to its file: the LastRunTime of an occurrence, or an auto-delete's rename.
    // Tests make it slow.
    virtual void Grabar_Escritura(const QString& rsArchivo, double rdVencimiento, bool rbAutoDelete,
                                  std::chrono::milliseconds rEspera);

private:
    void Execute();
    // False when the reader was cancelled: the table is left as it was, and the read is still due.
    bool Leer_Archivos();
    // A read is needed that begins after this moment.
    void Pedir_Nueva_Lectura();
    // A read is needed that began after riTurno was taken: the newest ticket is kept.
    void Anotar_Turno(quint64 riTurno);
    // Asks for a read when the watch saw a task file change, or now and then without a watch.
    void Mirar_Carpeta();
    // Notes from when on each record of a read that the last table did not hold has not fired.
    void Anotar_Nuevas(const TLecturaTareas& rLectura);
    // An occurrence that passed since the last pass and was never fired, but lies beyond the
    // firing window: listed as missed, and the record moves on to what is still within it.
    void Tratar_Vencida_Tarde(int riIndice, double rdAhora, TListaPerdidos& faPerdidas);
    // Lists an occurrence as missed and records it as the last run, so it is listed once.
    void Anotar_Perdida(TTipoTarea& fTarea, double rdVencimiento, TListaPerdidos& faPerdidas);
    void Reportar_Invalidos(const QList<TArchivoInvalido>& raInvalidos);
    static bool Pasada_Ya(double rdVencimiento, double rdAhora);
    bool Vencida(int riIndice, double rdVencimiento, double rdAhora, qint64 riAhoraUtcMs);
    void Disparar_Tarea(int riIndice, double rdVencimiento);
    void Iniciar_Chimora(const TTipoTarea& rTarea);
    void Marcar_Disparada(int riIndice, double rdVencimiento);
    void Calcular_Desde(double rdAhora, double rdDesde, bool rbSalto);
    void Buscar_Perdidos(double rdDesde, double rdHasta, bool rbSinConfirmar);
    void Aplicar_Pendientes();
    void Escribir_Pendientes(bool rbUltimaVez);
    void Reportar(TMensajeThread rMensaje, int riWParam, int riLParam, const QString& rsError);
    void Reportar_Error(TErrorThread rError, int riLParam, const QString& rsError);
    void Reportar_Recarga();
    void Pedir_Fin();

    // Set before start.
    QString psEXEPath;
    QString psAppDataSystemLocal;
    QString psAppDataSoundsAllUsers;

    // Flags the owner's requests set and the loop reads and clears. Alive from its creation until
    // told to stop, so a stop that comes before the loop starts is never missed.
    std::atomic<bool> pbHiloVivo{true};
    std::atomic<bool> pbLeerArchivos{false};
    std::atomic<bool> pbCalcularNextRunTime{false};
    std::atomic<bool> pbErrorGrave{false};
    std::atomic<bool> pbAutoStarted{false};
    std::atomic<bool> pbSleepHibernate{false};
    std::atomic<int> piLecturasPedidas{0};
    // The ticket the next read needs (the newest taken).
    std::atomic<quint64> piTurno{0};
    quint64 piTurnoInicial = 0; // Fijar_Lector's, taken by the next start

    mutable QMutex pGuarda;
    TAjustes pAjustesGuardados;
    QString psErrorGuardado;

    // A write-back after a firing, or for a missed occurrence, that has not reached its file yet
    // (the folder's lock was held, or the pass's time for writing ran out): tried again at every
    // pass, never waited for while reminders are due.
    struct TEscrituraPendiente {
        enum class TTipo { LastRunTime, AutoDelete };
        QString psArchivo;
        double pdVencimiento = 0;
        TTipo pTipo = TTipo::LastRunTime;
        qint64 piDesdeMs = 0; // monotonic time of its first try
        bool pbReportada = false;
    };

    // Used by the loop alone.
    QList<TEscrituraPendiente> paPendientes;
    double pdDesde = 0;
    bool pbBuscarPerdidosAlLeer = false;
    std::atomic<bool> pbMostrarPerdidos{true};
    std::atomic<double> pdUltimaPasada{0};
    std::shared_ptr<TLectorCompartido> pLector; // set before start
    TTablaTareas paTipoTarea;
    // The real moment (ms since 1970) of each record's tdNextRunTime, worked out when first needed.
    QList<qint64> paVencimientoUtc;
    int piContadorLogErrors = 0;
    int piGracia = 0;
    qint64 piUltimaUtcMs = 0;
    qint64 piUltimaMonotonoMs = 0;
    QElapsedTimer pMonotono;

    // The pause and the wake-up of a stop.
    QMutex pGuardaPausa;
    QWaitCondition pDespertar;

    // The watch on the task folder, made by the loop; without one the folder is read now and then.
    std::unique_ptr<TVigilanteCarpeta> pVigilante;
    int piPasadasSinVigilancia = 0;
    // Files the table does not hold although they are listed (they cannot be read, or are not
    // valid yet), with the moment from which their occurrences have not fired: when one becomes
    // readable, what came due meanwhile is fired or listed as missed, not skipped.
    QHash<QString, double> paSinLeerDesde;
    // For the records the last read brought that the table before it did not hold: from when on
    // their occurrences have not fired (taken by the next recomputation).
    QHash<QString, double> paDesdeNuevas;
    bool pbTablaLeida = false; // a read has filled the table once
    double pdDesdeInicial = 0;
};

} // namespace Organizer
