#include "platform/InstanciaUnica.h"

#include <QStandardPaths>

namespace {
QString Archivo_De_Bloqueo(const QString& rsNombre) {
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty())
        carpeta = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return carpeta + QLatin1Char('/') + rsNombre + QStringLiteral(".lock");
}
} // namespace

TInstanciaUnica::TInstanciaUnica(const QString& rsNombre) : psArchivo(Archivo_De_Bloqueo(rsNombre)), pLock(psArchivo) {
    // Age must never make a live owner's lock look stale; only a dead owner does.
    pLock.setStaleLockTime(0);
}

bool TInstanciaUnica::Tomar() {
    return pLock.isLocked() || pLock.tryLock(0);
}
