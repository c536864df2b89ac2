#pragma once
#include "common/LectorTareas.h"
#include "common/TipoTarea.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace Organizer {

// One read of the task folder, as every consumer gets it; never changed once made. Each consumer
// copies the table into one of its own (the lists share their data until one is changed).
struct TLecturaTareas {
    quint64 piNumero = 0; // 1 for the reader's first read
    // False: the folder is missing or cannot be listed (the table is then empty), or the read
    // failed with psFalla.
    bool pbLeida = false;
    QString psFalla;      // what ended the read before its end (no memory left)
    TTablaTareas paTabla; // tdNextRunTime 0
    // For each record of paTabla, the read that read it from its file: a consumer that kept the
    // stamp of a record it derived something from knows whether that record is still the same.
    QList<quint64> paSellos;
    QList<TArchivoInvalido> paInvalidos;
    int piArchivosLeidos = 0; // the files this read read (the rest came from earlier reads)
    // The reader was cancelled (its owner is closing): no table; never shown nor taken as one.
    bool pbCancelada = false;
};

// The task folder read once for everybody: the window and the alert thread each ask it for the
// folder from their own threads, and a request made before a read began is served by that read,
// so a change that makes both ask costs one read, not one each.
//
// A consumer takes a ticket (Turno) as soon as it knows the folder changed, and reads with it
// (Leer) when it gets to it: a read that began after the ticket was taken has seen the change.
class TLectorCompartido {
public:
    explicit TLectorCompartido(const QString& rsCarpeta, std::chrono::nanoseconds rMargen = TLectorTareas::kMargen);

    quint64 Turno() { return ++piTurnos; }
    // The last read when it began after riTurno was taken; otherwise a new read, made now (a
    // read running on another thread is waited for first). Never throws: a failed read comes
    // back with psFalla, and one of a cancelled reader with pbCancelada.
    std::shared_ptr<const TLecturaTareas> Leer(quint64 riTurno);
    // The last read (null before the first).
    std::shared_ptr<const TLecturaTareas> Ultima() const;

    // The owner is closing: the read that runs stops at its next file and, like every later one,
    // comes back cancelled at once, so nobody waits for a read whose result nobody will use.
    // For good: a reader is cancelled only when everybody who reads with it is stopping.
    void Cancelar() { pbCancelado = true; }
    bool Cancelado() const { return pbCancelado; }

    // How many reads were made.
    int Lecturas() const { return piLecturas; }
    // How many files the last read read.
    int Archivos_Leidos() const;

    // Tests: called on the reading thread as each read begins (a read made slow on purpose).
    void Fijar_Antes_De_Leer(std::function<void()> rAntes);
    // Tests: called on the reading thread before each file of a read is looked at.
    void Fijar_Por_Archivo(std::function<void()> rPorArchivo);

private:
    static std::shared_ptr<const TLecturaTareas> Cancelada();

    const QString psCarpeta;
    std::atomic<quint64> piTurnos{0};
    std::atomic<int> piLecturas{0};
    std::atomic<bool> pbCancelado{false};
    mutable QMutex pGuarda;
    TLectorTareas pLector;
    std::shared_ptr<const TLecturaTareas> pUltima;
    quint64 piTurnoAlIniciarUltima = 0; // the tickets taken when the last read began
    std::function<void()> pAntesDeLeer;
    std::function<void()> pPorArchivo;
};

} // namespace Organizer
