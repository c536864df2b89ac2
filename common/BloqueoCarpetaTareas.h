#pragma once
#include "common/ArchivoTarea.h"

#include <QString>
#include <chrono>

// Writers of task files take turns through an exclusive flock(2) on the file ".lock" in the
// task folder, held from the read of a task file to the rename that replaces it, so that two
// processes (or threads) never both read the old content and the later one drops the other's
// change. Any program that follows the same rule can write task files beside ours (see the
// README). Readers that only load take no lock: every replace is an atomic rename.
//
// The lock file is created 0600 on first use and never removed (removing it would let two
// writers lock two different files). Its name does not end in ".od", so it is never taken for
// a reminder. The lock goes with the process: a writer that dies lets it go.
//
// Not reentrant: while one is held, use only the plain readers and writers of ArchivoTarea.h,
// never the write-backs of EscriturasTarea.h, which take it themselves.

// Another holder kept the lock past the wait (at once for a wait of 0).
class EBloqueoOcupado : public EArchivoTarea {
public:
    explicit EBloqueoOcupado(const QString& rsBloqueo);
};

class TBloqueoCarpetaTareas {
public:
    static constexpr std::chrono::milliseconds EsperaMaxima{10000};

    // Waits for the lock of the folder that holds the task file rsArchivo, in turn with the other
    // waiters. Throws EArchivoTareaNoEncontrado when that folder does not exist, EArchivoTarea when
    // the lock file cannot be opened or is no regular file (a folder, a link, a FIFO: at once), and
    // EBloqueoOcupado when another holder keeps the lock longer than rEspera. A wait of 0 only
    // tries: it never blocks, for a caller that would rather do its write later than wait now.
    // The wait is ended by a timer signal sent to the waiting thread alone (see the .cpp).
    explicit TBloqueoCarpetaTareas(const QString& rsArchivo, std::chrono::milliseconds rEspera = EsperaMaxima);
    ~TBloqueoCarpetaTareas();
    TBloqueoCarpetaTareas(const TBloqueoCarpetaTareas&) = delete;
    TBloqueoCarpetaTareas& operator=(const TBloqueoCarpetaTareas&) = delete;

    // The lock file of the folder that holds rsArchivo.
    static QString Archivo_Bloqueo(const QString& rsArchivo);

private:
    int piDescriptor = -1;
};
