#pragma once
// The floor of opening a media file: a bare playbin of the same file set to PAUSED until its
// ASYNC_DONE, the preroll that GStreamer needs before a first frame can show. Its sinks are
// fake ones (which keep the clock) unless MEDIA_PLAYER_OUTPUT=system asks for the real ones,
// as the media player's own.
#include <QString>

// Milliseconds from the state change to ASYNC_DONE, or -1 when the file does not preroll.
double BarePrerollMs(const QString& file);
