/*
 * File helpers for the sound dialogs: listing the regular files of a folder, putting sound files
 * in display order, and moving a file over an existing one. Each helper reports failure by
 * returning false, with the system's text in fsError.
 */
#include "organizer/gui/sounds/uArchivosSonido.h"

#include "common/ArchivosPrivados.h"
#include "common/NombresSonido.h"
#include "platform/Procesos.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>

namespace Organizer {

// rsCarpeta must end with a separator, because each name is appended to it for the file-type
// check. Names come in the order readdir gives them, unsorted.
bool Listar_Archivos(const QString& rsCarpeta, QStringList& faArchivos, QString& fsError) {
    faArchivos.clear();
    DIR* carpeta = ::opendir(QFile::encodeName(rsCarpeta).constData());
    if (!carpeta) {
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

bool Listar_Sonidos(const QString& rsCarpeta, QStringList& faArchivos, QString& fsError) {
    QStringList archivos;
    if (!Listar_Archivos(rsCarpeta, archivos, fsError)) {
        faArchivos.clear();
        return false;
    }
    faArchivos.clear();
    // One slot per built-in number. A file keeps the slot when it is the first seen for that
    // number, or when it is the exact lower-case "sN.mp3". Example: with "S2.MP3" and "s2.mp3"
    // both present, slot 2 ends up holding "s2.mp3".
    QStringList internos(NombresSonido::piMaxSonidosInternos + 1);
    for (const QString& archivo : archivos)
        if (const int numero = NombresSonido::Numero_De_Archivo_Interno(archivo))
            if (internos[numero].isEmpty() || archivo == u's' + QString::number(numero) + QStringLiteral(".mp3"))
                internos[numero] = archivo;
    for (const QString& archivo : internos)
        if (!archivo.isEmpty())
            faArchivos << archivo;
    // Built-in sounds are skipped here, and files with none of the five extensions are never
    // listed. The size test leaves out a name that is only the extension, such as ".mp3".
    for (const char* tipo : {"mp3", "wav", "wma", "aiff", "au"}) {
        const QString extension = u'.' + QLatin1String(tipo);
        QStringList grupo;
        for (const QString& archivo : archivos)
            if (archivo.endsWith(extension, Qt::CaseInsensitive) && archivo.size() > extension.size() &&
                NombresSonido::Numero_De_Archivo_Interno(archivo) == 0)
                grupo << archivo;
        // When the case-insensitive compare finds a tie, the exact comparison decides, so
        // "Bell.wav" and "bell.wav" always come out in the same order.
        std::sort(grupo.begin(), grupo.end(), [](const QString& a, const QString& b) {
            const int orden = a.compare(b, Qt::CaseInsensitive);
            return orden != 0 ? orden < 0 : a < b;
        });
        faArchivos << grupo;
    }
    return true;
}

bool Mover_Reemplazando(const QString& rsOrigen, const QString& rsDestino, QString& fsError) {
    // rename replaces an existing rsDestino in one step. Only EXDEV (source and destination on
    // different file systems) goes on to the copy path.
    if (::rename(QFile::encodeName(rsOrigen).constData(), QFile::encodeName(rsDestino).constData()) == 0)
        return true;
    if (errno != EXDEV) {
        fsError = Texto_Error_Sistema(errno);
        return false;
    }
    QFile origen(rsOrigen);
    if (!origen.open(QIODevice::ReadOnly)) {
        fsError = origen.errorString();
        return false;
    }
    if (!Grabar_Archivo_Privado(rsDestino, origen.readAll(), &fsError))
        return false;
    // The source is removed only after Grabar_Archivo_Privado has succeeded. If the removal fails,
    // the copy stays at rsDestino and the error is still returned.
    if (!origen.remove()) {
        fsError = origen.errorString();
        return false;
    }
    return true;
}

} // namespace Organizer
