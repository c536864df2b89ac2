/*
 * Command-line front ends of export and import. Each calls the calendar file functions with this
 * machine's task folder and context, turns an ECalendario into one error line and exit status 2,
 * and reports what was done in the chosen language. Results go to rSalida and problems to
 * rErrores.
 */
#include "organizer/engine/uCalendarioConsola.h"

#include "organizer/engine/uCalendarioArchivo.h"
#include "organizer/engine/uListaConsola.h"
#include "organizer/engine/uListaTextos.h"
#include "organizer/engine/uTextos.h"
#include "platform/Carpetas.h"
#include "platform/MensajesSistema.h"

namespace Organizer {

namespace {

// Writes the bytes as they are, UTF-8 text included; no line end is added.
void Escribir(std::FILE* rArchivo, const QByteArray& rBytes) {
    std::fwrite(rBytes.constData(), 1, size_t(rBytes.size()), rArchivo);
}
void Escribir(std::FILE* rArchivo, const QString& rsTexto) {
    Escribir(rArchivo, rsTexto.toUtf8());
}

} // namespace

int Exportar_Consola(const QString& rsArchivo, int riLenguaje, std::FILE* rSalida, std::FILE* rErrores) {
    TExportacion exportacion;
    try {
        exportacion = Exportar_Carpeta(Carpeta_Tareas(), Contexto_Calendario());
        // "-" sends the calendar to rSalida; any other name is written as a file.
        if (rsArchivo == QLatin1String("-"))
            Escribir(rSalida, exportacion.pCalendario);
        else
            Grabar_Calendario(rsArchivo, exportacion.pCalendario);
    } catch (const ECalendario& e) {
        // A folder that cannot be read or a file that cannot be written ends the export here,
        // before any invalid file is reported.
        Escribir(rErrores, QStringLiteral("Organizer: ") + Texto_En_Una_Linea(e.Texto(riLenguaje)) + u'\n');
        return 2;
    }
    // Invalid files go to rErrores, so they are reported even when the calendar itself went to
    // standard output.
    for (const TArchivoInvalido& invalido : exportacion.paInvalidos)
        Escribir(rErrores, Texto(riLenguaje, "Organizer: not exported, not a valid reminder: ",
                                 "Organizer: no se exportó, no es un recordatorio válido: ") +
                               Texto_En_Una_Linea(invalido.psArchivo) + u'\n');
    // The count line is left out when standard output holds the calendar, so that output is the
    // calendar alone.
    if (rsArchivo != QLatin1String("-"))
        Escribir(rSalida, Texto(riLenguaje, "Reminders exported: %1, to ", "Recordatorios exportados: %1, a ")
                                  .arg(exportacion.piTareas) +
                              Texto_En_Una_Linea(rsArchivo) + u'\n');
    return exportacion.paInvalidos.isEmpty() ? 0 : 1;
}

int Importar_Consola(const QString& rsArchivo, int riLenguaje, std::FILE* rSalida, std::FILE* rErrores) {
    TImportacion importacion;
    try {
        // Called without a cancel flag, so a command-line import stops only at the per-import
        // limit.
        importacion = Importar_Calendario(rsArchivo, Carpeta_Tareas(), Contexto_Calendario());
    } catch (const ECalendario& e) {
        Escribir(rErrores, QStringLiteral("Organizer: ") + Texto_En_Una_Linea(e.Texto(riLenguaje)) + u'\n');
        return 2;
    }
    // One line per reminder made: its file path, a tab, its name.
    for (const TTareaImportada& hecha : importacion.paHechas)
        Escribir(rSalida, Texto_En_Una_Linea(hecha.psArchivo) + u'\t' + Nombre_En_Una_Linea(hecha.psNombre) + u'\n');
    for (const TComponenteOmitido& omitido : importacion.paOmitidos) {
        // A component is named by its summary and, when it has one, by its UID in parentheses.
        QString componente = Nombre_En_Una_Linea(omitido.psResumen);
        if (!omitido.psUid.isEmpty())
            componente += QStringLiteral(" (") + Nombre_En_Una_Linea(omitido.psUid) + u')';
        Escribir(rErrores, Texto(riLenguaje, "Organizer: not imported: ", "Organizer: no se importó: ") + componente +
                               QStringLiteral(": ") + Nombre_En_Una_Linea(omitido.Razon(riLenguaje)) + u'\n');
    }
    // A running program is told to reload only when something was written; failing to tell it is
    // reported but leaves the exit status as it was.
    if (!importacion.paHechas.isEmpty() &&
        !Crear_Mensajes_Sistema()->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerReadFiles))
        Escribir(rErrores, Texto(riLenguaje,
                                 "Organizer: the reminders are saved, but a running Organizer could not be told to "
                                 "reload; it shows them once it reads its reminders again\n",
                                 "Organizer: los recordatorios están guardados, pero no se pudo avisar a un Organizer "
                                 "en ejecución que vuelva a leerlos; los mostrará cuando vuelva a leer sus "
                                 "recordatorios\n"));
    // Status 1 whenever anything was omitted, components imported before included.
    return importacion.paOmitidos.isEmpty() ? 0 : 1;
}

} // namespace Organizer
