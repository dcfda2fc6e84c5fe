#pragma once
// Test media made on the spot by a GStreamer pipeline run to its end.
#include <QString>

// Launches the pipeline `line` (in gst-launch syntax) and waits up to `timeoutSeconds` for its
// end of stream. An empty text when it ran to its end, else why not: the pipeline could not be
// made, an element failed (its message), or the time ran out.
QString RunPipelineToEnd(const QString& line, int timeoutSeconds);
