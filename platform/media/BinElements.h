#pragma once
// The elements inside a bin, at any depth.
#include <functional>

typedef struct _GstElement GstElement;

// The first element inside the bin for which `test` holds, asked of each in turn; referenced
// (the caller unrefs it), or null when there is none.
GstElement* FindElementIn(GstElement* bin, const std::function<bool(GstElement*)>& test);

// Whether `test` holds for an element inside the bin.
bool AnyElementIn(GstElement* bin, const std::function<bool(GstElement*)>& test);

// Whether the element was made by the factory of that name.
bool MadeBy(GstElement* element, const char* factoryName);
