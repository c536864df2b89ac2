/*
 * Decides whether Organizer runs a console mode or the resident program, and runs the console
 * mode. Argumentos_Del_Programa first drops the options Qt's application objects take, keeping the
 * values of this program's own options intact. QCommandLineParser then parses what remains. When
 * parsing succeeds and none of this program's options is set, -1 hands over to the resident
 * program. Otherwise the saved language is read, and conflicting options are refused in a fixed
 * order before help, version, export, import, quick or list runs.
 */
#include "organizer/engine/uLineaComandos.h"

#include "common/NerlaConfig.h"
#include "organizer/engine/uCalendarioConsola.h"
#include "organizer/engine/uListaConsola.h"
#include "organizer/engine/uQuickConsola.h"
#include "organizer/engine/uTextos.h"
#include "platform/AjustesIniciales.h"
#include "platform/Carpetas.h"
#include "platform/Registro.h"

#include <QCommandLineParser>
#include <algorithm>
#include <array>

namespace Organizer {

namespace {

// Writes the text as UTF-8 bytes with fputs, up to its first NUL, adding no newline.
void Escribir(std::FILE* rArchivo, const QString& rsTexto) {
    std::fputs(rsTexto.toUtf8().constData(), rArchivo);
}

// The help in both languages. Its option descriptions sit in fixed columns, so the Spanish text
// puts the longer --export and --import descriptions over two lines.
QString Ayuda(int riLenguaje) {
    return Texto(riLenguaje,
                 "Usage: Organizer [silent]\n"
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
                 "  --help          print this help\n",
                 "Uso: Organizer [silent]\n"
                 "     Organizer --list [--tsv]\n"
                 "     Organizer --quick MINUTOS [--message TEXTO] [--no-sound]\n"
                 "     Organizer --export ARCHIVO.ics | --import ARCHIVO.ics\n\n"
                 "Organizador Nerla, el programador personal de recordatorios.\n\n"
                 "  silent            iniciar oculto en la bandeja (al iniciar la sesión)\n"
                 "  --list            mostrar los recordatorios con su próxima y última ejecución\n"
                 "  --tsv             con --list: líneas separadas por tabuladores para scripts\n"
                 "  --quick MINUTOS   agregar un recordatorio rápido dentro de MINUTOS (1 a 525600),\n"
                 "                    que se borra una vez que sonó, y mostrar su archivo\n"
                 "  --message TEXTO   con --quick: el mensaje a mostrar (puede tener varias líneas)\n"
                 "  --no-sound        con --quick: no tocar el sonido predeterminado\n"
                 "  --export ARCHIVO  escribir todos los recordatorios en un archivo iCalendar\n"
                 "                    (- para la salida)\n"
                 "  --import ARCHIVO  agregar como recordatorios los eventos y tareas de un archivo\n"
                 "                    iCalendar\n"
                 "  --version         mostrar la versión\n"
                 "  --help            mostrar esta ayuda\n");
}

// Status 2 marks a usage error. Every message starts with the program name and ends by pointing to
// --help.
int Error_De_Uso(std::FILE* rErrores, int riLenguaje, const QString& rsTexto) {
    Escribir(rErrores,
             QStringLiteral("Organizer: ") + rsTexto + Texto(riLenguaje, " (see --help)\n", " (ver --help)\n"));
    return 2;
}

// Overload taking both languages' texts, of which Texto picks the one for riLenguaje.
int Error_De_Uso(std::FILE* rErrores, int riLenguaje, const char* rsIngles, const char* rsEspanol) {
    return Error_De_Uso(rErrores, riLenguaje, Texto(riLenguaje, rsIngles, rsEspanol));
}

// Qt's own text of a refused option (in English), or the same in Spanish.
QString Error_Del_Analizador(const QCommandLineParser& rAnalizador, int riLenguaje) {
    QString ingles = rAnalizador.errorText();
    // Only language 1 gets a translation: for unknown options, a missing value and an unexpected
    // value. Every other language keeps Qt's text.
    if (riLenguaje != 1)
        return ingles;
    // Unknown options, one or several, are named from Qt's own list rather than cut out of its
    // message.
    const QStringList desconocidas = rAnalizador.unknownOptionNames();
    if (desconocidas.size() == 1)
        return QStringLiteral("Opción desconocida '%1'.").arg(desconocidas.constFirst());
    if (desconocidas.size() > 1)
        return QStringLiteral("Opciones desconocidas: %1.").arg(desconocidas.join(QStringLiteral(", ")));
    // The option is between quotes: "Missing value after '--quick'."
    const QString opcion = ingles.section(u'\'', 1, 1);
    if (ingles.startsWith(QLatin1String("Missing value")))
        return QStringLiteral("Falta el valor después de '%1'.").arg(opcion);
    if (ingles.startsWith(QLatin1String("Unexpected value")))
        return QStringLiteral("Valor inesperado después de '%1'.").arg(opcion);
    // Any other Qt error is left in English.
    return ingles;
}

// The options Qt's application objects take out of the arguments (its own, the X11 platform's
// and the session manager's), written with one dash or two: those with a value take the next
// argument, and a few also "=value".
enum class TValorQt { Ninguno, Siguiente, SiguienteOIgual };
// One row of OpcionesQt: the name without dashes, and how its value is taken.
struct TOpcionQt {
    QLatin1String psNombre;
    TValorQt pValor;
};
// Searched in order by Largo_Opcion_Qt. Each name is compared after one or two leading dashes are
// removed from the argument.
constexpr std::array<TOpcionQt, 22> OpcionesQt = {{
    {QLatin1String("platform"), TValorQt::Siguiente},
    {QLatin1String("platformpluginpath"), TValorQt::Siguiente},
    {QLatin1String("platformtheme"), TValorQt::Siguiente},
    {QLatin1String("plugin"), TValorQt::Siguiente},
    {QLatin1String("qwindowgeometry"), TValorQt::Siguiente},
    {QLatin1String("geometry"), TValorQt::Siguiente},
    {QLatin1String("qwindowicon"), TValorQt::Siguiente},
    {QLatin1String("icon"), TValorQt::Siguiente},
    {QLatin1String("qwindowtitle"), TValorQt::Siguiente},
    {QLatin1String("title"), TValorQt::Siguiente},
    {QLatin1String("reverse"), TValorQt::Ninguno},
    {QLatin1String("style"), TValorQt::SiguienteOIgual},
    {QLatin1String("stylesheet"), TValorQt::SiguienteOIgual},
    {QLatin1String("widgetcount"), TValorQt::Ninguno},
    {QLatin1String("testability"), TValorQt::Ninguno},
    {QLatin1String("qmljsdebugger"), TValorQt::SiguienteOIgual},
    {QLatin1String("display"), TValorQt::Siguiente},
    {QLatin1String("name"), TValorQt::Siguiente},
    {QLatin1String("visual"), TValorQt::Siguiente},
    {QLatin1String("nograb"), TValorQt::Ninguno},
    {QLatin1String("dograb"), TValorQt::Ninguno},
    // An X11 session manager restarts the program with it; Qt takes only the separate form.
    {QLatin1String("session"), TValorQt::SiguienteOIgual},
}};

// How many arguments the Qt option at raArgumentos[riIndice] takes (itself and its value); 0
// when it is none.
qsizetype Largo_Opcion_Qt(const QStringList& raArgumentos, qsizetype riIndice) {
    const QString& argumento = raArgumentos.at(riIndice);
    if (!argumento.startsWith(u'-'))
        return 0;
    // One or two dashes are stripped, so "-style" and "--style" both give "style".
    QStringView nombre = QStringView(argumento).mid(argumento.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype igual = nombre.indexOf(u'=');
    for (const TOpcionQt& opcion : OpcionesQt) {
        // A value-taking option that is the last argument counts only itself. For "-display" at
        // the end, size minus index is 1, so 1 is returned rather than 2.
        if (igual < 0 && nombre == opcion.psNombre)
            return opcion.pValor == TValorQt::Ninguno ? 1 : std::min<qsizetype>(2, raArgumentos.size() - riIndice);
        // The "=value" form is a single argument, so "--style=Fusion" returns 1. "--display=x"
        // matches no row, since display takes only the separate form, and is left for the parser
        // to refuse.
        if (igual >= 0 && opcion.pValor == TValorQt::SiguienteOIgual && nombre.first(igual) == opcion.psNombre)
            return 1;
    }
    // Anything else, including every option of this program, stays in the arguments.
    return 0;
}

// The options of this program; those with a value name take the next argument as their value.
struct TOpciones {
    QCommandLineOption ayuda{QStringLiteral("help")};
    QCommandLineOption version{QStringLiteral("version")};
    QCommandLineOption lista{QStringLiteral("list")};
    QCommandLineOption tsv{QStringLiteral("tsv")};
    // Giving a value name makes QCommandLineParser expect a value for the option. Toma_Valor
    // applies the same test.
    QCommandLineOption rapido{QStringLiteral("quick"), QString(), QStringLiteral("MINUTES")};
    QCommandLineOption mensaje{QStringLiteral("message"), QString(), QStringLiteral("TEXT")};
    QCommandLineOption sinSonido{QStringLiteral("no-sound")};
    QCommandLineOption exportar{QStringLiteral("export"), QString(), QStringLiteral("FILE")};
    QCommandLineOption importar{QStringLiteral("import"), QString(), QStringLiteral("FILE")};

    // One list serves registration, the any-option-set test and Toma_Valor, so all three see the
    // same options.
    QList<QCommandLineOption> Todas() const {
        return {ayuda, version, lista, tsv, rapido, mensaje, sinSonido, exportar, importar};
    }
    // Only the exact two-dash long form counts. "--message=x" carries its own value and so is not
    // matched.
    bool Toma_Valor(QStringView rsArgumento) const {
        const QList<QCommandLineOption> todas = Todas();
        return std::any_of(todas.cbegin(), todas.cend(), [&](const QCommandLineOption& o) {
            return !o.valueName().isEmpty() && rsArgumento == QStringLiteral("--") + o.names().constFirst();
        });
    }
};

} // namespace

QStringList Argumentos_Del_Programa(const QStringList& raArgumentos) {
    const TOpciones propias;
    QStringList argumentos;
    for (qsizetype i = 0; i < raArgumentos.size(); ++i) {
        const QString& argumento = raArgumentos.at(i);
        // i > 0 keeps the program name at index 0 out of the test. A Qt option and its value are
        // skipped together.
        if (const qsizetype largo = i > 0 ? Largo_Opcion_Qt(raArgumentos, i) : 0) {
            // Uses largo - 1 because the loop's ++i adds the last step. For "-platform xcb" at
            // index 1, i becomes 2 here and 3 after the increment.
            i += largo - 1;
            continue;
        }
        argumentos << argumento;
        // The value of one of ours stays its value, whatever it looks like ("--message -title").
        if (i > 0 && propias.Toma_Valor(argumento) && i + 1 < raArgumentos.size())
            argumentos << raArgumentos.at(++i);
    }
    return argumentos;
}

int Ejecutar_Linea_De_Comandos(const QStringList& raArgumentos, std::FILE* rSalida, std::FILE* rErrores) {
    QCommandLineParser analizador;
    const TOpciones opciones;
    const auto& [ayuda, version, lista, tsv, rapido, mensaje, sinSonido, exportar, importar] = opciones;
    analizador.addOptions(opciones.Todas());
    // "silent" is the one word the autostart entry passes; anything else is left to the program.
    analizador.addPositionalArgument(QStringLiteral("silent"), QString());
    // Parsing the filtered arguments lets "-platform offscreen" reach QApplication instead of
    // being refused here as unknown.
    const bool analizado = analizador.parse(Argumentos_Del_Programa(raArgumentos));
    const QList<QCommandLineOption> todas = opciones.Todas();
    // A parse error also counts as a console run, so a mistyped option gives status 2 instead of
    // starting the resident program. No arguments, or a bare "silent", sets none of ours and gives
    // -1.
    const bool terminal = !analizado || std::any_of(todas.cbegin(), todas.cend(),
                                                    [&](const QCommandLineOption& o) { return analizador.isSet(o); });
    // The resident program reads its settings itself.
    if (!terminal)
        return -1;
    // Every text below is in the program's language.
    const int l = Leer_Lenguaje_Guardado(TRegistro());
    if (!analizado)
        return Error_De_Uso(rErrores, l, Error_Del_Analizador(analizador, l));
    if (analizador.isSet(ayuda)) {
        Escribir(rSalida, Ayuda(l));
        return 0;
    }
    if (analizador.isSet(version)) {
        Escribir(rSalida,
                 Texto(l, "Nerla Organizer ", "Organizador Nerla ") + QLatin1String(NerlaConfig::Version) + u'\n');
        return 0;
    }
    // Counts the mode options set. For example, --quick with --export gives 2 and is refused just
    // below.
    const int modos = int(analizador.isSet(rapido)) + int(analizador.isSet(lista)) + int(analizador.isSet(exportar)) +
                      int(analizador.isSet(importar));
    const auto solos = [&] {
        return Error_De_Uso(rErrores, l, "--export and --import go alone", "--export e --import van solos");
    };
    // Export and import exclude every other mode and each other. --quick with --list is refused
    // separately further on.
    if (modos > 1 && (analizador.isSet(exportar) || analizador.isSet(importar)))
        return solos();
    if (analizador.isSet(exportar) || analizador.isSet(importar)) {
        // The options that only modify other modes are refused with the same message.
        if (analizador.isSet(tsv) || analizador.isSet(mensaje) || analizador.isSet(sinSonido))
            return solos();
        // Both being set was refused above, so exactly one of the two is set here.
        return analizador.isSet(exportar) ? Exportar_Consola(analizador.value(exportar), l, rSalida, rErrores)
                                          : Importar_Consola(analizador.value(importar), l, rSalida, rErrores);
    }
    if (analizador.isSet(rapido) && analizador.isSet(lista))
        return Error_De_Uso(rErrores, l, "--quick and --list do not go together", "--quick y --list no van juntos");
    const auto tsvSolo = [&] { return Error_De_Uso(rErrores, l, "--tsv goes with --list", "--tsv va con --list"); };
    // --tsv belongs to --list only. --message is passed on, and the sound plays unless --no-sound
    // is given.
    if (analizador.isSet(rapido)) {
        if (analizador.isSet(tsv))
            return tsvSolo();
        return Quick_Reminder_Consola(analizador.value(rapido), analizador.value(mensaje), !analizador.isSet(sinSonido),
                                      l, rSalida, rErrores);
    }
    // Reached only without --quick, where these two options have nothing to modify.
    if (analizador.isSet(mensaje) || analizador.isSet(sinSonido))
        return Error_De_Uso(rErrores, l, "--message and --no-sound go with --quick",
                            "--message y --no-sound van con --quick");
    // Lists the standard task folder; --tsv picks the tab-separated form.
    if (analizador.isSet(lista))
        return Listar_Tareas(Carpeta_Tareas(), analizador.isSet(tsv), l, rSalida, rErrores);
    // Every other option has returned above, so the only option still set here is --tsv alone.
    return tsvSolo();
}

// Reads the saved language itself, because it runs when the resident program could not load its
// windows. Returns status 2, like a usage error.
int Error_Sin_Ventanas(const QString& rsRazon, std::FILE* rErrores) {
    Escribir(rErrores, Texto(Leer_Lenguaje_Guardado(TRegistro()),
                             "Organizer cannot load its windows: ", "Organizer no puede cargar sus ventanas: ") +
                           rsRazon + u'\n');
    return 2;
}

} // namespace Organizer
