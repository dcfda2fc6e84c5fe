#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The conversation is one request line and one answer line, UTF-8, the title
// percent-encoded so that no character of it can end the line early:
//   "title\n"  -> "<encoded title>\n"
//   "raise\n"  -> "ok\n" once the program has raised its window
namespace {

constexpr int kWaitMs = 3000;           // a busy program still answers within this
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

// A folder that only this user can enter: made with mode 0700 when missing; one found there
// counts only when it is a real folder (not a link) of this user that no one else may use.
bool MakePrivateFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info;
    return ::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

QString UserCacheFolder()
{
    const QString configured = qEnvironmentVariable("XDG_CACHE_HOME");
    return QDir::isAbsolutePath(configured) ? configured
                                            : QDir::homePath() + QStringLiteral("/.cache");
}

// Where the sockets of this user live; empty when no folder of the user's own can be had.
QString SocketFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    const QString name = QStringLiteral("lumarra-%1").arg(::getuid());
    if (const QString temp = QDir(QDir::tempPath()).filePath(name); MakePrivateFolder(temp))
        return temp;
    // Another user took the name in the shared temporary folder.
    const QString cache = UserCacheFolder();
    if (QDir().mkpath(cache) && MakePrivateFolder(QDir(cache).filePath(name)))
        return QDir(cache).filePath(name);
    return {};
}

} // namespace

QString TopLevelWindowServerName(const QString& key)
{
    const QString folder = SocketFolder();
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QStringLiteral("%1-%2").arg(key).arg(::getuid()));
}

TopLevelWindow FindWindowByTitle(const QString& title, const QString& key)
{
    const QString name = TopLevelWindowServerName(key);
    if (name.isEmpty())
        return {};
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

SingleInstance::~SingleInstance()
{
    server_->close(); // removes its socket file
    if (lock_ >= 0)
        ::close(lock_);
}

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
        if (!w || !w->isVisible() || w->isMinimized())
            return;
        w->raise();
        w->activateWindow();
    });
}

QString SingleInstance::serverName() const
{
    return TopLevelWindowServerName(key_);
}

// The lock comes first: whoever holds it is the live program, so a socket file found without
// it was left by a crash and goes. Two starts at the same moment meet at the lock, never both
// at the socket.
bool SingleInstance::listen()
{
    heldElsewhere_ = false;
    const QString name = serverName();
    if (name.isEmpty()) {
        error_ = QStringLiteral("no folder of this user's own for %1").arg(key_);
        return false;
    }
    if (lock_ < 0) {
        const QByteArray lockName = QFile::encodeName(name + QStringLiteral(".lock"));
        lock_ = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lock_ < 0) {
            error_ = QStringLiteral("cannot open %1: %2")
                         .arg(name, QString::fromLocal8Bit(strerror(errno)));
            return false;
        }
        if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
            ::close(lock_);
            lock_ = -1;
            heldElsewhere_ = true;
            error_ = QStringLiteral("another program already answers on %1").arg(name);
            return false;
        }
    }
    QLocalServer::removeServer(name);
    if (!server_->listen(name)) {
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
