#pragma once
#include <gst/gst.h>

// True when rBin holds, at any depth, an element made by the factory rsFabrica
// (internal to the player library).
bool Contiene_Elemento(GstElement* rBin, const char* rsFabrica);
