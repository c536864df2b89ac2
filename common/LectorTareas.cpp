#include "common/LectorTareas.h"

#include "common/ArchivoTarea.h"
#include "common/CargarTareas.h"

#include <QDir>
#include <QFile>

bool TLectorTareas::Leer(const QString& rsCarpeta, TTablaTareas& fTabla, QList<TArchivoInvalido>& faInvalidos) {
    fTabla.clear();
    faInvalidos.clear();
    QStringList archivos;
    QList<QByteArray> ilegibles;
    try {
        Get_Files(archivos, rsCarpeta, QStringLiteral("*.od"), true, ilegibles);
    } catch (const ECarpetaSinAcceso&) {
        return false;
    }
    if (archivos.isEmpty() && ilegibles.isEmpty() && !QDir(rsCarpeta).exists())
        return false;
    for (const QByteArray& ruta : ilegibles)
        faInvalidos.append({QString::fromUtf8(ruta), 0,
                            QStringLiteral("Cannot open the task file ") + QString::fromUtf8(ruta) +
                                QStringLiteral(": its name is not valid UTF-8")});
    for (const QString& archivo : archivos) {
        TTipoTarea tarea;
        try {
            const int codigo = Leer_Tarea(archivo, tarea);
            if (codigo == 0)
                fTabla.append(std::move(tarea));
            else
                faInvalidos.append({archivo, codigo, QString()});
        } catch (const EArchivoTareaNoRegular& e) {
            faInvalidos.append({archivo, 0, e.Texto()});
        } catch (const EArchivoTareaDemasiadoGrande& e) {
            faInvalidos.append({archivo, 0, e.Texto()});
        } catch (const EArchivoTareaNoEncontrado&) {
            // Renamed or deleted since the listing (an auto-delete, a snooze being undone).
        }
    }
    return true;
}
