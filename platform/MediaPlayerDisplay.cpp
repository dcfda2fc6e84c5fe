// Where a media player draws its video: a surface (a native child window) that the player
// keeps in its display window, over the display rectangle, for the sink to draw into.
#include "MediaPipeline.h"
#include "MediaPlayer.h"
#include "MediaVideoSurface.h"

namespace {
// Qt leaves the display window unpainted under a surface that shows, and does not paint it
// there when the surface hides or goes: without this the window would show what it held
// before the video came (black, an old caption) until it is next resized.
void RepaintUnder(const QWidget* surface)
{
    if (surface->isHidden())
        return;
    if (QWidget* under = surface->parentWidget())
        under->update(surface->geometry());
}
} // namespace

void MediaPlayer::setDisplay(QWidget* window)
{
    if (window == display_.data())
        return;
    display_ = window;
    attachSurface();
    placeSurface();
}

void MediaPlayer::setDisplayRect(const QRect& rect)
{
    displayRect_ = rect;
    placeSurface();
}

void MediaPlayer::setDisplay(QWidget* window, const QRect& rect)
{
    displayRect_ = rect;
    if (window == display_.data()) {
        placeSurface();
        return;
    }
    display_ = window;
    attachSurface();
    placeSurface();
}

QRect MediaPlayer::surfaceRect() const
{
    if (!displayRect_.isEmpty())
        return displayRect_;
    return QRect(QPoint(0, 0), videoSize_.isValid() ? videoSize_ : QSize(1, 1));
}

// Gives the sink a surface in the display window, a new one when the display window changed.
// The sink moves to the new surface before the old one goes, so it never draws into a window
// that no longer exists. Done before a file opens too, so that the first frame never shows
// in a window of the sink's own.
void MediaPlayer::attachSurface()
{
    if (!display_) {
        dropSurface();
        return;
    }
    if (surface_ && surface_->parentWidget() == display_)
        return;
    auto* fresh = new MediaVideoSurface(display_, nativeWindows_);
    fresh->setExposeHandler([this] { pipeline_->expose(); });
    fresh->setDestroyHandler([this](MediaVideoSurface* gone) { onSurfaceDestroyed(gone); });
    fresh->setGeometry(surfaceRect());
    if (nativeWindows_)
        pipeline_->setWindow(fresh->winId(), fresh->size());
    MediaVideoSurface* old = surface_;
    surface_ = fresh;
    if (old) {
        RepaintUnder(old);
        old->setExposeHandler({});
        old->setDestroyHandler({});
        delete old;
    }
}

// Puts the surface over the display rectangle; it shows while a file with video is open.
void MediaPlayer::placeSurface()
{
    if (!surface_)
        return;
    surface_->setGeometry(surfaceRect());
    if (nativeWindows_)
        pipeline_->setWindow(surface_->winId(), surface_->size());
    const bool shown = mode_ != MediaMode::NotReady && hasVideo();
    if (!shown)
        RepaintUnder(surface_);
    surface_->setVisible(shown);
    if (shown)
        surface_->raise();
}

// No display window: the sink draws into a window of its own.
void MediaPlayer::dropSurface()
{
    if (!surface_)
        return;
    if (nativeWindows_)
        pipeline_->setWindow(0, {});
    RepaintUnder(surface_);
    surface_->setExposeHandler({});
    surface_->setDestroyHandler({});
    delete surface_;
    surface_ = nullptr;
}

// The display window is being destroyed with the surface in it: the sink draws on into a
// hidden window until the player is given another display window or closed.
void MediaPlayer::onSurfaceDestroyed(MediaVideoSurface* surface)
{
    if (surface != surface_)
        return;
    surface_ = nullptr;
    if (!nativeWindows_)
        return;
    if (!parking_)
        parking_ = std::make_unique<MediaVideoSurface>(nullptr, true);
    pipeline_->setWindow(parking_->winId(), QSize(1, 1));
}
