// Where a media player draws its video: a surface (a native child window) that the player
// keeps in its display window, over the display rectangle, for the sink to draw into.
#include "MediaPipeline.h"
#include "MediaPlayer.h"
#include "MediaStillPicture.h"
#include "MediaVideoSurface.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {
// Waits until the window system has carried out what the program asked of it so far, such
// as showing a window: the sink draws through a connection of its own, and what it draws
// into a window not yet shown is lost.
void SyncWindowSystem()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr)
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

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
    if (window == nextDisplay_)
        nextDisplay_ = nullptr;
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
    if (window == nextDisplay_)
        nextDisplay_ = nullptr;
    attachSurface();
    placeSurface();
}

void MediaPlayer::setNextDisplay(QWidget* window, const QRect& rect)
{
    nextDisplay_ = window;
    nextRect_ = rect;
    attachSurface();
    placeSurface();
}

// Only a sink in a native window has to scale the picture for it.
bool MediaPlayer::waitsForNextDisplay() const
{
    return nativeWindows_ && display_ && nextDisplay_ && nextDisplay_ != display_;
}

QRect MediaPlayer::surfaceRect() const
{
    const QRect rect = waitsForNextDisplay() ? nextRect_ : displayRect_;
    if (!rect.isEmpty())
        return rect;
    return QRect(QPoint(0, 0), videoSize_.isValid() ? videoSize_ : QSize(1, 1));
}

// Gives the sink a surface in the display window (or the next one), a new one when that
// window changed.
// The sink moves to the new surface before the old one goes, so it never draws into a window
// that no longer exists. Done before a file opens too, so that the first frame never shows
// in a window of the sink's own.
void MediaPlayer::attachSurface()
{
    if (!display_) {
        dropSurface();
        return;
    }
    QWidget* host = waitsForNextDisplay() ? nextDisplay_.data() : display_.data();
    if (surface_ && surface_->parentWidget() == host)
        return;
    auto* fresh = new MediaVideoSurface(host, nativeWindows_);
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

// Puts the surface over the display rectangle; it shows while a file with video is open,
// unless it waits hidden in the next display window, with a copy of its picture showing.
void MediaPlayer::placeSurface()
{
    const bool open = mode_ != MediaMode::NotReady && hasVideo();
    if (!surface_) {
        placeStill(false);
        return;
    }
    surface_->setGeometry(surfaceRect());
    if (nativeWindows_)
        pipeline_->setWindow(surface_->winId(), surface_->size());
    const bool shown = open && !waitsForNextDisplay();
    const bool appears = shown && surface_->isHidden();
    if (!shown)
        RepaintUnder(surface_);
    surface_->setVisible(shown);
    if (shown)
        surface_->raise();
    // The sink drew the picture while the surface was hidden: it draws it again at once.
    if (appears && nativeWindows_) {
        SyncWindowSystem();
        pipeline_->expose();
    }
    placeStill(open && waitsForNextDisplay());
}

void MediaPlayer::placeStill(bool shown)
{
    if (still_ && (!shown || still_->parentWidget() != display_))
        delete still_.data();
    if (!shown)
        return;
    if (!still_)
        still_ = new MediaStillPicture(display_);
    const QRect rect = displayRect_.isEmpty() ? QRect(QPoint(0, 0), videoSize_) : displayRect_;
    still_->setGeometry(rect);
    still_->setPicture(pipeline_->shownFrame(rect.size()));
    still_->show();
    still_->raise();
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
