/*
 * Builds the element the players send their sound to, and checks whether the default one found a
 * device. Crear_Salida_Audio runs first, and Salida_Sin_Dispositivo only tells anything once that
 * element has been opened.
 */
#include "SalidaAudio.h"

#include <QByteArray>

TSalidaAudio Crear_Salida_Audio() {
    TSalidaAudio salida;
    // Trimmed, so a value made only of spaces also picks the default output.
    const QByteArray descripcion = qgetenv("NERLA_AUDIO_SINK").trimmed();
    if (descripcion.isEmpty()) {
        salida.pbPorDefecto = true;
        salida.pElemento = gst_element_factory_make("autoaudiosink", nullptr);
        if (!salida.pElemento)
            salida.psError = QStringLiteral("GStreamer element \"autoaudiosink\" is not installed");
        return salida;
    }
    GError* error = nullptr;
    // TRUE gives the bin ghost pads for its unlinked pads, so the sink pad of the described chain
    // can be reached from outside the bin.
    salida.pElemento = gst_parse_bin_from_description(descripcion.constData(), TRUE, &error);
    if (error) {
        salida.psError = QStringLiteral("NERLA_AUDIO_SINK: ") + QString::fromUtf8(error->message);
        g_error_free(error);
        // An element can come back together with the error. Sinking and then dropping its floating
        // reference frees it, and no element is handed out.
        if (salida.pElemento)
            gst_object_unref(gst_object_ref_sink(salida.pElemento));
        salida.pElemento = nullptr;
    }
    return salida;
}

bool Salida_Sin_Dispositivo(GstElement* rSalida) {
    // autoaudiosink keeps a fakesink as its child when every real sink failed to open.
    if (!GST_IS_BIN(rSalida))
        return false;
    bool ficticia = false;
    GstIterator* it = gst_bin_iterate_elements(GST_BIN(rSalida));
    GValue valor = G_VALUE_INIT;
    while (gst_iterator_next(it, &valor) == GST_ITERATOR_OK) {
        auto* elemento = GST_ELEMENT(g_value_get_object(&valor));
        GstElementFactory* fabrica = gst_element_get_factory(elemento);
        if (fabrica && g_strcmp0(GST_OBJECT_NAME(fabrica), "fakesink") == 0)
            ficticia = true;
        g_value_reset(&valor);
    }
    g_value_unset(&valor);
    gst_iterator_free(it);
    return ficticia;
}
