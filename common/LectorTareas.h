#pragma once
#include "common/TipoTarea.h"

#include <QList>
#include <QString>

// A listed file that is not a task: either it failed validation (piCodigo, the format error code
// 1..51) or it can never be read as one (piCodigo 0 and psError: a FIFO, a device, a file over
// the size limit, a name that is not valid UTF-8). Both are skipped and reported; neither stops
// the read, since reading again would give the same answer.
struct TArchivoInvalido {
    QString psArchivo;
    int piCodigo = 0;
    QString psError;
};

// Reads the task folder into a task table: Get_Files ("*.od", sorted) and Leer_Tarea for every
// file, in list order. The window, the alert thread and --list each keep one reader.
class TLectorTareas {
public:
    // Fills fTabla with the valid records and faInvalidos with the rejected files, both in list
    // order; tdNextRunTime is left 0. False, with both lists empty, when rsCarpeta does not exist
    // or cannot be listed. A file that vanished after the listing is left out, as if it had not
    // been listed. Any other error reading a file (one being replaced, a disk error) throws
    // EArchivoTarea; fTabla and faInvalidos then hold what was read before it.
    bool Leer(const QString& rsCarpeta, TTablaTareas& fTabla, QList<TArchivoInvalido>& faInvalidos);
};
