/*
 * Tests the quoting of command lines for desktop-entry Exec keys and for run lines. Each parameter
 * case is encoded with Codificar_Exec and compared with the text as written in the file, then
 * decoded back to the same arguments. Further tests check reading forms that other programs write,
 * refusing unclosed quotes, and splitting and joining run lines.
 */
#include "platform/linux/ExecEscritorio.h"

#include <gtest/gtest.h>

namespace {

struct CasoExec {
    const char* nombre;
    QStringList argumentos;
    QString exec; // as written in the file
};

void PrintTo(const CasoExec& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

class DesktopExec : public ::testing::TestWithParam<CasoExec> {};

TEST_P(DesktopExec, IsWrittenAsTheFormatSaysAndReadBackTheSame) {
    const CasoExec& caso = GetParam();
    EXPECT_EQ(Codificar_Exec(caso.argumentos), caso.exec);
    EXPECT_EQ(Decodificar_Exec(caso.exec), caso.argumentos);
}

// The expected texts are C++ literals, so each backslash of the file appears doubled here. Spaces
// force quotes. Inside quotes, a quote, dollar or backquote takes two backslashes in the file. A
// percent is doubled whether quoted or not, and an empty argument becomes an empty quoted pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopExec,
    ::testing::Values(
        CasoExec{"simple", {"/usr/bin/Organizer", "silent"}, "/usr/bin/Organizer silent"},
        CasoExec{"blanks", {"/opt/Nerla Organizer/Organizer", "silent"}, "\"/opt/Nerla Organizer/Organizer\" silent"},
        CasoExec{"quotes", {"/a\"b/x"}, "\"/a\\\\\"b/x\""},
        CasoExec{"dollar_and_backquote", {"/a$HOME`id`"}, "\"/a\\\\$HOME\\\\`id\\\\`\""},
        // A literal backslash inside quotes takes four in the file.
        CasoExec{"backslash", {"/a\\b"}, "\"/a\\\\\\\\b\""}, CasoExec{"percent", {"/100%/x%f"}, "/100%%/x%%f"},
        CasoExec{"quoted_percent", {"/a b/50%"}, "\"/a b/50%%\""}, CasoExec{"empty", {"x", ""}, "x \"\""},
        CasoExec{"line_break", {"/a\nb"}, "\"/a\\nb\""}),
    [](const auto& rFila) { return std::string(rFila.param.nombre); });

// Single quotes and a doubled backslash before a space are read too, and a run of blanks separates
// like one.
TEST(DesktopExecReading, AcceptsWhatOthersWriteAndRefusesUnclosedQuotes) {
    EXPECT_EQ(Decodificar_Exec("'/a b/x' silent"), (QStringList{"/a b/x", "silent"}));
    EXPECT_EQ(Decodificar_Exec("/a\\\\ b   silent"), (QStringList{"/a b", "silent"}));
    // \s is a space of the file format: outside quotes it still separates arguments.
    EXPECT_EQ(Decodificar_Exec("/a\\sb"), (QStringList{"/a", "b"}));
    EXPECT_EQ(Decodificar_Exec("\"/a\\sb\""), (QStringList{"/a b"}));
    // An unclosed double or single quote gives no result at all.
    EXPECT_EQ(Decodificar_Exec("\"/a b silent"), std::nullopt);
    EXPECT_EQ(Decodificar_Exec("'/a b silent"), std::nullopt);
}

TEST(RunLine, IsSplitAndJoinedKeepingTheQuotesOfThePath) {
    struct Caso {
        QString linea;
        QStringList argumentos;
    };
    // A quoted path keeps any inner quotes as they are. An opening quote with no close is dropped
    // and the rest taken as the path. An empty line gives no arguments.
    const Caso casos[] = {
        {"\"/opt/Nerla Organizer/Organizer\" silent", {"/opt/Nerla Organizer/Organizer", "silent"}},
        {"\"/a\"b\" c/x\" silent", {"/a\"b\" c/x", "silent"}},
        {"\"/a/x\"", {"/a/x"}},
        {"\"/sin/cierre", {"/sin/cierre"}},
        {"/usr/bin/x silent", {"/usr/bin/x", "silent"}},
        {"", {}},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(Partir_Linea_Run(caso.linea), caso.argumentos) << qPrintable(caso.linea);
        // The join is only checked for lines that start with a quote that is closed; for the
        // others only the split is checked.
        if (caso.linea.startsWith('"') && caso.linea.count('"') > 1) {
            EXPECT_EQ(Unir_Linea_Run(caso.argumentos), caso.linea);
        }
    }
}

} // namespace
