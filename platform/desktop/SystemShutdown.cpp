/*
 * Logs off, restarts or powers off through systemd-logind's D-Bus interface. It uses either the
 * system bus or a private connection to a given address; the private connection has its own name
 * and is closed by the destructor. perform checks the connection first. LogOff terminates the
 * caller's session. The other actions call Reboot or PowerOff, and unless forced they first check
 * that the action is allowed and that no inhibitor blocks shutdown.
 */
#include "SystemShutdown.h"

#include <QAtomicInt>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>
#include <unistd.h>

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");

constexpr int kCallMs = 25000;
// An interactive call may wait for the user to type a password in the desktop's prompt.
constexpr int kInteractiveCallMs = 120000;

// Qt shares connections that have the same name. A fresh number for each private connection keeps
// two objects apart, so one destructor cannot close another object's bus. The counter is atomic in
// case objects are made on several threads.
QDBusConnection connectTo(const QString& address)
{
    static QAtomicInt counter;
    const QString name = QStringLiteral("system-shutdown-%1").arg(counter.fetchAndAddRelaxed(1));
    return QDBusConnection::connectToBus(address, name);
}

QString errorText(const QDBusMessage& reply)
{
    return reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
}

// A blocking call: it waits for the reply up to `timeoutMs`. A failure or timeout comes back as an
// error message, not as a ReplyMessage.
QDBusMessage call(const QDBusConnection& bus, const QString& path, const QString& interface,
                  const QString& method, const QVariantList& arguments = {},
                  int timeoutMs = kCallMs)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, timeoutMs);
}

struct Inhibitor {
    QString what, who, why, mode;
};

// ListInhibitors answers an array of (what, who, why, mode, uid, pid) structures; the uid and pid
// are read only so the stream stays in step, then dropped.
QList<Inhibitor> readInhibitors(const QDBusMessage& reply)
{
    QList<Inhibitor> list;
    const auto argument = reply.arguments().value(0).value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        Inhibitor i;
        uint uid = 0, pid = 0;
        argument.beginStructure();
        argument >> i.what >> i.who >> i.why >> i.mode >> uid >> pid;
        argument.endStructure();
        list.append(i);
    }
    argument.endArray();
    return list;
}

} // namespace

SystemShutdown::SystemShutdown() : bus_(QDBusConnection::systemBus()), privateBus_(false)
{
}

SystemShutdown::SystemShutdown(const QString& busAddress)
    : bus_(connectTo(busAddress)), privateBus_(true)
{
}

SystemShutdown::~SystemShutdown()
{
    if (privateBus_)
        QDBusConnection::disconnectFromBus(bus_.name());
}

ShutdownResult SystemShutdown::perform(SystemAction action, bool force)
{
    if (!bus_.isConnected())
        return {false, QStringLiteral("no D-Bus connection: ") + bus_.lastError().message()};
    if (action == SystemAction::LogOff)
        return endSession();
    return endSystem(action, force);
}

ShutdownResult SystemShutdown::endSession()
{
    // The session comes from XDG_SESSION_ID when it is set; otherwise logind looks it up from this
    // process's pid.
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    const QDBusMessage found =
        id.isEmpty() ? call(bus_, kManagerPath, kManager, QStringLiteral("GetSessionByPID"),
                            {QVariant::fromValue(uint(getpid()))})
                     : call(bus_, kManagerPath, kManager, QStringLiteral("GetSession"), {id});
    if (found.type() != QDBusMessage::ReplyMessage)
        return {false, errorText(found)};
    // The reply is the session's object path, which Terminate is then called on.
    const QString session = found.arguments().value(0).value<QDBusObjectPath>().path();

    const QDBusMessage done = call(bus_, session, kSession, QStringLiteral("Terminate"));
    if (done.type() != QDBusMessage::ReplyMessage)
        return {false, errorText(done)};
    return {true, {}};
}

ShutdownResult SystemShutdown::endSystem(SystemAction action, bool force)
{
    const bool restart = action == SystemAction::Restart;
    const QString what = restart ? QStringLiteral("restart") : QStringLiteral("power off");

    if (!force) {
        const QString can = restart ? QStringLiteral("CanReboot") : QStringLiteral("CanPowerOff");
        const QDBusMessage allowed = call(bus_, kManagerPath, kManager, can);
        if (allowed.type() != QDBusMessage::ReplyMessage)
            return {false, errorText(allowed)};
        const QString answer = allowed.arguments().value(0).toString();
        // logind answers "yes", "no", "challenge" or "na". "challenge" is accepted because the
        // interactive call below may let the user authorize the action.
        if (answer != QLatin1String("yes") && answer != QLatin1String("challenge"))
            return {false, QStringLiteral("%1 is not allowed (%2: %3)").arg(what, can, answer)};

        const QDBusMessage listed =
            call(bus_, kManagerPath, kManager, QStringLiteral("ListInhibitors"));
        if (listed.type() != QDBusMessage::ReplyMessage)
            return {false, errorText(listed)};
        QStringList blockers;
        for (const Inhibitor& i : readInhibitors(listed)) {
            // `what` is a colon-separated list such as "shutdown:sleep". Only block-mode locks
            // stop the action; delay-mode locks merely postpone it.
            if (i.mode == QLatin1String("block")
                && i.what.split(QLatin1Char(':')).contains(QLatin1String("shutdown")))
                blockers.append(QStringLiteral("%1 (%2)").arg(i.who, i.why));
        }
        if (!blockers.isEmpty())
            return {false, QStringLiteral("%1 is blocked by %2").arg(what, blockers.join(", "))};
    }

    // The boolean is logind's interactive argument. A forced call may not prompt for authorization
    // and uses the shorter timeout.
    const bool interactive = !force;
    const QDBusMessage done = call(bus_, kManagerPath, kManager,
                                   restart ? QStringLiteral("Reboot") : QStringLiteral("PowerOff"),
                                   {interactive}, interactive ? kInteractiveCallMs : kCallMs);
    if (done.type() != QDBusMessage::ReplyMessage)
        return {false, errorText(done)};
    return {true, {}};
}
