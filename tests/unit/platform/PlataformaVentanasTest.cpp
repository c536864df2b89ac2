#include "platform/PlataformaVentanas.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace {

using TValor = std::optional<QByteArray>; // nothing: the variable is not set

struct CasoPlataforma {
    const char* nombre;
    TValor qpa, sesion, waylandDisplay, display;
    TValor qpaDespues;
};

void PrintTo(const CasoPlataforma& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

const std::array<const char*, 4> Variables = {"QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "DISPLAY"};

void Poner(const char* rsVariable, const TValor& rValor) {
    if (rValor)
        qputenv(rsVariable, *rValor);
    else
        qunsetenv(rsVariable);
}

TValor Leer(const char* rsVariable) {
    return qEnvironmentVariableIsSet(rsVariable) ? TValor(qgetenv(rsVariable)) : std::nullopt;
}

class PlataformaVentanas : public ::testing::TestWithParam<CasoPlataforma> {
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
    std::array<TValor, 4> paAntes;
};

TEST_P(PlataformaVentanas, WaylandPasaPorXWaylandSalvoEleccionDelUsuario) {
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

INSTANTIATE_TEST_SUITE_P(
    Casos, PlataformaVentanas,
    ::testing::Values(CasoPlataforma{"sesion_x11", No, "x11", No, ":0", No},
                      CasoPlataforma{"sesion_wayland", No, "wayland", "wayland-0", ":0", "xcb"},
                      CasoPlataforma{"solo_el_tipo_de_sesion", No, "wayland", No, ":0", "xcb"},
                      CasoPlataforma{"solo_wayland_display", No, No, "wayland-1", ":1", "xcb"},
                      CasoPlataforma{"x11_con_wayland_display", No, "x11", "wayland-0", ":0", "xcb"},
                      CasoPlataforma{"el_usuario_eligio_wayland", "wayland", "wayland", "wayland-0", ":0", "wayland"},
                      CasoPlataforma{"el_usuario_eligio_offscreen", "offscreen", "wayland", "wayland-0", ":0",
                                     "offscreen"},
                      CasoPlataforma{"vacio_no_es_eleccion", "", "wayland", "wayland-0", ":0", "xcb"},
                      CasoPlataforma{"sin_xwayland", No, "wayland", "wayland-0", No, No},
                      CasoPlataforma{"wayland_display_vacio", No, "tty", "", ":0", No},
                      CasoPlataforma{"nada", No, No, No, No, No}),
    [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

} // namespace
