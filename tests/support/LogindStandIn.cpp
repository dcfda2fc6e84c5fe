/*
 * Runs a private dbus-daemon with python3-dbusmock's logind template on it, and talks to the
 * template over a named connection of its own. start() reads the address the daemon prints, gives
 * it to the mock as both system and session bus, and waits until org.freedesktop.login1 is
 * registered. call() and takeCalls() use that connection, so they need a successful start().
 * stop() drops the connection and kills both processes, and the destructor runs it again.
 */
#include "LogindStandIn.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

const QString LogindStandIn::kService = QStringLiteral("org.freedesktop.login1");
const QString LogindStandIn::kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString LogindStandIn::kMock = QStringLiteral("org.freedesktop.DBus.Mock");

namespace {
const QString kControlName = QStringLiteral("logind-stand-in-control");
}

bool LogindStandIn::start()
{
    daemon_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address"});
    if (!daemon_.waitForStarted()) {
        error_ = QStringLiteral("dbus-daemon is missing");
        return false;
    }
    // One 30-second budget covers both waits: the address line here and the service registration
    // further down.
    QDeadlineTimer deadline(30000);
    while (!daemon_.canReadLine() && !deadline.hasExpired())
        daemon_.waitForReadyRead(100);
    // --print-address makes the daemon write its address as its first line of output; if no line
    // came in time, the text is empty.
    address_ = QString::fromUtf8(daemon_.readLine().trimmed());
    if (address_.isEmpty()) {
        error_ = QStringLiteral("dbus-daemon gave no address");
        return false;
    }

    auto env = QProcessEnvironment::systemEnvironment();
    // Both bus variables point at the private daemon, so the mock's --system bus is this one and
    // not the machine's.
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", address_);
    env.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    mock_.setProcessEnvironment(env);
    mock_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mock_.start(QStringLiteral("/usr/bin/python3"),
                {"-m", "dbusmock", "--system", "--template", "logind"});
    if (!mock_.waitForStarted()) {
        error_ = QStringLiteral("python3-dbusmock is missing");
        return false;
    }

    control_ =
        std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, kControlName));
    while (control_->isConnected() && !control_->interface()->isServiceRegistered(kService)
           && !deadline.hasExpired())
        QThread::msleep(50);
    if (!control_->isConnected() || !control_->interface()->isServiceRegistered(kService)) {
        error_ = QStringLiteral("the logind stand-in did not come up");
        return false;
    }
    return true;
}

void LogindStandIn::stop()
{
    if (control_) {
        control_.reset();
        // Qt keeps a named connection registered until it is disconnected by name; without this, a
        // later start() would get back the connection to the old daemon.
        QDBusConnection::disconnectFromBus(kControlName);
    }
    for (QProcess* p : {&mock_, &daemon_}) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished();
        }
    }
}

QDBusMessage LogindStandIn::call(const QString& path, const QString& interface,
                                 const QString& method, const QVariantList& arguments)
{
    auto message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = control_->call(message);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    return reply;
}

QStringList LogindStandIn::takeCalls(const QString& path)
{
    const QDBusMessage reply = call(path, kMock, "GetCalls");
    // The calls are cleared only after they are read, so the next takeCalls() sees only calls made
    // since this one.
    call(path, kMock, "ClearCalls");
    QStringList calls;
    const auto list = reply.arguments().value(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        qulonglong time = 0;
        QString method;
        QVariantList arguments;
        list.beginStructure();
        list >> time >> method >> arguments;
        list.endStructure();
        QStringList shown;
        for (const QVariant& a : arguments)
            shown.append(a.toString());
        calls.append(method + "(" + shown.join(", ") + ")");
    }
    list.endArray();
    return calls;
}
