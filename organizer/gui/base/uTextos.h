#pragma once
// The windows pick their texts as the terminal modes do, with the engine's Texto.
#include "organizer/engine/uTextos.h"
