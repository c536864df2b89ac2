/*
 * Reads the title an X server holds for a Qt top-level window, over the XCB connection Qt itself
 * uses. Conexion yields that connection only on the xcb platform, and a null connection tells
 * Ventanas_En_X that windows are not on X. Titulo_En_X interns two atoms through Atomo, asks for
 * _NET_WM_NAME as UTF8_STRING and turns the reply into a QString, which is empty whenever any step
 * fails.
 */
#include "TituloX.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* Conexion() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Each call is one blocking round trip; only_if_exists is 0, so the server creates a missing atom,
// and a failed reply yields XCB_ATOM_NONE.
xcb_atom_t Atomo(xcb_connection_t* rConexion, const char* rsNombre) {
    const xcb_intern_atom_cookie_t pedido =
        xcb_intern_atom(rConexion, 0, static_cast<uint16_t>(std::strlen(rsNombre)), rsNombre);
    xcb_intern_atom_reply_t* respuesta = xcb_intern_atom_reply(rConexion, pedido, nullptr);
    const xcb_atom_t atomo = respuesta ? respuesta->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(respuesta);
    return atomo;
}

} // namespace

bool Ventanas_En_X() {
    return Conexion() != nullptr;
}

QString Titulo_En_X(const QWidget* rVentana) {
    xcb_connection_t* conexion = Conexion();
    if (!conexion || !rVentana || !rVentana->isWindow() || !rVentana->windowHandle())
        return {};
    // A request of our own connection: the server answers after every change Qt sent before it.
    const xcb_get_property_cookie_t pedido =
        xcb_get_property(conexion, 0, static_cast<xcb_window_t>(rVentana->winId()), Atomo(conexion, "_NET_WM_NAME"),
                         Atomo(conexion, "UTF8_STRING"), 0, 4096);
    xcb_get_property_reply_t* respuesta = xcb_get_property_reply(conexion, pedido, nullptr);
    QString titulo;
    if (respuesta) {
        // For a type other than UTF8_STRING the server sends no value, so the length is 0 and the
        // title stays empty.
        titulo = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(respuesta)),
                                   xcb_get_property_value_length(respuesta));
        std::free(respuesta);
    }
    return titulo;
}
