#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <unistd.h>

// The conversation is one request line and one answer line, UTF-8, the title
// percent-encoded so that no character of it can end the line early:
//   "title\n"  -> "<encoded title>\n"
//   "raise\n"  -> "ok\n" once the program has raised its window
namespace {

constexpr int kWaitMs = 3000;          // a busy program still answers within this
constexpr qint64 kMaxRequestBytes = 64; // requests are a single short word

// Sends one request and returns the answer line without its end, or nothing when nobody
// answers in time.
std::optional<QByteArray> ask(const QString& serverName, const QByteArray& request)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(kWaitMs))
        return std::nullopt;
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(kWaitMs))
        return std::nullopt;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kWaitMs))
            return std::nullopt;
    }
    QByteArray line = socket.readLine();
    line.chop(1);
    return line;
}

// True when a program answers on the socket: connecting alone tells, since a socket file
// whose program is gone refuses the connection.
bool someoneListens(const QString& serverName)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    return socket.waitForConnected(kWaitMs);
}

} // namespace

QString TopLevelWindowServerName(const QString& key)
{
    const QString name = QStringLiteral("%1-%2").arg(key).arg(getuid());
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(name);
    return name;  // QLocalServer puts a bare name in the temporary folder
}

TopLevelWindow FindWindowByTitle(const QString& title, const QString& key)
{
    const QString name = TopLevelWindowServerName(key);
    const auto answer = ask(name, "title");
    if (answer && QString::fromUtf8(QByteArray::fromPercentEncoding(*answer)) == title)
        return TopLevelWindow{name};
    return {};
}

bool BringWindowToTop(const TopLevelWindow& window)
{
    if (!window)
        return false;
    const auto answer = ask(window.serverName, "raise");
    return answer && *answer == "ok";
}

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), key_(key), server_(new QLocalServer(this))
{
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance() = default;  // the server closes and removes its socket file

void SingleInstance::setTitleSource(std::function<QString()> title)
{
    title_ = std::move(title);
}

void SingleInstance::setRaiseHandler(std::function<void()> raise)
{
    raise_ = std::move(raise);
}

void SingleInstance::publishWindow(QWidget* window)
{
    QPointer<QWidget> w(window);
    setTitleSource([w] { return w ? w->windowTitle() : QString(); });
    setRaiseHandler([w] {
        if (!w)
            return;
        if (w->isMinimized() || w->isHidden())
            w->showNormal();
        w->raise();
        w->activateWindow();
    });
}

QString SingleInstance::serverName() const
{
    return TopLevelWindowServerName(key_);
}

// Listens without socket options on purpose: with access options Qt makes the socket
// elsewhere and renames it into place, which would silently take the name from a live program.
// A plain bind fails on an existing file instead, so a live program is always noticed.
bool SingleInstance::listen()
{
    const QString name = serverName();
    bool listening = server_->listen(name);
    if (!listening && server_->serverError() == QAbstractSocket::AddressInUseError) {
        if (someoneListens(name)) {
            error_ = QStringLiteral("another program already answers on %1").arg(name);
            return false;
        }
        // Left behind by a program that ended without closing it (a crash).
        QLocalServer::removeServer(name);
        listening = server_->listen(name);
    }
    if (!listening) {
        error_ = server_->errorString();
        return false;
    }
    // Only the user may connect (connecting needs write access to the socket file).
    QFile::setPermissions(server_->fullServerName(), QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
        if (socket->canReadLine())
            answer(socket);
    }
}

void SingleInstance::answer(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        const QByteArray request = socket->readLine().trimmed();
        if (request == "title") {
            const QString title = title_ ? title_() : QString();
            socket->write(title.toUtf8().toPercentEncoding() + '\n');
        } else if (request == "raise") {
            if (raise_)
                raise_();
            emit raiseRequested();
            socket->write("ok\n");
        } else {
            socket->disconnectFromServer();
            return;
        }
    }
    // A line that never ends is no request of ours.
    if (socket->bytesAvailable() > kMaxRequestBytes)
        socket->disconnectFromServer();
}
