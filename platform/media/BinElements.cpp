/*
 * Searches every element inside a bin, at any depth, with a caller's test; AnyElementIn reuses
 * FindElementIn's search and drops the reference it takes, and MadeBy compares factory names.
 */
#include "BinElements.h"

#include <gst/gst.h>

GstElement* FindElementIn(GstElement* bin, const std::function<bool(GstElement*)>& test)
{
    GstElement* found = nullptr;
    GstIterator* it = gst_bin_iterate_recurse(GST_BIN(bin));
    GValue item = G_VALUE_INIT;
    // Any result but OK, a resync or an error included, ends the search, and null is returned if
    // nothing matched yet.
    while (!found && gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        GstElement* element = GST_ELEMENT(g_value_get_object(&item));
        if (test(element))
            found = GST_ELEMENT(gst_object_ref(element));
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return found;
}

bool AnyElementIn(GstElement* bin, const std::function<bool(GstElement*)>& test)
{
    GstElement* found = FindElementIn(bin, test);
    if (found)
        gst_object_unref(found);
    return found != nullptr;
}

bool MadeBy(GstElement* element, const char* factoryName)
{
    GstElementFactory* factory = gst_element_get_factory(element);
    // An element without a factory never matches.
    return factory && g_str_equal(GST_OBJECT_NAME(factory), factoryName);
}
