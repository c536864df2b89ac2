/*
 * Creates folders readable only by their owner, parents first, and narrows a file's mode to owner
 * read and write.
 */
#include "ArchivosPrivados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr QFile::Permissions SoloDueno = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
} // namespace

bool Crear_Carpeta_Privada(const QString& rsCarpeta) {
    const QString ruta = QDir::cleanPath(QDir(rsCarpeta).absolutePath());
    if (QFileInfo(ruta).isDir())
        return true;
    const QString padre = QFileInfo(ruta).absolutePath();
    // The root is its own parent, which ends the climb; folders that already exist keep their
    // current mode.
    if (padre != ruta && !Crear_Carpeta_Privada(padre))
        return false;
    // A folder made meanwhile by another process still counts as created.
    return QDir().mkdir(ruta, SoloDueno) || QFileInfo(ruta).isDir();
}

bool Hacer_Privado(const QString& rsArchivo) {
    return QFile::setPermissions(rsArchivo, QFile::ReadOwner | QFile::WriteOwner);
}
