#pragma once

// Asks the desktop, once, to treat the user as active: the screen comes on and the idle timers
// start over. Best effort: without a screen saver service nothing happens and nothing is said.
// Safe to call from any thread.
void Mantener_Sistema_Y_Pantalla_Activos();
