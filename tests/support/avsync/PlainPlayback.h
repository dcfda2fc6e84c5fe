#pragma once
// GStreamer's usual arrangement, the floor of the sync figures: a playbin with pulsesink as it
// comes and the system's X video sink drawing into a given window (0: none). The sound goes to
// `server` (a ClockedSoundCard's), or to the one PULSE_SERVER names.
#include <QByteArray>
#include <QString>

typedef struct _GstElement GstElement;

class PlainPlayback {
public:
    PlainPlayback(const QString& path, unsigned long window, const QByteArray& server = {});
    ~PlainPlayback();
    PlainPlayback(const PlainPlayback&) = delete;
    PlainPlayback& operator=(const PlainPlayback&) = delete;

    // Each an empty text, or what went wrong: prerolls and plays; waits for the end (from any
    // thread); both.
    QString start();
    QString waitForEnd(int timeoutMs);
    QString playToEnd(int timeoutMs);

private:
    GstElement* playbin_ = nullptr;
};
