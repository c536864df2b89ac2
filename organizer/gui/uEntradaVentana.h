#pragma once
// The resident program (its windows, sounds and tray) is a library of its own, which main.cpp
// loads only when the arguments ask for it: the terminal modes (--list, --quick ...) then never
// load Qt Widgets, GStreamer and the forty libraries they pull in, whose loading alone costs
// a short listing many times over.

// Where the library lies, from the folder of the Organizer program (the build tree mirrors the
// install tree).
inline constexpr const char* kModuloVentana = "../lib/nerla-organizer/organizer_ventana.so";

// Its one entry: runs the resident program with the process's arguments; the exit status.
inline constexpr const char* kEntradaVentana = "Nerla_Ejecutar_Ventana";
using TEjecutarVentana = int (*)(int riArgc, char* raArgv[]);
