#include "WindowCaption.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Writes an empty name over the one Qt gave the window system for the window.
void ClearShownName(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    const xcb_atom_t netName = Atom(connection, "_NET_WM_NAME");
    if (utf8 == XCB_ATOM_NONE || netName == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netName, utf8, 8, 0, "");
    xcb_flush(connection);
}

// Follows the window: Qt names the window anew when it is created and when its caption
// changes, and the show and caption-change events come after that.
class CaptionKeeper : public QObject {
public:
    static constexpr const char* kName = "captionKeeper";

    explicit CaptionKeeper(QWidget* window) : QObject(window), window_(window)
    {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WindowTitleChange:
        case QEvent::WinIdChange:
            if (window_->windowTitle().isEmpty())
                ClearShownName(window_);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

void ShowCaptionAsHeld(QWidget* window)
{
    if (!window->findChild<QObject*>(QLatin1String(CaptionKeeper::kName),
                                     Qt::FindDirectChildrenOnly))
        new CaptionKeeper(window);
}
