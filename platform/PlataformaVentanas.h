#pragma once

// Both programs place their own windows (the notification above the panel, the alert window on
// top of all others), and Wayland lets no program choose where its window goes or keep it above
// the rest. On a Wayland session they therefore run through XWayland (Qt's xcb platform), unless
// the user has chosen a platform in QT_QPA_PLATFORM. Call at the top of main, before the
// application object exists: Qt reads the variable when that object is built.
void Elegir_Plataforma_Ventanas();

// Whether this process runs in a Wayland session (XDG_SESSION_TYPE or WAYLAND_DISPLAY say so).
bool Sesion_Wayland();
