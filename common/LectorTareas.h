#pragma once
#include "common/TipoTarea.h"

#include <QList>
#include <QString>

// A task file that failed validation, with its format error code (1..51).
struct TArchivoInvalido {
    QString psArchivo;
    int piCodigo = 0;
};

// Reads the task folder into a task table: Get_Files ("*.od", sorted) and Leer_Tarea for every
// file, in list order. The window, the alert thread and --list each keep one reader.
class TLectorTareas {
public:
    // Fills fTabla with the valid records and faInvalidos with the rejected files, both in list
    // order; tdNextRunTime is left 0. False, with both lists empty, when rsCarpeta does not exist
    // or cannot be listed. An error reading a file throws EArchivoTarea; fTabla and faInvalidos
    // then hold what was read before it.
    bool Leer(const QString& rsCarpeta, TTablaTareas& fTabla, QList<TArchivoInvalido>& faInvalidos);
};
