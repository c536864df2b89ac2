/*
 * Connects the calendar mapping to the disk: it builds the context from this machine, reads the
 * task folder into a calendar for export, writes calendar bytes to a file, and imports a calendar
 * file into reminder files. An import keeps a fixed order. The whole file is read (bounded in
 * size) and mapped first, so a read or format failure throws ECalendario before anything is
 * written. Only then is the folder created and each reminder written under its own file's lock.
 * Each imported reminder's file name comes from its UID by hash, which is how a second run finds
 * what the first made, both in the mapping's rYaEsta callback and again under the lock.
 */
#include "organizer/engine/uCalendarioArchivo.h"

#include "common/ArchivoTarea.h"
#include "common/ArchivosPrivados.h"
#include "common/BloqueoCarpetaTareas.h"
#include "common/Reloj.h"
#include "organizer/engine/uGrabarTarea.h"
#include "organizer/engine/uQuickConsola.h"
#include "platform/AjustesIniciales.h"
#include "platform/Registro.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTimeZone>
#include <cstring>

namespace Organizer {

// The English text is also the what() text, so a handler that catches plain std::exception still
// gets a readable message; Texto picks a language.
ECalendario::ECalendario(const QString& rsIngles, const QString& rsEspanol)
    : std::runtime_error(rsIngles.toStdString()), psIngles(rsIngles), psEspanol(rsEspanol) {}

// Every field is read from the running machine here, so the mapping functions get the zone, clock,
// language and sound only through this struct.
TContextoCalendario Contexto_Calendario() {
    TContextoCalendario contexto;
    contexto.psZona = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    contexto.pdAhora = Reloj::Ahora();
    contexto.piAhoraUtcMs = Reloj::AhoraUtcMs();
    contexto.piLenguaje = Leer_Lenguaje_Guardado(TRegistro());
    contexto.psSonidoDefault = Path_Sonido_Default();
    return contexto;
}

TExportacion Exportar_Carpeta(const QString& rsCarpeta, const TContextoCalendario& rContexto) {
    TExportacion exportacion;
    TTablaTareas tareas;
    // A failed read throws only when the folder exists, so a missing folder exports as an empty
    // calendar. Files that are not reminders go to paInvalidos and do not stop the export.
    if (!TLectorTareas().Leer(rsCarpeta, tareas, exportacion.paInvalidos) && QFileInfo::exists(rsCarpeta))
        throw ECalendario(QStringLiteral("There is no access to directory: ") + rsCarpeta,
                          QStringLiteral("No hay acceso al directorio: ") + rsCarpeta);
    exportacion.pCalendario = Calendario_De_Tareas(tareas, rContexto);
    exportacion.piTareas = int(tareas.size());
    return exportacion;
}

void Grabar_Calendario(const QString& rsArchivo, const QByteArray& rCalendario) {
    QString error;
    // Grabar_Archivo_Privado reports its cause through error, which is put unchanged into both
    // language texts.
    if (!Grabar_Archivo_Privado(rsArchivo, rCalendario, &error))
        throw ECalendario(
            QStringLiteral("The calendar could not be written: ") + rsArchivo + QStringLiteral(": ") + error,
            QStringLiteral("No se pudo escribir el calendario: ") + rsArchivo + QStringLiteral(": ") + error);
}

QString Archivo_Importado(const QString& rsCarpeta, const QString& rsUid) {
    // SHA-256 of the UTF-8 UID in hex, cut to its first 20 characters. The same UID always gives
    // the same name, and the name holds only hex digits whatever characters the UID has. A second
    // import of a UID therefore finds the first import's file.
    const QByteArray hash = QCryptographicHash::hash(rsUid.toUtf8(), QCryptographicHash::Sha256).toHex().left(20);
    return QDir(rsCarpeta).filePath(QStringLiteral("data-ical-") + QString::fromLatin1(hash) + QStringLiteral(".od"));
}

namespace {

// Reads at most kTamanoMaximoCalendario bytes and turns each failure kind into an ECalendario that
// names the path; only Leido returns.
QByteArray Leer_Calendario(const QString& rsArchivo) {
    using R = TLecturaAcotada::TResultado;
    TLecturaAcotada lectura = Leer_Archivo_Acotado(rsArchivo, kTamanoMaximoCalendario);
    const auto fallo = [&](const QString& rsIngles, const QString& rsEspanol) {
        return ECalendario(
            QStringLiteral("The calendar cannot be read: ") + rsArchivo + QStringLiteral(": ") + rsIngles,
            QStringLiteral("No se puede leer el calendario: ") + rsArchivo + QStringLiteral(": ") + rsEspanol);
    };
    switch (lectura.pResultado) {
    case R::Leido:
        return std::move(lectura.pBytes);
    case R::NoExiste:
        throw fallo(QStringLiteral("it does not exist"), QStringLiteral("no existe"));
    case R::NoRegular:
        throw fallo(QStringLiteral("it is ") + Tipo_De_Archivo(lectura.pModo) + QStringLiteral(", not a file"),
                    QStringLiteral("no es un archivo (") + Tipo_De_Archivo(lectura.pModo) + u')');
    case R::Grande:
        throw fallo(QStringLiteral("it is larger than 16 MiB"), QStringLiteral("ocupa más de 16 MiB"));
    case R::Error:
        break;
    }
    // Error leaves the switch: the system's errno text is used for both languages.
    const QString causa = QString::fromLocal8Bit(std::strerror(lectura.piError));
    throw fallo(causa, causa);
}

// A reminder that was mapped but not written, named by its task name and UID.
TComponenteOmitido Omitido(const TTareaDeCalendario& rLeida, const QString& rsIngles, const QString& rsEspanol) {
    return {rLeida.pTarea.tsTaskName, rLeida.psUid, rsIngles, rsEspanol};
}

// Whether the UID names a reminder of rsCarpeta (our own export).
bool Es_Propio(const QString& rsCarpeta, const QString& rsUid) {
    // Archivo_De_Uid names a file only for UIDs of our own export. The reminder counts as this
    // folder's only while that file still exists, so a reminder deleted here can be imported back
    // from the calendar.
    const QString propio = Archivo_De_Uid(rsUid);
    return !propio.isEmpty() && QFileInfo::exists(QDir(rsCarpeta).filePath(propio));
}

bool Importado(const QString& rsArchivo) {
    // The file counts as present also under its name with 'b' appended, so either form stops it
    // being written again.
    return QFileInfo::exists(rsArchivo) || QFileInfo::exists(rsArchivo + u'b');
}

} // namespace

TImportacion Importar_Calendario(const QString& rsArchivo, const QString& rsCarpeta,
                                 const TContextoCalendario& rContexto, const std::atomic<bool>* rCancelar) {
    // Components already here (imported before, or reminders of this folder in our own export) do
    // not count toward the limit: the same import run again goes on.
    const auto yaEsta = [&](const QString& rsUid) {
        // The mapping calls this before counting a component toward the limit, so a UID already
        // imported, or one naming a reminder of this folder, is omitted without taking one of the
        // kTareasPorImportacion places.
        return Importado(Archivo_Importado(rsCarpeta, rsUid)) || Es_Propio(rsCarpeta, rsUid);
    };
    // The whole text is read and mapped before anything touches the folder, so every read failure
    // leaves the disk as it was.
    TCalendarioLeido leido = Tareas_De_Calendario(Leer_Calendario(rsArchivo), rContexto, kTareasPorImportacion, yaEsta);
    // Without any BEGIN:VCALENDAR line the file is refused outright instead of reported component
    // by component.
    if (!leido.pbEsCalendario)
        throw ECalendario(QStringLiteral("The calendar cannot be read: ") + rsArchivo +
                              QStringLiteral(": it is not an iCalendar file"),
                          QStringLiteral("No se puede leer el calendario: ") + rsArchivo +
                              QStringLiteral(": no es un archivo iCalendar"));
    TImportacion importacion;
    importacion.paOmitidos = std::move(leido.paOmitidos);
    // The folder is created only when something is to be written; an import that omits everything
    // leaves a missing folder missing.
    if (!leido.paTareas.isEmpty() && !Crear_Carpeta_Privada(rsCarpeta))
        throw ECalendario(QStringLiteral("There is no access to directory: ") + rsCarpeta,
                          QStringLiteral("No hay acceso al directorio: ") + rsCarpeta);
    for (TTareaDeCalendario& leida : leido.paTareas) {
        // Checked before each write, so cancelling keeps the files already written and stops
        // before the next one.
        if (rCancelar && *rCancelar)
            break;
        const QString archivo = Archivo_Importado(rsCarpeta, leida.psUid);
        // The reminder holds its own path, set before it is written.
        leida.pTarea.tsFile = archivo;
        try {
            // Held from the look for the file to the rename that creates it, so two imports of
            // the same calendar at once make each reminder once.
            const TBloqueoCarpetaTareas bloqueo(archivo);
            // Checked again under the lock: yaEsta looked before any lock was held, so a
            // concurrent import may have made the file since.
            if (Importado(archivo)) {
                importacion.paOmitidos << Omitido(leida, QStringLiteral("it is already among the reminders"),
                                                  QStringLiteral("ya está entre los recordatorios"));
                continue;
            }
            Grabar_Tarea_En_Archivo(archivo, leida.pTarea, false);
        } catch (const EArchivoTarea& e) {
            // A failed write omits only that reminder, and the loop goes on with the next.
            // EArchivoTarea gives one text, used for both languages.
            importacion.paOmitidos << Omitido(leida, e.Texto(), e.Texto());
            continue;
        } catch (const std::exception& e) {
            importacion.paOmitidos << Omitido(leida, QString::fromUtf8(e.what()), QString::fromUtf8(e.what()));
            continue;
        }
        Checar_si_el_Archivo_ya_fue_Liberado(archivo);
        // Only reminders that were written reach paHechas, in the order of the calendar.
        importacion.paHechas << TTareaImportada{archivo, leida.pTarea.tsTaskName};
    }
    return importacion;
}

} // namespace Organizer
