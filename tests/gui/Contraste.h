#pragma once
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

// Contrast of texts as readers need it: at least 4.5:1 between a text and its background (the
// ratio of relative luminances of WCAG 2).

inline double Luminancia_Relativa(const QColor& rColor) {
    const auto canal = [](double rdValor) {
        return rdValor <= 0.03928 ? rdValor / 12.92 : std::pow((rdValor + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(rColor.redF()) + 0.7152 * canal(rColor.greenF()) + 0.0722 * canal(rColor.blueF());
}

inline double Contraste(const QColor& rA, const QColor& rB) {
    const double a = Luminancia_Relativa(rA);
    const double b = Luminancia_Relativa(rB);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

inline constexpr double ContrasteMinimo = 4.5;

// The contrast of the text drawn in rImagen: between its most common colour (the background) and
// the pixel farthest from it (the inside of a glyph; the smoothed edges lie between the two).
// 1 when nothing is drawn on the background.
inline double Contraste_Del_Texto(const QImage& rImagen) {
    const QImage imagen = rImagen.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> cuenta;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            ++cuenta[imagen.pixel(x, y)];
    QRgb fondo = 0;
    int veces = -1;
    for (auto i = cuenta.cbegin(); i != cuenta.cend(); ++i)
        if (i.value() > veces) {
            fondo = i.key();
            veces = i.value();
        }
    double mayor = 1.0;
    for (auto i = cuenta.cbegin(); i != cuenta.cend(); ++i)
        mayor = std::max(mayor, Contraste(QColor(fondo), QColor(i.key())));
    return mayor;
}

// A light and a dark theme's colours, set in full so that no test depends on the machine's theme.
inline QPalette Paleta_De_Tema(bool rbOscuro) {
    const QColor fondo = rbOscuro ? QColor(53, 53, 53) : QColor(239, 239, 239);
    const QColor base = rbOscuro ? QColor(36, 36, 36) : QColor(Qt::white);
    const QColor texto = rbOscuro ? QColor(238, 238, 236) : QColor(Qt::black);
    return QPalette(texto, fondo, fondo.lighter(130), fondo.darker(150), fondo.darker(120), texto, texto, base, fondo);
}

// A row of the tables that run a test under both themes.
struct CasoTema {
    const char* nombre;
    bool oscuro;
};
inline void PrintTo(const CasoTema& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
inline auto Ambos_Temas() {
    return ::testing::Values(CasoTema{"light", false}, CasoTema{"dark", true});
}
inline std::string Nombre_De_Tema(const ::testing::TestParamInfo<CasoTema>& rFila) {
    return rFila.param.nombre;
}
