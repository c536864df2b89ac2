#include "ArchivosPrivados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr QFile::Permissions SoloDueno = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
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
    return QFile::setPermissions(rsArchivo, QFile::ReadOwner | QFile::WriteOwner);
}
