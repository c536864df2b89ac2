/*
 * Holds one mutex-guarded record per process of notice keys and a destination; each key's line
 * goes out once, to the destination when set, otherwise to Qt's warning output.
 */
#include "platform/Avisos.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QtGlobal>

namespace {
struct Estado {
    QMutex guard;
    TDestinoAvisos destino;
    QSet<QString> vistos;
};

Estado& estado() {
    static Estado e;
    return e;
}
} // namespace

void Fijar_Destino_Avisos(TDestinoAvisos rDestino) {
    QMutexLocker lock(&estado().guard);
    estado().destino = std::move(rDestino);
}

void Avisar_Una_Vez(const QString& rsClave, const QString& rsLinea) {
    TDestinoAvisos destino;
    {
        QMutexLocker lock(&estado().guard);
        if (estado().vistos.contains(rsClave))
            return;
        // The key is marked before delivery, so a destination that reports the same key again is
        // not entered twice.
        estado().vistos.insert(rsClave);
        destino = estado().destino;
    }
    // Called outside the lock: the destination may itself be slow (a file) or report again.
    if (destino)
        destino(rsLinea);
    else
        qWarning("%s", qUtf8Printable(rsLinea));
}

void Olvidar_Avisos() {
    QMutexLocker lock(&estado().guard);
    estado().vistos.clear();
}
