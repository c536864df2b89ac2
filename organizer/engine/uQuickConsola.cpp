/*
 * Serves the --quick command line without a display. It checks the minutes, makes the private task
 * folder, fills a TDatosQuickReminder with the dialog's defaults and the registry's sound, and
 * hands the record to Grabar_Quick_Reminder. Errors go to rErrores as single lines, and the exit
 * status separates bad input (2) from failed writing (1). A running Organizer is then told to
 * reload, and only the new path goes to rSalida.
 */
#include "organizer/engine/uQuickConsola.h"

#include "common/ArchivosPrivados.h"
#include "organizer/engine/uListaConsola.h"
#include "organizer/engine/uQuickReminderArchivo.h"
#include "organizer/engine/uTextos.h"
#include "platform/AjustesIniciales.h"
#include "platform/Carpetas.h"
#include "platform/MensajesSistema.h"
#include "platform/Registro.h"

#include <QFileInfo>

namespace Organizer {

namespace {

void Escribir(std::FILE* rArchivo, const QString& rsTexto) {
    const QByteArray bytes = rsTexto.toUtf8();
    // Bytes go out as UTF-8 with no flush here, so the caller's stream keeps its own buffering.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), rArchivo);
}

// Plain decimal digits only: "+5", " 5", "5.0" and "1e3" are refused rather than guessed at.
int Minutos_Validos(const QString& rsMinutos) {
    // Allowing nine digits at most keeps the running sum below the int limit before the range
    // test. Example: "007" reads 0, 0, 7 and gives 7; "0" gives 0, which the caller refuses like
    // any other bad input.
    if (rsMinutos.isEmpty() || rsMinutos.size() > 9)
        return 0;
    int minutos = 0;
    for (QChar c : rsMinutos) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        minutos = minutos * 10 + (c.unicode() - '0');
    }
    return minutos <= MinutosQuickMaximo ? minutos : 0;
}

} // namespace

QString Path_Sonido_Default() {
    QString sonido =
        TRegistro().Leer(HKEY_CURRENT_USER, LlavePrograma, ClaveDefaultSound.Nombre(), QString()).trimmed();
    if (sonido.isEmpty())
        sonido = ClaveDefaultSound.Defecto();
    // The setting is a file name, joined under the data folder's Sounds directory.
    return Carpeta_Datos() + QStringLiteral("Sounds/") + sonido;
}

int Quick_Reminder_Consola(const QString& rsMinutos, const QString& rsMensaje, bool rbSonido, int riLenguaje,
                           std::FILE* rSalida, std::FILE* rErrores) {
    const int l = riLenguaje;
    // Checked before the folder is touched, so bad minutes leave nothing on disk.
    const int minutos = Minutos_Validos(rsMinutos);
    if (minutos == 0) {
        Escribir(rErrores, Texto(l,
                                 "Organizer: --quick takes the minutes from now, a whole number from 1 to %1, "
                                 "not \"%2\" (see --help)\n",
                                 "Organizer: --quick toma los minutos desde ahora, un número entero de 1 a %1, "
                                 "no \"%2\" (ver --help)\n")
                               .arg(QString::number(MinutosQuickMaximo), Texto_En_Una_Linea(rsMinutos)));
        return 2;
    }

    const QString carpeta = Carpeta_Tareas();
    if (!Crear_Carpeta_Privada(carpeta)) {
        Escribir(rErrores, Texto_Sin_Acceso(l, carpeta));
        return 1;
    }

    TDatosQuickReminder datos;
    datos.pdInicio = Inicio_Quick_Reminder(minutos);
    datos.psMensaje = rsMensaje;
    datos.pbPlaySound = rbSonido;
    datos.piLenguaje = l;
    datos.psPathSonido = Path_Sonido_Default();

    QString archivo;
    // EQuickReminderFecha derives from EQuickReminder, so its handler must come first. Otherwise a
    // date out of range would be reported as a write failure with status 1 instead of a bad
    // argument with status 2.
    try {
        archivo = Grabar_Quick_Reminder(carpeta, Tarea_Quick_Reminder(datos));
    } catch (const EQuickReminderFecha& e) {
        // The minutes lead past the last date a reminder can hold: a wrong argument, like
        // minutes out of range.
        Escribir(rErrores, QStringLiteral("Organizer: --quick ") + Texto_En_Una_Linea(rsMinutos) +
                               QStringLiteral(": ") + Texto_En_Una_Linea(e.Texto()) + u'\n');
        return 2;
    } catch (const EQuickReminder& e) {
        Escribir(rErrores, QStringLiteral("Error ") + QString::number(e.Numero()) + QStringLiteral(" - ") +
                               Texto_En_Una_Linea(e.Texto()) + u'\n');
        return 1;
    }
    if (!QFileInfo::exists(archivo)) {
        Escribir(rErrores,
                 Texto(l, "File not found: ", "Archivo no encontrado: ") + Texto_En_Una_Linea(archivo) + u'\n');
        return 1;
    }

    // The reminder is saved either way; without a bus no running Organizer can have been told.
    if (!Crear_Mensajes_Sistema()->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerReadFiles))
        Escribir(rErrores,
                 Texto(l,
                       "Organizer: the reminder is saved, but a running Organizer could not be told to "
                       "reload; it shows the reminder once it reads its reminders again\n",
                       "Organizer: el recordatorio está guardado, pero no se pudo avisar a un Organizer en "
                       "ejecución que vuelva a leerlos; lo mostrará cuando vuelva a leer sus recordatorios\n"));
    // The path is escaped so a script reads exactly one line per reminder.
    Escribir(rSalida, Texto_En_Una_Linea(archivo) + u'\n');
    return 0;
}

} // namespace Organizer
