#include "common/ArchivosPrivados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
constexpr QFile::Permissions SoloDueno = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions SoloDuenoArchivo = QFile::ReadOwner | QFile::WriteOwner;
} // namespace

bool Crear_Carpeta_Privada(const QString& rsCarpeta) {
    const QString absoluta = QDir::cleanPath(QDir(rsCarpeta).absolutePath());
    if (QFileInfo(absoluta).isDir())
        return true;
    // Level by level, so every folder we create gets 0700 from the start (mkpath would use the umask).
    QString camino;
    for (const QString& parte : absoluta.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        camino += QLatin1Char('/') + parte;
        if (!QFileInfo(camino).isDir())
            QDir().mkdir(camino, SoloDueno);
    }
    return QFileInfo(absoluta).isDir();
}

bool Hacer_Privado(const QString& rsArchivo) {
    return QFile::setPermissions(rsArchivo, SoloDuenoArchivo);
}

bool Grabar_Archivo_Privado(const QString& rsArchivo, const QByteArray& rContenido) {
    // On the open temporary: QSaveFile gives it the old file's mode (or the umask's) first.
    QSaveFile archivo(rsArchivo);
    return archivo.open(QIODevice::WriteOnly) && archivo.setPermissions(SoloDuenoArchivo) &&
           archivo.write(rContenido) == rContenido.size() && archivo.commit();
}
