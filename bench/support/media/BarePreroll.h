#pragma once
// The floor of opening a media file: a bare playbin of the same file set to PAUSED until its
// ASYNC_DONE, the preroll that GStreamer needs before a first frame can show. Like the media
// player, it keeps its playbin from one open to the next, and its sinks are fake ones (which
// keep the clock) unless MEDIA_PLAYER_OUTPUT=system asks for the real ones.
#include <QString>

typedef struct _GstElement GstElement;

class BarePlaybin {
public:
    explicit BarePlaybin(const QString& file);
    ~BarePlaybin();
    BarePlaybin(const BarePlaybin&) = delete;
    BarePlaybin& operator=(const BarePlaybin&) = delete;

    // Milliseconds from the state change to ASYNC_DONE, or -1 when the file does not
    // preroll; the playbin goes back to NULL after.
    double prerollMs();

private:
    GstElement* playbin_ = nullptr;
};

// One preroll of a playbin made for it.
double BarePrerollMs(const QString& file);
