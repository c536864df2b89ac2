#include "platform/VentanasAlerta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {

// /proc/<pid>/cmdline is a few kilobytes at most for our programs; more is never needed.
constexpr qint64 MaximoLineaDeOrdenes = 1 << 20;

} // namespace

QStringList Archivos_Con_Ventana_Abierta(const QString& rsPrograma) {
    QStringList archivos;
    const QStringList procesos = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : procesos) {
        bool numero = false;
        if (pid.toLongLong(&numero) <= 0 || !numero)
            continue;
        const QString base = QStringLiteral("/proc/") + pid;
        // Only this user's processes can be ours (and only theirs can be read).
        if (QFileInfo(base).ownerId() != ::getuid())
            continue;
        QFile lineaDeOrdenes(base + QStringLiteral("/cmdline"));
        if (!lineaDeOrdenes.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> argumentos = lineaDeOrdenes.read(MaximoLineaDeOrdenes).split('\0');
        if (argumentos.size() < 2)
            continue;
        const QString programa = QFileInfo(QFile::decodeName(argumentos.at(0))).fileName();
        if (programa.compare(rsPrograma, Qt::CaseInsensitive) == 0)
            archivos.append(QFile::decodeName(argumentos.at(1)));
    }
    return archivos;
}
