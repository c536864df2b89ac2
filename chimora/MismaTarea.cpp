#include "chimora/MismaTarea.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace Chimora {

namespace {
// An existing file by its resolved path; a missing one (renamed, deleted) by its resolved folder
// and its name, so that it still compares with the name it had.
QString Resuelta(const QString& rsRuta) {
    const QFileInfo info(rsRuta);
    QString archivo = info.canonicalFilePath();
    if (!archivo.isEmpty())
        return archivo;
    const QString carpeta = info.absoluteDir().canonicalPath();
    return QDir::cleanPath((carpeta.isEmpty() ? info.absolutePath() : carpeta) + QLatin1Char('/') + info.fileName());
}

QStringList Nombres(const QString& rsRuta) {
    return {Resuelta(rsRuta), Resuelta(rsRuta + QLatin1Char('b'))};
}
} // namespace

bool Misma_Tarea(const QString& rsPropia, const QString& rsRecibida) {
    if (rsPropia.isEmpty() || rsRecibida.isEmpty())
        return false;
    const QStringList propios = Nombres(rsPropia);
    for (const QString& nombre : Nombres(rsRecibida))
        if (propios.contains(nombre))
            return true;
    return false;
}

} // namespace Chimora
