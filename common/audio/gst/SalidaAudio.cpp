/*
 * Creates the players' output element, either the default automatic sink or the pipeline described
 * in NERLA_AUDIO_SINK. It can check afterwards whether the default sink fell back to playing into
 * nothing.
 */
#include "common/audio/gst/SalidaAudio.h"

#include "common/audio/gst/ElementosGst.h"

#include <QByteArray>

TSalidaAudio Crear_Salida_Audio() {
    TSalidaAudio salida;
    const QByteArray descripcion = qgetenv("NERLA_AUDIO_SINK").trimmed();
    if (descripcion.isEmpty()) {
        salida.pbPorDefecto = true;
        salida.pElemento = gst_element_factory_make("autoaudiosink", nullptr);
        if (!salida.pElemento)
            salida.psError = QStringLiteral("GStreamer element \"autoaudiosink\" is not installed");
        return salida;
    }
    GError* error = nullptr;
    salida.pElemento = gst_parse_bin_from_description(descripcion.constData(), TRUE, &error);
    if (error) {
        salida.psError = QStringLiteral("NERLA_AUDIO_SINK: ") + QString::fromUtf8(error->message);
        g_error_free(error);
        // The parser can return a partly built element together with the error. That element is
        // still floating, so sinking it and then unreffing it frees it.
        if (salida.pElemento)
            gst_object_unref(gst_object_ref_sink(salida.pElemento));
        salida.pElemento = nullptr;
    }
    return salida;
}

bool Salida_Sin_Dispositivo(GstElement* rSalida) {
    // autoaudiosink keeps a fakesink as its child when every real sink failed to open.
    return Contiene_Elemento(rSalida, "fakesink");
}
