#pragma once
// GStreamer's usual arrangement, the floor of the sync figures: a playbin with pulsesink as it
// comes (the sound server PULSE_SERVER names) and the system's X video sink drawing into a
// given window.
#include <QString>

typedef struct _GstElement GstElement;

class PlainPlayback {
public:
    PlainPlayback(const QString& path, unsigned long window);
    ~PlainPlayback();
    PlainPlayback(const PlainPlayback&) = delete;
    PlainPlayback& operator=(const PlainPlayback&) = delete;

    // Prerolls and plays; then waits for the end. An empty text, or what went wrong.
    QString playToEnd(int timeoutMs);

private:
    GstElement* playbin_ = nullptr;
};
