#include "platform/AbrirDocumento.h"

#include <QFileInfo>

TProcesoIniciado Abrir_Documento(const QString& rsDireccion) {
    // A file is passed by its full path, so a name that starts with "-" is never read as an option.
    const QFileInfo archivo(rsDireccion);
    const QString destino = archivo.exists() ? archivo.absoluteFilePath() : rsDireccion;
    return Iniciar_Programa(QStringLiteral("xdg-open"), {destino});
}
