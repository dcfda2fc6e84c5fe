#pragma once
// What GStreamer's discoverer reads from a media file: its length and, for a video, the
// interval of its frames from the framerate of its caps.
#include <QString>

struct MediaFacts {
    qint64 lengthMs = -1;        // -1: unknown
    double frameIntervalMs = -1; // -1: no video, or no fixed framerate
};

MediaFacts DiscoverMedia(const QString& file);
