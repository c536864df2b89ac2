/*
 * Builds the program's folder paths from the executable's folder and the per-user generic data
 * location. Creates the data folders for the owner alone and fills a newly made Sounds folder from
 * the installed sounds. Also clears leftover temporaries beside the reminder files, the data
 * folder's files, the settings file and the autostart entry. Both base fields name one folder, so
 * its creation is attempted twice; the second call finds the folder and returns at once.
 */
#include "platform/Carpetas.h"

#include "common/ArchivosPrivados.h"
#include "platform/Bitacora.h"
#include "platform/Registro.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString Con_Barra(const QString& rsCarpeta) {
    // Adds the slash only when it is missing, so "a/" and "a" both become "a/".
    return rsCarpeta.endsWith(QLatin1Char('/')) ? rsCarpeta : rsCarpeta + QLatin1Char('/');
}

// The built-in sounds are copies, not links: the user may delete or replace them.
void Copiar_Sonidos_Instalados(const QString& rsOrigen, const QString& rsDestino) {
    // Only files that can be read, no subfolders, in name order; an unreadable or missing install
    // folder gives an empty list, and nothing is copied.
    const QFileInfoList sonidos = QDir(rsOrigen).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& sonido : sonidos) {
        // Written anew rather than copied: a copy takes the installed file's mode until changed.
        QFile origen(sonido.absoluteFilePath());
        if (origen.open(QIODevice::ReadOnly))
            Grabar_Archivo_Privado(rsDestino + sonido.fileName(), origen.readAll());
    }
}

} // namespace

QString Carpeta_Del_Programa() {
    return Con_Barra(QCoreApplication::applicationDirPath());
}

QString Carpeta_Sonidos_Instalados(const QString& rsEXEPath) {
    return Con_Barra(rsEXEPath) + QStringLiteral("../share/nerla-organizer/sounds/");
}

QString Carpeta_Datos() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Nerla Organizer/");
}

QString Carpeta_Tareas() {
    return Carpeta_Datos() + QStringLiteral("System/");
}

TCarpetas Calcular_Carpetas(const QString& rsEXEPath) {
    TCarpetas carpetas;
    carpetas.psEXEPath = Con_Barra(rsEXEPath);

    const QString base = Carpeta_Datos();
    carpetas.psAppDataAllUsers = base;
    carpetas.psAppDataSoundsAllUsers = base + QStringLiteral("Sounds/");
    carpetas.psAppDataDefaultAllUsers = base + QStringLiteral("Default/");
    if (Crear_Carpeta_Privada(base)) {
        // Checked before creating, so the installed sounds are copied only into a Sounds folder
        // made by this call, never over the user's own files.
        const bool habiaSonidos = QFileInfo(carpetas.psAppDataSoundsAllUsers).isDir();
        if (Crear_Carpeta_Privada(carpetas.psAppDataSoundsAllUsers) && !habiaSonidos)
            Copiar_Sonidos_Instalados(Carpeta_Sonidos_Instalados(carpetas.psEXEPath), carpetas.psAppDataSoundsAllUsers);
        Crear_Carpeta_Privada(carpetas.psAppDataDefaultAllUsers);
    }

    carpetas.psAppDataLocal = base;
    carpetas.psAppDataSystemLocal = Carpeta_Tareas();
    if (Crear_Carpeta_Privada(carpetas.psAppDataLocal))
        Crear_Carpeta_Privada(carpetas.psAppDataSystemLocal);

    carpetas.psUserTempDir = Con_Barra(QDir::tempPath());
    return carpetas;
}

void Borrar_Temporales_Del_Programa(const TCarpetas& rCarpetas) {
    const QString tareas = QStringLiteral("*.od");
    Borrar_Temporales_Huerfanos(rCarpetas.psAppDataSystemLocal, {tareas});
    Borrar_Temporales_Huerfanos(rCarpetas.psAppDataAllUsers,
                                {tareas, QStringLiteral("*.tmp"), QString::fromLatin1(ArchivoBitacora)});
    // Each stored file's own folder is searched for leftovers named after that file.
    for (const QString& archivo : {TRegistro::Archivo_Usuario(), TRegistro::Archivo_Autostart()}) {
        const QFileInfo info(archivo);
        Borrar_Temporales_Huerfanos(info.absolutePath(), {info.fileName()});
    }
}
