#pragma once
#include "common/ListaArchivos.h"
#include "common/TipoTarea.h"

#include <QHash>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <unordered_map>

// A listed file that is not a task: either it failed validation (piCodigo, the format error code
// 1..51) or it cannot be read as one (piCodigo 0 and psError: a FIFO, a device, a file over the
// size limit, a name that is not valid UTF-8, a file this user may not read, a disk error). Each
// is skipped and reported; none stops the read, so one bad file never hides the others.
struct TArchivoInvalido {
    QString psArchivo;
    int piCodigo = 0;
    QString psError;
    TFirmaArchivo pFirma; // what stat said of it when it was listed (empty for an unreadable name)
};

// Reads the task folder into a task table: Get_Files ("*.od", sorted) and Leer_Tarea for every
// file, in list order. The window and the alert thread each keep one reader; a reader
// serves one thread at a time.
//
// Every firing and every reload message reads the folder again, so a reader remembers what each
// file gave and reads again only the files that were added or whose size, modification or
// change time (with nanoseconds), inode or device differ from the last read. The results are
// those of reading every file.
class TLectorTareas {
public:
    // File system time stamps advance in steps (milliseconds, or whole seconds on some file
    // systems), so a change made just after a read can leave the times of a file as they were:
    // files changed less than rMargen before a read are read again the next time. Tests pass a
    // negative margin to trust even files changed a moment ago.
    static constexpr std::chrono::nanoseconds kMargen = std::chrono::seconds(2);
    explicit TLectorTareas(std::chrono::nanoseconds rMargen = kMargen) : pMargen(rMargen) {}

    // Fills fTabla with the valid records and faInvalidos with the rejected files, both in list
    // order (names that are not valid UTF-8 first); tdNextRunTime is left 0. False, with both
    // lists empty, when rsCarpeta does not exist or cannot be listed (no permission to read it,
    // not a folder): only the folder itself can fail the read. A file that vanished after the
    // listing is left out, as if it had not been listed. A file that cannot be opened or read
    // (no permission, a disk error) is rejected with its reason and read again the next time,
    // since the cause may go without the file changing. Only what concerns no single file (no
    // memory left) throws; the next read then reads every file.
    //
    // rSeguir, when given, is asked before each file: false cancels the read, which returns false
    // with both lists empty and Cancelada() true. What the files looked at so far gave is kept,
    // and the files not yet looked at are read the next time.
    bool Leer(const QString& rsCarpeta, TTablaTareas& fTabla, QList<TArchivoInvalido>& faInvalidos,
              const std::function<bool()>& rSeguir = {});
    // Whether the last Leer was cancelled.
    bool Cancelada() const { return pbCancelada; }

    // How many files the last Leer read (the rest came from earlier reads).
    int Archivos_Leidos() const { return piArchivosLeidos; }
    // For each record of the last Leer's table, the number of the read that read it from its file
    // (1 for this reader's first). A record with the stamp a caller kept is the record it had, so
    // callers that share one reader, and so do not see every read, still know which of their
    // records changed.
    const QList<quint64>& Sellos() const { return paSellos; }
    // How many times Leer was called.
    int Lecturas() const { return piLecturas; }

private:
    struct TLeido {
        TFirmaArchivo pFirma;
        bool pbFiable = false; // changed at least pMargen before it was read, and read to the end
        int piCodigo = 0;
        QString psError;        // why it can never be a task, when it cannot
        qsizetype piIndice = 0; // of its record in paTabla, when piCodigo is 0
        quint64 piPasada = 0;   // the last read that listed it
        quint64 piSello = 0;    // the read that read it from its file
    };

    struct THashRuta {
        size_t operator()(const QString& rsRuta) const { return qHash(rsRuta); }
    };

    std::chrono::nanoseconds pMargen;
    // By path, as Get_Files gives it. Not a QHash: growing one of 10,000 entries while the files
    // are read made the whole read half again slower (measured with Qt 6.4).
    std::unordered_map<QString, TLeido, THashRuta> paLeidos;
    TTablaTareas paTabla; // the records of the last read
    QList<quint64> paSellos;
    quint64 piPasada = 0;
    int piArchivosLeidos = 0;
    int piLecturas = 0;
    bool pbCancelada = false;
};
