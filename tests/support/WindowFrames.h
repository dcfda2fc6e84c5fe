#pragma once
// Window frames on the X display a test runs on: a window manager started for the test
// (openbox), and where the frame of a window stands on the desktop, title bar included, as
// the X server has it.
#include <QDeadlineTimer>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

// What xwininfo prints about a window, or an empty text when it cannot.
inline QString WindowInfo(const QStringList& arguments)
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), arguments);
    if (!info.waitForFinished(10000) || info.exitCode() != 0)
        return {};
    return QString::fromUtf8(info.readAllStandardOutput());
}

// The number after `label` in an xwininfo listing (decimal, or hexadecimal with 0x).
inline qint64 WindowInfoNumber(const QString& listing, const QString& label)
{
    const QRegularExpression number(QRegularExpression::escape(label)
                                    + QStringLiteral(R"(\s*(-?(?:0x[0-9a-f]+|\d+)))"));
    const QRegularExpressionMatch m = number.match(listing);
    if (!m.hasMatch())
        return -1;
    bool ok = false;
    const qint64 value = m.captured(1).toLongLong(&ok, 0);
    return ok ? value : -1;
}

// The desktop rectangle of a window (without its frame). Null when it cannot be read.
inline QRect WindowOnDesktop(quint64 window)
{
    const QString info = WindowInfo({QStringLiteral("-id"), QString::number(window)});
    const qint64 x = WindowInfoNumber(info, QStringLiteral("Absolute upper-left X:"));
    const qint64 y = WindowInfoNumber(info, QStringLiteral("Absolute upper-left Y:"));
    const qint64 w = WindowInfoNumber(info, QStringLiteral("Width:"));
    const qint64 h = WindowInfoNumber(info, QStringLiteral("Height:"));
    if (w <= 0 || h <= 0)
        return {};
    return QRect(int(x), int(y), int(w), int(h));
}

// The desktop rectangle of the outermost window that holds `window`: the window manager's
// frame around it, or the window itself when it has no frame. Null when it cannot be read.
inline QRect FrameOnDesktop(quint64 window)
{
    quint64 outer = window;
    for (int depth = 0; depth < 16; ++depth) {
        const QString tree = WindowInfo({QStringLiteral("-tree"), QStringLiteral("-id"),
                                         QString::number(outer)});
        const qint64 root = WindowInfoNumber(tree, QStringLiteral("Root window id:"));
        const qint64 parent = WindowInfoNumber(tree, QStringLiteral("Parent window id:"));
        if (root < 0 || parent < 0)
            return {};
        if (parent == root)
            break;
        outer = quint64(parent);
    }
    return WindowOnDesktop(outer);
}

// The window manager openbox on the display for the object's lifetime: windows shown meanwhile
// get its frame with a title bar, as on an operator's desktop. When another window manager
// already runs there, openbox leaves and that one stays.
class WindowManagerOnDisplay {
public:
    WindowManagerOnDisplay()
    {
        openbox_.setProgram(QStringLiteral("openbox"));
        openbox_.setArguments({QStringLiteral("--sm-disable")});
        openbox_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        openbox_.setStandardOutputFile(QProcess::nullDevice());
        openbox_.start();
        openbox_.waitForStarted(10000);
        QDeadlineTimer deadline(20000);
        while (!managed() && !deadline.hasExpired())
            QThread::msleep(50);
    }
    ~WindowManagerOnDisplay()
    {
        if (openbox_.state() == QProcess::NotRunning)
            return;
        openbox_.terminate();
        if (!openbox_.waitForFinished(10000)) {
            openbox_.kill();
            openbox_.waitForFinished(10000);
        }
    }
    WindowManagerOnDisplay(const WindowManagerOnDisplay&) = delete;
    WindowManagerOnDisplay& operator=(const WindowManagerOnDisplay&) = delete;

    // A window manager announces itself on the root window by a window of its own that names
    // it; the announcement of one that has left names a window that is gone.
    static bool managed()
    {
        QProcess root;
        root.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-notype"),
                                             QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (!root.waitForFinished(10000))
            return false;
        const QRegularExpressionMatch id =
            QRegularExpression(QStringLiteral(R"(window id # (0x[0-9a-f]+))"))
                .match(QString::fromUtf8(root.readAllStandardOutput()));
        if (!id.hasMatch())
            return false;
        QProcess check;
        check.start(QStringLiteral("xprop"), {QStringLiteral("-id"), id.captured(1),
                                              QStringLiteral("_NET_WM_NAME")});
        return check.waitForFinished(10000) && check.exitCode() == 0
            && check.readAllStandardOutput().contains("_NET_WM_NAME");
    }

private:
    QProcess openbox_;
};
