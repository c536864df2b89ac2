#include "organizer/engine/uLineaComandos.h"

#include "ImprimirTexto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The arguments Organizer keeps for itself once Qt's own options and a session manager's
// -session are taken out.
struct TCasoArgumentos {
    const char* psNombre;
    QStringList paArgumentos;
    QStringList paPropios;
};

void PrintTo(const TCasoArgumentos& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.psNombre;
}

class ProgramArguments : public ::testing::TestWithParam<TCasoArgumentos> {};

TEST_P(ProgramArguments, LeaveQtsOptionsAndTheSessionOut) {
    EXPECT_EQ(Organizer::Argumentos_Del_Programa(GetParam().paArgumentos), GetParam().paPropios);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramArguments,
    ::testing::Values(
        TCasoArgumentos{"SessionRestart", {"Organizer", "-session", "10ab_1", "silent"}, {"Organizer", "silent"}},
        TCasoArgumentos{"SessionJoined", {"Organizer", "-session=10ab_1", "--list"}, {"Organizer", "--list"}},
        TCasoArgumentos{"QtsOwnWithOneOrTwoDashes",
                        {"Organizer", "-platform", "xcb", "--style", "Fusion", "-style=Fusion", "-reverse", "-display",
                         ":1", "--qwindowtitle", "x y", "silent"},
                        {"Organizer", "silent"}},
        // Only the options Qt itself takes with "=" are Qt's in that form.
        TCasoArgumentos{"PlatformIsNoJoinedOption", {"Organizer", "-platform=xcb"}, {"Organizer", "-platform=xcb"}},
        TCasoArgumentos{"QtsValueAtTheEnd", {"Organizer", "--list", "-session"}, {"Organizer", "--list"}},
        // A value of ours stays a value, whatever it looks like.
        TCasoArgumentos{"OurValueLooksLikeQts",
                        {"Organizer", "--quick", "5", "--message", "-title", "--import", "-session"},
                        {"Organizer", "--quick", "5", "--message", "-title", "--import", "-session"}},
        TCasoArgumentos{
            "UnknownOnesStay", {"Organizer", "--bogus", "-sessions", "x"}, {"Organizer", "--bogus", "-sessions", "x"}}),
    [](const ::testing::TestParamInfo<TCasoArgumentos>& rInfo) { return std::string(rInfo.param.psNombre); });

} // namespace
