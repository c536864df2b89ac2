#include "common/LectorTareas.h"

#include "common/CargarTareas.h"

#include <QDir>

bool TLectorTareas::Leer(const QString& rsCarpeta, TTablaTareas& fTabla, QList<TArchivoInvalido>& faInvalidos) {
    fTabla.clear();
    faInvalidos.clear();
    if (!QDir(rsCarpeta).exists())
        return false;
    QStringList archivos;
    Get_Files(archivos, rsCarpeta, QStringLiteral("*.od"), true);
    for (const QString& archivo : archivos) {
        TTipoTarea tarea;
        const int codigo = Leer_Tarea(archivo, tarea);
        if (codigo == 0)
            fTabla.append(std::move(tarea));
        else
            faInvalidos.append({archivo, codigo});
    }
    return true;
}
