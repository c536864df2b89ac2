#include "organizer/engine/uLineaComandos.h"

#include "common/NerlaConfig.h"
#include "organizer/engine/uListaConsola.h"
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
                                     "       Organizer --list [--tsv]\n\n"
                                     "Nerla Organizer, the personal reminder scheduler.\n\n"
                                     "  silent        start hidden in the tray (used at log-in)\n"
                                     "  --list        print the reminders with their next and last run\n"
                                     "  --tsv         with --list: tab-separated lines for scripts\n"
                                     "  --version     print the version\n"
                                     "  --help        print this help\n");

} // namespace

int Ejecutar_Linea_De_Comandos(const QStringList& raArgumentos, std::FILE* rSalida, std::FILE* rErrores) {
    QCommandLineParser analizador;
    const QCommandLineOption ayuda(QStringLiteral("help"));
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption lista(QStringLiteral("list"));
    const QCommandLineOption tsv(QStringLiteral("tsv"));
    analizador.addOptions({ayuda, version, lista, tsv});
    // "silent" is the one word the autostart entry passes; anything else is left to the program.
    analizador.addPositionalArgument(QStringLiteral("silent"), QString());
    if (!analizador.parse(raArgumentos)) {
        Escribir(rErrores, QStringLiteral("Organizer: ") + analizador.errorText() + QStringLiteral(" (see --help)\n"));
        return 2;
    }
    if (analizador.isSet(ayuda)) {
        Escribir(rSalida, Ayuda);
        return 0;
    }
    if (analizador.isSet(version)) {
        Escribir(rSalida, QStringLiteral("Nerla Organizer ") + QLatin1String(NerlaConfig::Version) + u'\n');
        return 0;
    }
    if (analizador.isSet(lista))
        return Listar_Tareas(Carpeta_Tareas(), analizador.isSet(tsv), Leer_Lenguaje_Guardado(TRegistro()), rSalida,
                             rErrores);
    if (analizador.isSet(tsv)) {
        Escribir(rErrores, QStringLiteral("Organizer: --tsv goes with --list (see --help)\n"));
        return 2;
    }
    return -1;
}

} // namespace Organizer
