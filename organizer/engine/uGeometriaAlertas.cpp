/*
 * Sizes and places taskbar notifications from measurements handed in. Lineas_Del_Mensaje splits a
 * message into lines. The window measures each line and passes the widths and heights to
 * Tamanio_Desktop_Alert. The resulting sizes, oldest first, go to Posiciones_Desktop_Alert, which
 * stacks them in columns.
 */
#include "organizer/engine/uGeometriaAlertas.h"

#include <algorithm>

namespace Organizer {

QStringList Lineas_Del_Mensaje(const QString& rsMensaje) {
    QStringList lineas;
    const qsizetype total = rsMensaje.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < total; ++i) {
        const QChar c = rsMensaje.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        // Each break closes the line before it, so "a\n\nb" gives "a", "" and "b".
        lineas << rsMensaje.mid(inicio, i - inicio);
        // A CR followed by LF is one break, not two.
        if (c == QLatin1Char('\r') && i + 1 < total && rsMensaje.at(i + 1) == QLatin1Char('\n'))
            ++i;
        inicio = i + 1;
    }
    if (inicio < total)
        lineas << rsMensaje.mid(inicio);
    return lineas;
}

int Alto_De_Linea(int riAltoMedido) {
    return std::max(riAltoMedido, AltoMinimoLinea);
}

QSize Tamanio_Desktop_Alert(int riAnchoNombre, const QList<TMedidaLinea>& raLineas) {
    int ancho = std::max(riAnchoNombre + MargenAnchoNombre, AnchoMinimoAlerta);
    int alto = MargenAltoAlerta;
    if (!raLineas.isEmpty()) {
        int anchoLineas = AnchoMinimoAlerta;
        for (const TMedidaLinea& linea : raLineas) {
            anchoLineas = std::max(anchoLineas, linea.piAncho + MargenAnchoLinea);
            // Three lines measured 10 high count 16 each: 50 + 48 = 98 pixels of height.
            alto += Alto_De_Linea(linea.piAlto);
        }
        ancho = std::max(ancho, anchoLineas);
    }
    return {std::min(ancho, AnchoMaximoAlerta), std::clamp(alto, AltoMinimoAlerta, AltoMaximoAlerta)};
}

QList<QPoint> Posiciones_Desktop_Alert(const QRect& rDisponible, const QList<QSize>& raTamanios, int riEspacio) {
    const int izquierda = rDisponible.x();
    const int arriba = rDisponible.y();
    const int derechaPantalla = rDisponible.x() + rDisponible.width();
    const int abajo = rDisponible.y() + rDisponible.height();

    QList<QPoint> posiciones;
    posiciones.reserve(raTamanios.size());
    int derecha = derechaPantalla; // right edge of the column being filled
    int anchoColumna = 0;          // its widest notification
    int base = abajo;              // top of the last notification placed in it
    for (const QSize& tamanio : raTamanios) {
        const bool columnaVacia = anchoColumna == 0;
        // The first notification of a column sits on the bottom edge; later ones leave riEspacio
        // above the one below.
        int y = base - tamanio.height() - (columnaVacia ? 0 : riEspacio);
        if (!columnaVacia && y < arriba) {
            derecha -= anchoColumna + riEspacio;
            if (derecha - tamanio.width() < izquierda)
                derecha = derechaPantalla;
            anchoColumna = 0;
            y = abajo - tamanio.height();
        }
        y = std::max(y, arriba);
        const int x = std::max(derecha - tamanio.width(), izquierda);
        posiciones << QPoint(x, y);
        // The 1 marks the column as used even after a notification of width 0, so the next one is
        // spaced above it.
        anchoColumna = std::max({anchoColumna, tamanio.width(), 1});
        base = y;
    }
    return posiciones;
}

} // namespace Organizer
