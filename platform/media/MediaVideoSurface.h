#pragma once
// The native child window into which a media player's video sink draws. A player puts one
// into its display window, covering the display rectangle; Qt never paints on it, the sink
// does. Mouse events pass through to the display window underneath.
#include <QWidget>
#include <functional>

class MediaVideoSurface : public QWidget {
    Q_OBJECT
public:
    // native: create a window of the window system for the sink (false for fake sinks).
    MediaVideoSurface(QWidget* parent, bool native);
    ~MediaVideoSurface() override;

    // Called when the surface needs its picture drawn again (uncovered, resized).
    void setExposeHandler(std::function<void()> handler) { onExpose_ = std::move(handler); }
    // Called from the destructor while the native window still exists, so that the sink can
    // be moved off it before it goes.
    void setDestroyHandler(std::function<void(MediaVideoSurface*)> handler)
    {
        onDestroy_ = std::move(handler);
    }

    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void()> onExpose_;
    std::function<void(MediaVideoSurface*)> onDestroy_;
};
