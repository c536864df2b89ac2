#pragma once
#include <QString>
#include <gst/gst.h>

// Where the players send their sound (internal to the player library).

struct TSalidaAudio {
    GstElement* pElemento = nullptr; // floating reference, taken over by the playbin
    bool pbPorDefecto = false;       // the platform's default output, not NERLA_AUDIO_SINK
    QString psError;                 // why there is no element
};

// The platform's default output, or the gst-launch description in NERLA_AUDIO_SINK.
TSalidaAudio Crear_Salida_Audio();

// True when the default output found no working device and plays into nothing instead; only
// known once the output has been opened (state READY or above).
bool Salida_Sin_Dispositivo(GstElement* rSalida);
