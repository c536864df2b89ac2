/*
 * Walks a bin's elements, nested bins included, looking for one built by a given factory.
 */
#include "common/audio/gst/ElementosGst.h"

bool Contiene_Elemento(GstElement* rBin, const char* rsFabrica) {
    if (!GST_IS_BIN(rBin))
        return false;
    bool hallado = false;
    // gst_bin_iterate_recurse also descends into child bins, so an element nested deeper is found
    // too.
    GstIterator* it = gst_bin_iterate_recurse(GST_BIN(rBin));
    GValue valor = G_VALUE_INIT;
    // A bin that changes while it is walked restarts the walk.
    for (GstIteratorResult r = gst_iterator_next(it, &valor); r != GST_ITERATOR_DONE && r != GST_ITERATOR_ERROR;
         r = gst_iterator_next(it, &valor)) {
        if (r == GST_ITERATOR_RESYNC) {
            gst_iterator_resync(it);
            continue;
        }
        GstElementFactory* fabrica = gst_element_get_factory(GST_ELEMENT(g_value_get_object(&valor)));
        if (fabrica && g_strcmp0(GST_OBJECT_NAME(fabrica), rsFabrica) == 0)
            hallado = true;
        // Drops this element's reference before the next one is fetched into the same value.
        g_value_reset(&valor);
    }
    g_value_unset(&valor);
    gst_iterator_free(it);
    return hallado;
}
