// Size and place of the taskbar notifications, from measured text sizes.
#include "ImprimirTexto.h"
#include "organizer/engine/uGeometriaAlertas.h"

#include <gtest/gtest.h>

using namespace Organizer;

namespace {

// One size case: the pixel width of the name, the measured width and height of each message line,
// and the size the notification must take.
struct CasoTamanio {
    const char* nombre;
    int anchoNombre;
    QList<TMedidaLinea> lineas;
    QSize esperado;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const CasoTamanio& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

// Builds riCuantas identical line measures, for cases where only the count and the height of the
// lines matter.
QList<TMedidaLinea> Lineas_De(int riCuantas, int riAncho, int riAlto) {
    return QList<TMedidaLinea>(riCuantas, TMedidaLinea{riAncho, riAlto});
}

// Together the cases pin the rules. Width is the largest of 350, the name plus 200 and the widest
// line plus 155, capped at 700: a line of 420 gives 575, and one of 545 gives 700. Height is 50
// plus each line's height, with each line counted as at least 16, kept between 80 and 250. Three
// lines of 9 give 50+48=98, eleven lines of 18 give 248, and twenty lines of 14 would give 370, so
// they cap at 250.
const CasoTamanio CasosTamanio[] = {
    {"ShortNameOneLine", 90, {{120, 14}}, {350, 80}},
    {"NameOf150PixelsStaysAt350", 150, {{10, 14}}, {350, 80}},
    {"NameWiderThan150Widens", 151, {{10, 14}}, {351, 80}},
    {"NameWiderThanEveryLineDecides", 400, {{300, 14}}, {600, 80}},
    {"LineWiderThanTheNameDecides", 300, {{400, 14}}, {555, 80}},
    {"WidestLineCounts", 10, {{100, 16}, {420, 16}, {250, 16}}, {575, 98}},
    {"LineOf544", 10, {{544, 14}}, {699, 80}},
    {"LineOf545", 10, {{545, 14}}, {700, 80}},
    {"LineWiderThan545CapsAt700", 10, {{900, 14}}, {700, 80}},
    {"NameWiderThan500CapsAt700", 800, {}, {700, 80}},
    {"EmptyMessage", 10, {}, {350, 80}},
    {"OneLineOf29Pixels", 10, {{10, 29}}, {350, 80}},
    {"OneLineOf31Pixels", 10, {{10, 31}}, {350, 81}},
    {"LowLinesCount16Each", 10, Lineas_De(3, 10, 9), {350, 98}},
    {"TallLinesCountTheirHeight", 10, Lineas_De(3, 10, 40), {350, 170}},
    {"TwentyLinesCapAt250", 10, Lineas_De(20, 10, 14), {350, 250}},
    {"ElevenLinesOf18", 10, Lineas_De(11, 10, 18), {350, 248}},
};

class AlertSize : public ::testing::TestWithParam<CasoTamanio> {};

TEST_P(AlertSize, FollowsTheWidthAndHeightRules) {
    const CasoTamanio& caso = GetParam();
    // Width and height are checked apart so that a failure tells which rule broke.
    const QSize tamanio = Tamanio_Desktop_Alert(caso.anchoNombre, caso.lineas);
    EXPECT_EQ(tamanio.width(), caso.esperado.width());
    EXPECT_EQ(tamanio.height(), caso.esperado.height());
}

// The case names become the test names, so each must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, AlertSize, ::testing::ValuesIn(CasosTamanio),
                         [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

struct CasoLineas {
    const char* nombre;
    QString mensaje;
    QStringList lineas;
};

void PrintTo(const CasoLineas& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

// A break at the very end adds no line, but a break alone, or two breaks in a row, do; the number
// of lines the notification counts follows these splits.
const CasoLineas CasosLineas[] = {
    {"Empty", QString(), {}},
    {"OneLine", QStringLiteral("Before the 5th"), {QStringLiteral("Before the 5th")}},
    {"CrLf", QStringLiteral("a\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
    {"LoneCrAndLf", QStringLiteral("a\rb\nc"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
    {"BreakAtTheEndStartsNoLine", QStringLiteral("a\r\n"), {QStringLiteral("a")}},
    {"EmptyLineInTheMiddleCounts", QStringLiteral("a\r\n\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
    {"OnlyABreakIsOneEmptyLine", QStringLiteral("\r\n"), {QString()}},
    {"TabsAndPercentStay", QStringLiteral("50%\tof it"), {QStringLiteral("50%\tof it")}},
};

class MessageLines : public ::testing::TestWithParam<CasoLineas> {};

TEST_P(MessageLines, SplitAsTheNotificationCountsThem) {
    EXPECT_EQ(Lineas_Del_Mensaje(GetParam().mensaje), GetParam().lineas);
}

INSTANTIATE_TEST_SUITE_P(Messages, MessageLines, ::testing::ValuesIn(CasosLineas),
                         [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

struct CasoColumna {
    const char* nombre;
    QRect disponible;
    QList<QSize> tamanios;
    QList<QPoint> esperadas;
};

void PrintTo(const CasoColumna& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

// Each notification sits at the bottom right of the work area, and the next is stacked above it
// with a gap of 4. When one would cross the top, a new column starts 4 pixels left of the widest
// notification in the column: a 500-wide one at x 780 puts the next at 776-350=426. When that
// column would cross the left edge, placing starts over at the bottom right corner.
const CasoColumna CasosColumna[] = {
    {"OneSitsInTheBottomRightCorner", {0, 0, 1280, 1024}, {{350, 80}}, {{930, 944}}},
    {"ThreeStackUpRightAligned",
     {0, 0, 1280, 1024},
     {{350, 80}, {700, 250}, {400, 100}},
     {{930, 944}, {580, 690}, {880, 586}}},
    {"WorkAreaWithoutThePanels", {0, 24, 1280, 960}, {{350, 80}, {350, 80}}, {{930, 904}, {930, 820}}},
    {"SecondScreenToTheRight", {1280, 0, 1920, 1080}, {{350, 80}}, {{2850, 1000}}},
    {"FullColumnStartsANewOneLeftOfItsWidest",
     {0, 0, 1280, 600},
     {{350, 250}, {500, 250}, {350, 250}, {350, 80}},
     {{930, 350}, {780, 96}, {426, 350}, {426, 266}}},
    {"NoRoomForAnotherColumnStartsOverAtTheRight",
     {0, 0, 800, 300},
     {{700, 250}, {700, 250}, {350, 80}},
     {{100, 50}, {100, 50}, {450, 220}}},
    {"TallerThanTheWorkAreaSitsAtItsTop", {0, 100, 800, 200}, {{350, 250}}, {{450, 100}}},
    {"WiderThanTheWorkAreaSitsAtItsLeft", {50, 0, 300, 600}, {{350, 80}}, {{50, 520}}},
};

class AlertColumn : public ::testing::TestWithParam<CasoColumna> {};

TEST_P(AlertColumn, PlacesEveryNotification) {
    const CasoColumna& caso = GetParam();
    // The 4 is the gap between notifications, as the stacked cases show (944-4-250=690).
    EXPECT_EQ(Posiciones_Desktop_Alert(caso.disponible, caso.tamanios, 4), caso.esperadas);
}

INSTANTIATE_TEST_SUITE_P(Positions, AlertColumn, ::testing::ValuesIn(CasosColumna),
                         [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

} // namespace
