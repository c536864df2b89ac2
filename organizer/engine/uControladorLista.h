#pragma once
#include "common/LectorTareas.h"
#include "common/TipoTarea.h"
#include "organizer/engine/uLectorCompartido.h"

#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

namespace Organizer {

// One row of the reminder list, ready to be shown: the record with the next run worked out for
// it, the texts of its two date columns and what a search looks in. Never changed once made: a
// row that still holds is handed on to the next list as it is.
struct TFilaLista {
    TTipoTarea pTarea;   // tdNextRunTime: the row's next run
    quint64 piSello = 0; // the read that read pTarea from its file (TLecturaTareas::paSellos)
    QString psProxima;
    QString psUltima;
    QString psBusqueda; // name and message as Plegar_Busqueda leaves them
};
using TFilaListaPtr = std::shared_ptr<const TFilaLista>;

// A whole list: the rows in the order of the read's table, and the place of each in the list's
// order for one column and direction (paRango[i] is row i's place).
struct TFilasLista {
    QList<TFilaListaPtr> paFilas;
    QList<int> paRango;
    int piColumna = 1;
    bool pbAscendente = true;
    double pdAhora = 0; // the clock the next runs and the texts were worked out for
    QDate pdDia;
    int piLenguaje = -1;
};

// A text as a search compares it: case folded, accents and other marks dropped ("Año" finds "ano"
// and "AÑO"), every run of white space one space.
QString Plegar_Busqueda(const QString& rsTexto);

// The list's places for riColumna and rbAscendente (0 first): the list's ordering of two rows,
// rows that tie keep the table's order in either direction.
QList<int> Rangos_Lista(const QList<TFilaListaPtr>& raFilas, int riColumna, bool rbAscendente);

// The rows of rLectura for the moment rdAhora and the language riLenguaje. A row of rAnterior
// (the list shown) whose record is the same one and whose next run is still ahead is taken as
// it is, while the day and the language are those it was made for and the clock only went
// forward; the rest are worked out. The places are for riColumna and rbAscendente.
TFilasLista Preparar_Filas(const TLecturaTareas& rLectura, const TFilasLista& rAnterior, double rdAhora, int riLenguaje,
                           int riColumna, bool rbAscendente);

// A read of the task folder with the rows the list is to show of it.
struct TListaLeida {
    std::shared_ptr<const TLecturaTareas> pLectura;
    std::shared_ptr<const TFilasLista> pFilas; // null when the read has no table to show
};

// What the reminder list knows of the task folder, without a window: it reads the folder (on a
// thread of its own, or at once for the user's own change), merges the reloads that messages ask
// for, and hands over each read with its rows worked out, newest first: a read older than the
// one handed over is dropped. Lives on the window's thread.
class TControladorLista : public QObject {
    Q_OBJECT
public:
    // rMargen: how recent a file's change may be and still be trusted not to change unseen
    // within the same second (TLectorTareas::kMargen).
    explicit TControladorLista(const QString& rsCarpeta, std::chrono::nanoseconds rMargen = TLectorTareas::kMargen,
                               QObject* rParent = nullptr);
    ~TControladorLista() override;

    // The reader the window shares with its alert threads.
    const std::shared_ptr<TLectorCompartido>& Lector() const { return pLector; }

    // The language and the order the rows are made for.
    void Fijar_Lenguaje(int riLenguaje) { piLenguaje = riLenguaje; }
    // A new order also puts the rows shown in it (Filas).
    void Fijar_Orden(int riColumna, bool rbAscendente);

    // A reload asked for by a message (a firing, a snooze, another program). The first runs at
    // once; those that come within Ms_Entre_Recargas of the end of the last one, or while a read
    // runs, merge into one more, so a burst of firings costs two reads, not one each.
    // rbThread: the alert thread reads the folder again too (Thread_Debe_Leer), with the same read.
    void Pedir_Recarga(bool rbThread);
    // Reads the folder off this thread with the ticket riTurno (taken from the reader); the list
    // comes through Lista_Leida.
    void Leer_En_Segundo_Plano(quint64 riTurno);
    // The user's own change is shown before the next command: a read made now, on this thread,
    // which also does any merged reload waiting. Null when a newer read was handed over already.
    std::shared_ptr<const TListaLeida> Leer_Ahora(bool rbThread);
    // The day changed since the rows were made ("Today" is now "Yesterday"): they are made again.
    void Revisar_Dia();

    // A read runs or a merged reload waits.
    bool Pendiente() const { return pbLeyendo || TimerRecarga.isActive(); }
    // The window is closing: the read that runs is cancelled and nothing more is handed over.
    void Cerrar();

    // The rows handed over last (or put in the order of Fijar_Orden since).
    const std::shared_ptr<const TFilasLista>& Filas() const { return pMostrada; }

    // How long a message's reload lets the window answer the user before the next one (250 ms).
    void Fijar_Entre_Recargas(std::chrono::milliseconds rPausa) { pEntreRecargas = rPausa; }
    // Called on the reading thread once a read's rows are worked out, before they are handed over
    // (empty: nothing); a slow machine between the two, or a clock that moves meanwhile.
    void Fijar_Antes_De_Entregar(std::function<void()> rAntes) { pAntesDeEntregar = std::move(rAntes); }

Q_SIGNALS:
    // A read in the background ended; rLista is null when a newer one was handed over already.
    void Lista_Leida(const std::shared_ptr<const TListaLeida>& rLista);
    // Emitted before a read the alert thread is to take too.
    void Thread_Debe_Leer();

private:
    void TimerRecargaTimer();
    // What was worked out on the reading thread, made right for this moment and order: null when
    // the read is older than the one handed over.
    std::shared_ptr<const TListaLeida> Entregar(std::shared_ptr<const TLecturaTareas> rLectura,
                                                std::shared_ptr<const TFilasLista> rFilas);

    std::shared_ptr<TLectorCompartido> pLector;
    int piLenguaje = 0;
    int piColumna = 1;
    bool pbAscendente = true;
    std::shared_ptr<const TFilasLista> pMostrada;
    quint64 piLecturaMostrada = 0;
    bool pbCerrado = false;
    bool pbLeyendo = false;
    bool pbRecargaTrasLectura = false;
    bool pbThreadPendiente = false; // the merged requests' thread flags, OR-ed
    QTimer TimerRecarga;
    QElapsedTimer pFinUltimaRecarga;
    std::chrono::milliseconds pEntreRecargas{250};
    std::function<void()> pAntesDeEntregar;
    // The reads run here, so the window answers meanwhile; stopped (after the read it runs) before
    // the controller goes.
    QThread pHiloLectura;
    QObject pTrabajoLectura; // lives on pHiloLectura
};

} // namespace Organizer
