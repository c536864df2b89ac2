#include "organizer/engine/uTareasEliminadas.h"

#include "common/BloqueoCarpetaTareas.h"
#include "common/CargarTareas.h"

#include <QFile>

namespace Organizer {

int Borrar_Tareas_Eliminadas(const QString& rsCarpeta) {
    QStringList archivos;
    QList<QByteArray> ilegibles;
    try {
        Get_Files(archivos, rsCarpeta, QStringLiteral("*.odb"), false, ilegibles);
    } catch (const ECarpetaSinAcceso&) {
        return 0; // the load right after says so
    }
    // Names that are not valid UTF-8 were never made by an auto-delete of ours: left alone.
    int borrados = 0;
    for (const QString& archivo : std::as_const(archivos)) {
        try {
            const TBloqueoCarpetaTareas bloqueo(archivo);
            TTipoTarea tarea;
            if (Leer_Tarea(archivo, tarea) == 0 && tarea.tiAutoDelete == 1 && QFile::remove(archivo))
                ++borrados;
        } catch (const EArchivoTarea&) {
            // Not a reminder that can be read (a FIFO, another user's file): not ours to remove.
        }
    }
    return borrados;
}

} // namespace Organizer
