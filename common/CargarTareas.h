#pragma once
#include "common/ArchivoTarea.h"
#include "common/ListaArchivos.h"
#include "common/TipoTarea.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Fills fStringList with rsPath + "/" + name for every entry of rsPath that matches the mask
// rsTipo (such as "*.od", matched without regard to case) and is not a folder or a link to one
// ("//" collapsed to "/"). FIFOs, devices, sockets and dangling links are listed, so that the
// reader refuses each with its reason instead of letting it vanish. With rbSorted the list is
// in ascending order compared without regard to case. A missing folder gives an empty list; one
// that cannot be listed throws ECarpetaSinAcceso.
// A name that is not valid UTF-8 cannot be given as a path: its full path, as bytes, goes to
// fIlegibles instead, for the caller to report. The paths of Listar_Archivos (ListaArchivos.h).
void Get_Files(QStringList& fStringList, const QString& rsPath, const QString& rsTipo, bool rbSorted,
               QList<QByteArray>& fIlegibles);

// Reads, deciphers and validates one task file into fTarea (tsFile = rsArchivo).
// Returns 0 for a valid task, else the format error code 1..51 of the first failed check
// (fTarea is then incomplete). Opening or reading errors throw EArchivoTarea (ArchivoTarea.h).
int Leer_Tarea(const QString& rsArchivo, TTipoTarea& fTarea);
