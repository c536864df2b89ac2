#pragma once
#include "common/ArchivosPrivados.h"
#include "common/LineasTarea.h"
#include "common/TipoTarea.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

// Task files on disk: one enciphered line per "name=value", CR LF after every line, no BOM.
// Every write replaces the whole file atomically, so a reader never sees half a file.

// A task file could not be read, written or renamed. The text names the path and the cause.
class EArchivoTarea : public std::runtime_error {
public:
    explicit EArchivoTarea(const QString& rsTexto);
    QString Texto() const;
};

// The task file (or the file a rename needed) does not exist.
class EArchivoTareaNoEncontrado : public EArchivoTarea {
public:
    explicit EArchivoTareaNoEncontrado(const QString& rsArchivo);

protected:
    struct TTextoPropio {};
    EArchivoTareaNoEncontrado(TTextoPropio, const QString& rsTexto);
};

// The path names a FIFO, a device, a socket or a folder (or a link to one): there is no task
// file there. It is refused without being read, since reading one could wait for a writer
// forever or never reach an end.
class EArchivoTareaNoRegular : public EArchivoTareaNoEncontrado {
public:
    EArchivoTareaNoRegular(const QString& rsArchivo, const QString& rsTipo);
};

// The file is larger than any task file can be (kTamanoMaximoArchivoTarea); it is not read.
class EArchivoTareaDemasiadoGrande : public EArchivoTarea {
public:
    explicit EArchivoTareaDemasiadoGrande(const QString& rsTexto) : EArchivoTarea(rsTexto) {}
};

// Largest task file that is read. A real reminder takes a few kilobytes; a larger file is refused
// before it is read, so a stray huge file costs neither the memory nor the time.
inline constexpr qint64 kTamanoMaximoArchivoTarea = qint64{16} * 1024 * 1024;

// Every reader below refuses what is not a regular file (EArchivoTareaNoRegular), a missing file
// (EArchivoTareaNoEncontrado) and a file larger than kTamanoMaximoArchivoTarea or one that cannot
// be read (EArchivoTarea).

// The values of a task file's plain lines. Lines are deciphered one at a time and only the first
// line of each name is kept, so memory follows what the file holds, not how many lines it has.
TValoresTarea Leer_Valores_Archivo_Tarea(const QString& rsArchivo);
// Plain lines of a task file (each line deciphered), every line of the file included.
QStringList Leer_Lineas_Archivo_Tarea(const QString& rsArchivo);
// Enciphers every plain line and replaces the file. Throws EArchivoTarea.
void Grabar_Lineas_Archivo_Tarea(const QString& rsArchivo, const QStringList& rLineas);
// The whole file of one record, keys in the writers' order (see Lineas_De_Tarea).
void Grabar_Archivo_Tarea(const QString& rsArchivo, const TTipoTarea& rTarea);

// The stored (enciphered) lines as they are on disk, for write-backs that must leave untouched
// lines exactly as they were. Throw EArchivoTarea (reading: as the readers above).
QStringList Leer_Lineas_Almacenadas(const QString& rsArchivo);
void Grabar_Lineas_Almacenadas(const QString& rsArchivo, const QStringList& rLineas);

// The editor's test files end in ".tmp": last three characters "TMP" in any case.
bool Es_Archivo_De_Prueba(const QString& rsArchivo);

// Waits until the file can be opened for reading: up to riIntentos tries, riPausaMs apart.
// True when one try succeeded.
bool Checar_si_el_Archivo_ya_fue_Liberado(const QString& rsArchivo, int riIntentos = 20, int riPausaMs = 200);

// A new task file path in rsCarpeta: "data" + the current date-time in task-file form + "-" +
// a random 0..99 + ".od". Never the path of an existing file: other numbers are tried, and when
// all 100 are taken a further "-" + k is added before ".od".
QString Nombre_Nuevo_Archivo_Tarea(const QString& rsCarpeta);
