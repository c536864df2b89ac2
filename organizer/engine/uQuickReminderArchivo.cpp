/*
 * Builds and saves quick reminders. The menu table maps item names to minutes and captions, and
 * Inicio_Quick_Reminder turns minutes into a start. Tarea_Quick_Reminder fills a one-time task
 * record from the dialog's choices, and Grabar_Quick_Reminder writes it to a new file under the
 * folder lock. Failures surface as EQuickReminder, with 700 for preparing and 701 for writing; a
 * date the file cannot hold surfaces as EQuickReminderFecha.
 */
#include "organizer/engine/uQuickReminderArchivo.h"

#include "common/ArchivoTarea.h"
#include "common/BloqueoCarpetaTareas.h"
#include "common/FechaOle.h"
#include "common/Reloj.h"
#include "common/TextoFecha.h"
#include "organizer/engine/uListaTextos.h"

#include <QDateTime>
#include <optional>

namespace Organizer {

const std::array<TItemQuickReminder, 16> ItemsQuickReminder{{
    {"En1Minuto", 1, "In 1 Minute", "En 1 Minuto"},
    {"En2Minutos", 2, "In 2 Minutes", "En 2 Minutos"},
    {"En3Minutos", 3, "In 3 Minutes", "En 3 Minutos"},
    {"En4Minutos", 4, "In 4 Minutes", "En 4 Minutos"},
    {"En5Minutos", 5, "In 5 Minutes", "En 5 Minutos"},
    {"En10Minutos", 10, "In 10 Minutes", "En 10 Minutos"},
    {"En15Minutos", 15, "In 15 Minutes", "En 15 Minutos"},
    {"En20Minutos", 20, "In 20 Minutes", "En 20 Minutos"},
    {"En30Minutos", 30, "In 30 Minutes", "En 30 Minutos"},
    {"En40Minutos", 40, "In 40 Minutes", "En 40 Minutos"},
    {"En50Minutos", 50, "In 50 Minutes", "En 50 Minutos"},
    {"En1Hora", 60, "In 1 Hour", "En 1 Hora"},
    {"En2Horas", 120, "In 2 Hours", "En 2 Horas"},
    {"En3Horas", 180, "In 3 Hours", "En 3 Horas"},
    {"En4Horas", 240, "In 4 Hours", "En 4 Horas"},
    {"En5Horas", 300, "In 5 Hours", "En 5 Horas"},
}};

QString Caption_Quick_Reminder(const TItemQuickReminder& rItem, int riLenguaje) {
    // Any riLenguaje other than 1 gets the English caption.
    return QString::fromUtf8(riLenguaje == 1 ? rItem.psEspanol : rItem.psIngles);
}

int Minutos_Quick_Reminder(QStringView rsNombreItem) {
    // Example: "mTrayEn2Horas" matches the "mTray" prefix, leaves "En2Horas" and returns 120; a
    // name that matches no prefix and item falls through to 1.
    for (const QLatin1String prefijo : {QLatin1String("mTray"), QLatin1String("m")}) {
        if (!rsNombreItem.startsWith(prefijo))
            continue;
        const QStringView nombre = rsNombreItem.mid(prefijo.size());
        for (const TItemQuickReminder& item : ItemsQuickReminder) {
            if (nombre == QLatin1String(item.psNombre))
                return item.piMinutos;
        }
    }
    return 1;
}

double Inicio_Quick_Reminder(int riMinutos) {
    // Minutes are added on the UTC millisecond clock before any local conversion: 90 minutes add
    // 5,400,000 ms, so a clock change in between does not stretch or shrink the delay.
    const qint64 momento = Reloj::AhoraUtcMs() + qint64(riMinutos) * 60000;
    const double inicio = FechaOle::Desde(QDateTime::fromMSecsSinceEpoch(momento));
    return Obtener_Fecha_Hora(inicio, inicio);
}

TTipoTarea Tarea_Quick_Reminder(const TDatosQuickReminder& rDatos) {
    const bool espaniol = rDatos.piLenguaje == 1;
    TTipoTarea tarea;
    tarea.tsTaskName = espaniol ? QStringLiteral("Recordatorio Rápido") : QStringLiteral("Quick Reminder");
    tarea.tsMensaje = rDatos.psMensaje;
    // Never "Today": the summary is read later, when "today" is another day.
    tarea.tsSummary = (espaniol ? QStringLiteral("Solo Una Vez. ") : QStringLiteral("One time. ")) +
                      Convertir_FechaHora_a_Cadena(rDatos.pdInicio, Textos_Lista(rDatos.piLenguaje).psFechaSeparador,
                                                   true, true, true, false, false, rDatos.piLenguaje);
    tarea.tiLenguaje = rDatos.piLenguaje;
    tarea.tiChimora = ModoAvisoYVentana;
    // The one sound choice drives both playing and repeating; the default-sound flag is set either
    // way, with the path coming from the caller.
    tarea.tiTocarSonido = rDatos.pbPlaySound ? 1 : 0;
    tarea.tiUsarSonidoDefault = 1;
    tarea.tsPathDelSonido = rDatos.psPathSonido;
    tarea.tiRepetirSonido = rDatos.pbPlaySound ? 1 : 0;
    tarea.tiTareaTipo = TipoUnaVez;
    tarea.tdFechaInicio = rDatos.pdInicio;
    tarea.tiAutoDelete = rDatos.pbAutoDelete ? 1 : 0;
    tarea.tdFechaCreacion = Reloj::Ahora();
    // No snooze is pending, and a LastRunTime of 0 makes the list show the reminder as Never run.
    tarea.tiSnoozeTime = -1;
    tarea.tdSnoozeRun = 0;
    tarea.tdLastRunTime = 0;
    return tarea;
}

EQuickReminder::EQuickReminder(int riNumero, const QString& rsTexto, const QString& rsArchivo)
    : std::runtime_error(rsTexto.toStdString()), piNumero(riNumero), psTexto(rsTexto), psArchivo(rsArchivo) {}

QString Grabar_Quick_Reminder(const QString& rsCarpeta, const TTipoTarea& rTarea) {
    QStringList lineas;
    try {
        // The lines are built before the lock is taken, so a start out of range is refused before
        // any file name is chosen.
        lineas = Lineas_De_Tarea(rTarea);
    } catch (const EFechaFueraDeRango& e) {
        throw EQuickReminderFecha(e.Texto());
    }
    // Held from the choice of the name to the rename that creates the file: another writer that
    // picks a name in the same instant sees this file already there.
    std::optional<TBloqueoCarpetaTareas> bloqueo;
    QString archivo;
    try {
        // The lock lives in an optional so that building it can fail inside this try; if writing
        // throws below, unwinding still releases it.
        bloqueo.emplace(rsCarpeta + QStringLiteral("/data.od"));
        archivo = Nombre_Nuevo_Archivo_Tarea(rsCarpeta);
    } catch (const EArchivoTarea& e) {
        throw EQuickReminder(700, e.Texto());
    } catch (const std::exception& e) {
        throw EQuickReminder(700, QString::fromUtf8(e.what()));
    }
    try {
        Grabar_Lineas_Archivo_Tarea(archivo, lineas);
    } catch (const EArchivoTarea& e) {
        throw EQuickReminder(701, e.Texto(), archivo);
    }
    // Released before the wait below, so other writers are not held up while the file is checked.
    bloqueo.reset();
    Checar_si_el_Archivo_ya_fue_Liberado(archivo);
    return archivo;
}

} // namespace Organizer
