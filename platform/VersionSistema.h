#pragma once

// The Windows version query. There is no Windows version here, so both numbers are 0, which
// the options dialog reads as "not Windows 7" (no wake timers dialog).
inline void Leer_Version_Sistema(int& fiMajorVer, int& fiMinorVer) {
    fiMajorVer = 0;
    fiMinorVer = 0;
}
