/*
 * Passes its paints and resizes to the expose handler and its destruction to the destroy handler.
 * With no paint engine, Qt draws nothing on it itself.
 */
#include "MediaVideoSurface.h"

MediaVideoSurface::MediaVideoSurface(QWidget* parent, bool native) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (native) {
        // Only this widget gets a window of its own, not its ancestors.
        setAttribute(Qt::WA_DontCreateNativeAncestors);
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
    }
}

MediaVideoSurface::~MediaVideoSurface()
{
    // This runs before QWidget's destructor, so the native window still exists while the handler
    // moves the sink off it.
    if (onDestroy_)
        onDestroy_(this);
}

void MediaVideoSurface::paintEvent(QPaintEvent*)
{
    if (onExpose_)
        onExpose_();
}

void MediaVideoSurface::resizeEvent(QResizeEvent*)
{
    if (onExpose_)
        onExpose_();
}
