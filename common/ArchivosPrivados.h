#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/types.h>

// Everything the program creates is for the current user only: folders 0700, files 0600.

// Creates the folder (and missing parents) when it does not exist; true when it exists after.
// Only the folders created here get 0700; existing ones keep their permissions.
bool Crear_Carpeta_Privada(const QString& rsCarpeta);
// Sets an existing file to 0600; true on success.
bool Hacer_Privado(const QString& rsArchivo);
// Replaces rsArchivo whole and atomically with rContenido. The temporary is 0600 before its first
// byte, so the file never shows under its name with wider permissions. Every byte is on the disk
// before the rename: when any of them could not be written (a full disk), the old file stays as
// it was, the temporary is removed, false is returned and fsError (when given) holds the cause.
// This is the one writer of whole files: every file the program replaces goes through it.
bool Grabar_Archivo_Privado(const QString& rsArchivo, const QByteArray& rContenido, QString* fsError = nullptr);

// What Leer_Archivo_Acotado found.
struct TLecturaAcotada {
    enum class TResultado {
        Leido,     // pBytes holds the whole file
        NoExiste,  // there is nothing under the name (ENOENT)
        NoRegular, // a FIFO, a device, a socket or a folder (or a link to one): not read
        Grande,    // larger than the bound: not read
        Error      // it could not be opened or read: piError
    };
    TResultado pResultado = TResultado::Error;
    QByteArray pBytes;
    mode_t pModo = 0; // the file type, for NoRegular
    int piError = 0;  // the system error number, for Error
};

// Reads a regular file (or a link to one) of at most riMaximo bytes without ever waiting: O_NONBLOCK
// keeps the open of a FIFO from waiting for a writer, and what was opened is checked before any
// byte is read, so a FIFO, /dev/zero or a huge file costs neither time nor memory. A file that
// grows while it is read is followed up to the bound and no further.
TLecturaAcotada Leer_Archivo_Acotado(const QString& rsArchivo, qint64 riMaximo);

// "a FIFO", "a folder", "a socket" ... for a file type that is not a regular file.
QString Tipo_De_Archivo(mode_t rModo);

// Why a file that Leer_Archivo_Acotado did not read was refused, in words for a log line.
QString Causa_Lectura(const TLecturaAcotada& rLectura, qint64 riMaximo);

// Removes from rsCarpeta the temporaries that a writer of this program left when it was killed
// before its rename (QSaveFile names one only where the file system has no unnamed temporaries,
// O_TMPFILE): "<name>.XXXXXX" (six letters or digits) beside a file whose name matches
// one of raNombres (wildcards, any letter case), and only when it was last changed more than a
// minute ago, so a write in progress in another process is left alone. Returns how many went.
int Borrar_Temporales_Huerfanos(const QString& rsCarpeta, const QStringList& raNombres);
