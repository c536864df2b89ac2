#include "organizer/engine/uLineaComandos.h"

#include "common/NerlaConfig.h"
#include "organizer/engine/uCalendarioConsola.h"
#include "organizer/engine/uListaConsola.h"
#include "organizer/engine/uQuickConsola.h"
#include "platform/AjustesIniciales.h"
#include "platform/Carpetas.h"
#include "platform/Registro.h"

#include <QCommandLineParser>
#include <algorithm>
#include <array>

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

// The options Qt's application objects take out of the arguments (its own, the X11 platform's
// and the session manager's), written with one dash or two: those with a value take the next
// argument, and a few also "=value".
enum class TValorQt { Ninguno, Siguiente, SiguienteOIgual };
struct TOpcionQt {
    QLatin1String psNombre;
    TValorQt pValor;
};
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
    QStringView nombre = QStringView(argumento).mid(argumento.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype igual = nombre.indexOf(u'=');
    for (const TOpcionQt& opcion : OpcionesQt) {
        if (igual < 0 && nombre == opcion.psNombre)
            return opcion.pValor == TValorQt::Ninguno ? 1 : std::min<qsizetype>(2, raArgumentos.size() - riIndice);
        if (igual >= 0 && opcion.pValor == TValorQt::SiguienteOIgual && nombre.first(igual) == opcion.psNombre)
            return 1;
    }
    return 0;
}

// The options of this program; those with a value name take the next argument as their value.
struct TOpciones {
    QCommandLineOption ayuda{QStringLiteral("help")};
    QCommandLineOption version{QStringLiteral("version")};
    QCommandLineOption lista{QStringLiteral("list")};
    QCommandLineOption tsv{QStringLiteral("tsv")};
    QCommandLineOption rapido{QStringLiteral("quick"), QString(), QStringLiteral("MINUTES")};
    QCommandLineOption mensaje{QStringLiteral("message"), QString(), QStringLiteral("TEXT")};
    QCommandLineOption sinSonido{QStringLiteral("no-sound")};
    QCommandLineOption exportar{QStringLiteral("export"), QString(), QStringLiteral("FILE")};
    QCommandLineOption importar{QStringLiteral("import"), QString(), QStringLiteral("FILE")};

    QList<QCommandLineOption> Todas() const {
        return {ayuda, version, lista, tsv, rapido, mensaje, sinSonido, exportar, importar};
    }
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
        if (const qsizetype largo = i > 0 ? Largo_Opcion_Qt(raArgumentos, i) : 0) {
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
    if (!analizador.parse(Argumentos_Del_Programa(raArgumentos)))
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
