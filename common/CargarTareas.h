#pragma once
#include "TipoTarea.h"

#include <QString>
#include <QStringList>

// Fills fStringList with rsPath + "/" + name for every entry of rsPath that matches the mask
// rsTipo (such as "*.od", matched without regard to case) and is a file ("//" collapsed to "/").
// Directories and special files (FIFOs, sockets, devices) are skipped. With rbSorted the list
// is in ascending order compared without regard to case. A missing folder gives an empty list.
// The paths of Listar_Archivos (ListaArchivos.h).
void Get_Files(QStringList& fStringList, const QString& rsPath, const QString& rsTipo, bool rbSorted);

// Reads, deciphers and validates one task file into fTarea (tsFile = rsArchivo).
// Returns 0 for a valid task, else the format error code 1..51 of the first failed check
// (fTarea is then incomplete). Opening or reading errors throw EArchivoTarea (ArchivoTarea.h).
int Leer_Tarea(const QString& rsArchivo, TTipoTarea& fTarea);
