#pragma once
// Finding a running program's main window by its title, and bringing it to the top.
//
// A running program publishes its main window through a per-user local socket: whoever asks
// gets the window's current title (it changes with the language), and may ask the program to
// raise and activate the window. A second start looks for a title with FindWindowByTitle and,
// when it finds it, asks for the window with BringWindowToTop.
//
// The socket lives in the user's runtime folder (XDG_RUNTIME_DIR) when there is one, else in a
// folder of the user's own (mode 0700) in the temporary folder, or in the user's cache folder
// when another user holds that name: nobody else can take the name first or connect. Beside
// the socket a lock, held for the life of the answering program and dropped by the system
// when it ends, tells a live program from a socket file left behind by a crash.
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;
class QWidget;

// The key shared by every program that publishes a window, so that a search looks at the
// window of any of them. Tests use keys of their own.
inline constexpr const char* kTopLevelWindowKey = "toplevel-window";

// The socket name for a key: "<key>-<user id>" in the user's private folder; empty when no
// private folder can be had.
QString TopLevelWindowServerName(const QString& key = kTopLevelWindowKey);

// A window of a running program, as found by its title; empty (false) when none was found.
struct TopLevelWindow {
    QString serverName;
    explicit operator bool() const { return !serverName.isEmpty(); }
};

// The running program's window whose title is exactly `title`, or an empty handle when no
// program answers or its window has another title. Waits at most a few seconds.
TopLevelWindow FindWindowByTitle(const QString& title, const QString& key = kTopLevelWindowKey);

// Asks the program that owns `window` to raise and activate it. True when it confirmed.
bool BringWindowToTop(const TopLevelWindow& window);

// The running program's side: answers the questions of later starts.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& key = kTopLevelWindowKey, QObject* parent = nullptr);
    ~SingleInstance() override;

    // What to answer: the current title, and what to do when asked to come to the top.
    void setTitleSource(std::function<QString()> title);
    void setRaiseHandler(std::function<void()> raise);
    // Both at once for a window: its live title; raising and activating it as it is, so a
    // window hidden in the tray stays hidden and a minimised one stays minimised.
    void publishWindow(QWidget* window);

    // Starts answering. A stale socket file is removed first; false (see errorString) when
    // another live program already holds this key (heldElsewhere), or the socket cannot be
    // made.
    bool listen();
    bool heldElsewhere() const { return heldElsewhere_; }
    QString key() const { return key_; }
    QString serverName() const;
    QString errorString() const { return error_; }

signals:
    void raiseRequested();

private:
    void accept();
    void answer(QLocalSocket* socket);

    QString key_;
    QLocalServer* server_;
    std::function<QString()> title_;
    std::function<void()> raise_;
    QString error_;
    int lock_ = -1;
    bool heldElsewhere_ = false;
};
