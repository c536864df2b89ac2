// Organizer's command line as a terminal runs it: the real program, and its texts in the
// program's language.
#include "ImprimirTexto.h"
#include "ProcesoOrganizer.h"
#include "common/NerlaConfig.h"
#include "platform/Carpetas.h"
#include "platform/Registro.h"

#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <string>

namespace {

// One run of Organizer. The arguments go after the program name as given, with the expected exit
// code, the start of standard output and all of standard error.
struct TCasoLinea {
    const char* psNombre;
    int piLenguaje;
    QStringList paArgumentos;
    int piEstado;
    QString psSalida;  // how standard output begins
    QString psErrores; // all of standard error; "{carpeta}" is the reminder folder
};

// gtest then names a failing case by psNombre instead of dumping the struct's bytes.
void PrintTo(const TCasoLinea& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.psNombre;
}

class CommandLine : public ::testing::TestWithParam<TCasoLinea> {};

// The language is written under LlavePrograma before each run, so one process can check both
// languages case by case.
TEST_P(CommandLine, AnswersInTheProgramsLanguage) {
    const TCasoLinea& caso = GetParam();
    ASSERT_TRUE(TRegistro().Grabar(HKEY_CURRENT_USER, LlavePrograma, QStringLiteral("Language"),
                                   QString::number(caso.piLenguaje)));
    const TSalida s = Ejecutar_Organizer(caso.paArgumentos, QProcessEnvironment::systemEnvironment());

    EXPECT_EQ(s.piEstado, caso.piEstado);
    // Only the start of standard output is compared. An empty expected start checks nothing, as in
    // the refusal cases.
    EXPECT_EQ(s.psSalida.left(caso.psSalida.size()), caso.psSalida) << s.psSalida.toStdString();
    // A copy, because replace changes the string in place and the case is const.
    QString errores = caso.psErrores;
    // Standard error is compared whole, with "{carpeta}" replaced by the reminder folder's path.
    EXPECT_EQ(s.psErrores, errores.replace(QStringLiteral("{carpeta}"), Carpeta_Tareas()));
}

// The full version string, so the first case can check the exact version line, not just the name.
const QString Version = QLatin1String(NerlaConfig::Version);

// The first element of each case is the test's name. Cases with exit code 2 expect no standard
// output.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        // Qt's own options belong to the resident program, a session manager's -session is ignored.
        TCasoLinea{"SessionIgnored", 0, {"-session", "10d3a4b5c6_1", "--version"}, 0, "Nerla Organizer " + Version, ""},
        TCasoLinea{"SessionJoinedIgnored", 0, {"-session=10d3a4b5c6_1", "--version"}, 0, "Nerla Organizer ", ""},
        TCasoLinea{"QtsOptionsLeftToQt",
                   0,
                   {"-platform", "offscreen", "--style=Fusion", "-reverse", "--help"},
                   0,
                   "Usage: Organizer [silent]\n",
                   ""},
        TCasoLinea{"UnknownOptionRefused", 0, {"--bogus"}, 2, "", "Organizer: Unknown option 'bogus'. (see --help)\n"},
        TCasoLinea{"UnknownOptionBesideQtsRefused",
                   0,
                   {"-platform", "offscreen", "--bogus"},
                   2,
                   "",
                   "Organizer: Unknown option 'bogus'. (see --help)\n"},
        // The help, a usage error and an error line in each language.
        TCasoLinea{"Help_English", 0, {"--help"}, 0, "Usage: Organizer [silent]\n", ""},
        TCasoLinea{"Help_Spanish", 1, {"--help"}, 0, "Uso: Organizer [silent]\n", ""},
        TCasoLinea{"Version_Spanish", 1, {"--version"}, 0, "Organizador Nerla " + Version + "\n", ""},
        TCasoLinea{
            "UnknownOption_Spanish", 1, {"--bogus"}, 2, "", "Organizer: Opción desconocida 'bogus'. (ver --help)\n"},
        TCasoLinea{
            "MissingValue_English", 0, {"--quick"}, 2, "", "Organizer: Missing value after '--quick'. (see --help)\n"},
        TCasoLinea{"MissingValue_Spanish",
                   1,
                   {"--quick"},
                   2,
                   "",
                   "Organizer: Falta el valor después de '--quick'. (ver --help)\n"},
        TCasoLinea{"UsageError_English", 0, {"--tsv"}, 2, "", "Organizer: --tsv goes with --list (see --help)\n"},
        TCasoLinea{"UsageError_Spanish", 1, {"--tsv"}, 2, "", "Organizer: --tsv va con --list (ver --help)\n"},
        TCasoLinea{"BadMinutes_Spanish",
                   1,
                   {"--quick", "0"},
                   2,
                   "",
                   "Organizer: --quick toma los minutos desde ahora, un número entero de 1 a 525600, no \"0\" (ver "
                   "--help)\n"},
        TCasoLinea{"ErrorLine_English", 0, {"--list"}, 2, "", "There is no access to directory: {carpeta}\n"},
        TCasoLinea{"ErrorLine_Spanish", 1, {"--list"}, 2, "", "No hay acceso al directorio: {carpeta}\n"}),
    [](const ::testing::TestParamInfo<TCasoLinea>& rInfo) { return std::string(rInfo.param.psNombre); });

} // namespace
