/*
 * Lists the regular files of a folder and moves a file over another. A move tries rename first and
 * falls back to copying and then removing when the two paths lie on different file systems.
 * Failures come back as the system's errno text or as the file's own error string.
 */
#include "organizer/gui/uArchivosSonido.h"

#include "common/ArchivosPrivados.h"
#include "platform/Procesos.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <dirent.h>

namespace Organizer {

// faArchivos is cleared first, so a caller that gets false also gets an empty list. Each name is
// appended to rsCarpeta with no separator, so rsCarpeta must end with "/".
bool Listar_Archivos(const QString& rsCarpeta, QStringList& faArchivos, QString& fsError) {
    faArchivos.clear();
    DIR* carpeta = ::opendir(QFile::encodeName(rsCarpeta).constData());
    if (!carpeta) {
        // errno is read straight after opendir, before any other call can overwrite it.
        fsError = Texto_Error_Sistema(errno);
        return false;
    }
    while (const dirent* entrada = ::readdir(carpeta)) {
        const QString nombre = QFile::decodeName(entrada->d_name);
        if (nombre == QLatin1String(".") || nombre == QLatin1String(".."))
            continue;
        // FIFOs, devices and folders are no sounds: a FIFO would block whoever reads it.
        if (QFileInfo(rsCarpeta + nombre).isFile())
            faArchivos << nombre;
    }
    ::closedir(carpeta);
    return true;
}

bool Mover_Reemplazando(const QString& rsOrigen, const QString& rsDestino, QString& fsError) {
    if (::rename(QFile::encodeName(rsOrigen).constData(), QFile::encodeName(rsDestino).constData()) == 0)
        return true;
    // rename replaces an existing destination by itself. Only EXDEV (paths on different file
    // systems) leads to the copy; any other failure is returned as it is.
    if (errno != EXDEV) {
        fsError = Texto_Error_Sistema(errno);
        return false;
    }
    QFile origen(rsOrigen);
    if (!origen.open(QIODevice::ReadOnly)) {
        fsError = origen.errorString();
        return false;
    }
    // The whole file is read into memory, and the source is removed only after this write has
    // succeeded.
    if (!Grabar_Archivo_Privado(rsDestino, origen.readAll(), &fsError))
        return false;
    if (!origen.remove()) {
        fsError = origen.errorString();
        return false;
    }
    return true;
}

} // namespace Organizer
