/*
 * Handles the options that make Organizer a terminal command: --help and --version print and end,
 * --list prints the reminders through Listar_Tareas, and any other option starting with "--" is an
 * error. The checks run in a fixed order, so --help wins over every other option, even an unknown
 * one, and --version wins over the rest. A return of 0 or 2, or whatever Listar_Tareas gives, is
 * an exit code. -1 means no terminal option was given and leaves arguments such as silent to the
 * caller.
 */
#include "uLineaComandos.h"

#include "AjustesIniciales.h"
#include "Carpetas.h"
#include "NerlaConfig.h"
#include "Registro.h"
#include "uListaConsola.h"

namespace {
// The text is written as UTF-8, both for output and for errors.
void Escribir(std::FILE* rArchivo, const QString& rsTexto) {
    std::fputs(rsTexto.toUtf8().constData(), rArchivo);
}

} // namespace

int Ejecutar_Linea_De_Comandos(const QStringList& raArgumentos, std::FILE* rSalida, std::FILE* rErrores) {
    // The first argument is the program itself.
    const QStringList opciones = raArgumentos.mid(1);
    if (opciones.contains(QStringLiteral("--help"))) {
        Escribir(rSalida, QStringLiteral("Usage: Organizer [silent]\n"
                                         "       Organizer --list [--tsv]\n\n"
                                         "Nerla Organizer, the personal reminder scheduler.\n\n"
                                         "  silent        start hidden in the tray (used at log-in)\n"
                                         "  --list        print the reminders with their next and last run\n"
                                         "  --tsv         with --list: tab-separated lines for scripts\n"
                                         "  --version     print the version\n"
                                         "  --help        print this help\n"));
        return 0;
    }
    if (opciones.contains(QStringLiteral("--version"))) {
        Escribir(rSalida, QStringLiteral("Nerla Organizer %1\n").arg(QLatin1String(NerlaConfig::Version)));
        return 0;
    }
    const bool tsv = opciones.contains(QStringLiteral("--tsv"));
    // Only arguments starting with "--" are checked, so a plain word such as silent passes.
    for (const QString& opcion : opciones) {
        if (opcion.startsWith(QLatin1String("--")) && opcion != QLatin1String("--list") &&
            opcion != QLatin1String("--tsv")) {
            Escribir(rErrores, QStringLiteral("Organizer: unknown option %1 (see --help)\n").arg(opcion));
            return 2;
        }
    }
    if (opciones.contains(QStringLiteral("--list")))
        return Listar_Tareas(Carpeta_Tareas(), tsv, Leer_Lenguaje_Guardado(TRegistro()), rSalida, rErrores);
    if (tsv) {
        Escribir(rErrores, QStringLiteral("Organizer: --tsv goes with --list (see --help)\n"));
        return 2;
    }
    return -1;
}
