#include "organizer/engine/uLineaComandos.h"

#include "common/NerlaConfig.h"
#include "organizer/engine/uCalendarioConsola.h"
#include "organizer/engine/uListaConsola.h"
#include "organizer/engine/uQuickConsola.h"
#include "platform/AjustesIniciales.h"
#include "platform/Carpetas.h"
#include "platform/Registro.h"

#include <QCommandLineParser>

namespace Organizer {

namespace {

void Escribir(std::FILE* rArchivo, const QString& rsTexto) {
    std::fputs(rsTexto.toUtf8().constData(), rArchivo);
}

const QString Ayuda = QStringLiteral("Usage: Organizer [silent]\n"
                                     "       Organizer --list [--tsv]\n"
                                     "       Organizer --quick MINUTES [--message TEXT] [--no-sound]\n"
                                     "       Organizer --export FILE.ics | --import FILE.ics\n\n"
                                     "Nerla Organizer, the personal reminder scheduler.\n\n"
                                     "  silent          start hidden in the tray (used at log-in)\n"
                                     "  --list          print the reminders with their next and last run\n"
                                     "  --tsv           with --list: tab-separated lines for scripts\n"
                                     "  --quick MINUTES add a quick reminder MINUTES from now (1 to 525600),\n"
                                     "                  deleted once it has fired, and print its file\n"
                                     "  --message TEXT  with --quick: the message to show (lines may be several)\n"
                                     "  --no-sound      with --quick: do not play the default sound\n"
                                     "  --export FILE   write every reminder to an iCalendar file (- for the output)\n"
                                     "  --import FILE   add the events and to-dos of an iCalendar file as reminders\n"
                                     "  --version       print the version\n"
                                     "  --help          print this help\n");

int Error_De_Uso(std::FILE* rErrores, const QString& rsTexto) {
    Escribir(rErrores, QStringLiteral("Organizer: ") + rsTexto + QStringLiteral(" (see --help)\n"));
    return 2;
}

} // namespace

int Ejecutar_Linea_De_Comandos(const QStringList& raArgumentos, std::FILE* rSalida, std::FILE* rErrores) {
    QCommandLineParser analizador;
    const QCommandLineOption ayuda(QStringLiteral("help"));
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption lista(QStringLiteral("list"));
    const QCommandLineOption tsv(QStringLiteral("tsv"));
    const QCommandLineOption rapido(QStringLiteral("quick"), QString(), QStringLiteral("MINUTES"));
    const QCommandLineOption mensaje(QStringLiteral("message"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption sinSonido(QStringLiteral("no-sound"));
    const QCommandLineOption exportar(QStringLiteral("export"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption importar(QStringLiteral("import"), QString(), QStringLiteral("FILE"));
    analizador.addOptions({ayuda, version, lista, tsv, rapido, mensaje, sinSonido, exportar, importar});
    // "silent" is the one word the autostart entry passes; anything else is left to the program.
    analizador.addPositionalArgument(QStringLiteral("silent"), QString());
    if (!analizador.parse(raArgumentos))
        return Error_De_Uso(rErrores, analizador.errorText());
    if (analizador.isSet(ayuda)) {
        Escribir(rSalida, Ayuda);
        return 0;
    }
    if (analizador.isSet(version)) {
        Escribir(rSalida, QStringLiteral("Nerla Organizer ") + QLatin1String(NerlaConfig::Version) + u'\n');
        return 0;
    }
    const int modos = int(analizador.isSet(rapido)) + int(analizador.isSet(lista)) + int(analizador.isSet(exportar)) +
                      int(analizador.isSet(importar));
    if (modos > 1 && (analizador.isSet(exportar) || analizador.isSet(importar)))
        return Error_De_Uso(rErrores, QStringLiteral("--export and --import go alone"));
    if (analizador.isSet(exportar) || analizador.isSet(importar)) {
        if (analizador.isSet(tsv) || analizador.isSet(mensaje) || analizador.isSet(sinSonido))
            return Error_De_Uso(rErrores, QStringLiteral("--export and --import go alone"));
        return analizador.isSet(exportar) ? Exportar_Consola(analizador.value(exportar), rSalida, rErrores)
                                          : Importar_Consola(analizador.value(importar), rSalida, rErrores);
    }
    if (analizador.isSet(rapido) && analizador.isSet(lista))
        return Error_De_Uso(rErrores, QStringLiteral("--quick and --list do not go together"));
    if (analizador.isSet(rapido)) {
        if (analizador.isSet(tsv))
            return Error_De_Uso(rErrores, QStringLiteral("--tsv goes with --list"));
        return Quick_Reminder_Consola(analizador.value(rapido), analizador.value(mensaje), !analizador.isSet(sinSonido),
                                      rSalida, rErrores);
    }
    if (analizador.isSet(mensaje) || analizador.isSet(sinSonido))
        return Error_De_Uso(rErrores, QStringLiteral("--message and --no-sound go with --quick"));
    if (analizador.isSet(lista))
        return Listar_Tareas(Carpeta_Tareas(), analizador.isSet(tsv), Leer_Lenguaje_Guardado(TRegistro()), rSalida,
                             rErrores);
    if (analizador.isSet(tsv))
        return Error_De_Uso(rErrores, QStringLiteral("--tsv goes with --list"));
    return -1;
}

} // namespace Organizer
