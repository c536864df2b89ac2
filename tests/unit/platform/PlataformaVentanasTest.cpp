/*
 * Checks that Elegir_Plataforma_Ventanas sets QT_QPA_PLATFORM to "xcb" when the environment shows
 * a Wayland session that also has an X display. It keeps any non-empty value the user set and
 * leaves DISPLAY as it was. Each case writes the four variables, calls the function, and reads the
 * two results back. SetUp saves the four variables and TearDown restores them, so no case sees
 * another case's environment.
 */
#include "platform/PlataformaVentanas.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace {

using TValor = std::optional<QByteArray>; // nothing: the variable is not set

// The inputs follow the order of Variables, and qpaDespues is the expected QT_QPA_PLATFORM
// afterwards. nullopt means unset, which is kept apart from an empty value.
struct CasoPlataforma {
    const char* nombre;
    TValor qpa, sesion, waylandDisplay, display;
    TValor qpaDespues;
};

void PrintTo(const CasoPlataforma& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

const std::array<const char*, 4> Variables = {"QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "DISPLAY"};

// An empty QByteArray sets the variable to the empty string rather than removing it. The
// empty_is_no_choice and empty_wayland_display cases rely on this.
void Poner(const char* rsVariable, const TValor& rValor) {
    if (rValor)
        qputenv(rsVariable, *rValor);
    else
        qunsetenv(rsVariable);
}

// qEnvironmentVariableIsSet is what lets a variable set to "" read back as an empty QByteArray
// instead of nullopt.
TValor Leer(const char* rsVariable) {
    return qEnvironmentVariableIsSet(rsVariable) ? TValor(qgetenv(rsVariable)) : std::nullopt;
}

class WindowPlatform : public ::testing::TestWithParam<CasoPlataforma> {
protected:
    void SetUp() override {
        for (size_t i = 0; i < Variables.size(); ++i)
            paAntes[i] = Leer(Variables[i]);
    }
    void TearDown() override {
        for (size_t i = 0; i < Variables.size(); ++i)
            Poner(Variables[i], paAntes[i]);
    }

private:
    // Indexed like Variables, so TearDown writes each saved value back to the same variable,
    // unsetting those that were unset.
    std::array<TValor, 4> paAntes;
};

TEST_P(WindowPlatform, WaylandGoesThroughXWaylandUnlessTheUserChose) {
    const CasoPlataforma& caso = GetParam();
    Poner("QT_QPA_PLATFORM", caso.qpa);
    Poner("XDG_SESSION_TYPE", caso.sesion);
    Poner("WAYLAND_DISPLAY", caso.waylandDisplay);
    Poner("DISPLAY", caso.display);
    Elegir_Plataforma_Ventanas();
    EXPECT_EQ(Leer("QT_QPA_PLATFORM"), caso.qpaDespues);
    EXPECT_EQ(Leer("DISPLAY"), caso.display);
}

const TValor No = std::nullopt;

// Either XDG_SESSION_TYPE=wayland or a non-empty WAYLAND_DISPLAY counts as Wayland, even next to a
// session type of x11. Without DISPLAY, nothing is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlatform,
    ::testing::Values(CasoPlataforma{"x11_session", No, "x11", No, ":0", No},
                      CasoPlataforma{"wayland_session", No, "wayland", "wayland-0", ":0", "xcb"},
                      CasoPlataforma{"only_the_session_type", No, "wayland", No, ":0", "xcb"},
                      CasoPlataforma{"only_wayland_display", No, No, "wayland-1", ":1", "xcb"},
                      CasoPlataforma{"x11_with_wayland_display", No, "x11", "wayland-0", ":0", "xcb"},
                      CasoPlataforma{"the_user_chose_wayland", "wayland", "wayland", "wayland-0", ":0", "wayland"},
                      CasoPlataforma{"the_user_chose_offscreen", "offscreen", "wayland", "wayland-0", ":0",
                                     "offscreen"},
                      CasoPlataforma{"empty_is_no_choice", "", "wayland", "wayland-0", ":0", "xcb"},
                      CasoPlataforma{"no_xwayland", No, "wayland", "wayland-0", No, No},
                      CasoPlataforma{"empty_wayland_display", No, "tty", "", ":0", No},
                      CasoPlataforma{"nothing", No, No, No, No, No}),
    [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

} // namespace
