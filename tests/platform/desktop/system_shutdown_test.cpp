// Every call goes to a logind stand-in (python3-dbusmock's logind template) on a private bus
// that each test starts; the machine's own system bus is never used.
#include "LogindStandIn.h"
#include "SystemShutdown.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString& kManagerPath = LogindStandIn::kManagerPath;
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString& kMock = LogindStandIn::kMock;

// A private dbus-daemon with the logind stand-in on it.
class PrivateLogind : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(logind_.start()) << logind_.error().toStdString();
        address_ = logind_.address();
        // Anything in this process that asks for the system bus gets the private one too.
        savedSystemBus_ = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
        // A null QByteArray here means the variable was unset, and TearDown uses that to choose
        // between restoring and unsetting it.
        savedSessionId_ = qgetenv("XDG_SESSION_ID");
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address_.toUtf8());
        // Each test starts with no session id, so logOff falls back to asking logind by process
        // unless the test sets one.
        qunsetenv("XDG_SESSION_ID");
    }

    void TearDown() override
    {
        logind_.stop();
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", savedSystemBus_);
        if (savedSessionId_.isNull())
            qunsetenv("XDG_SESSION_ID");
        else
            qputenv("XDG_SESSION_ID", savedSessionId_);
    }

    QDBusMessage callOn(const QString& path, const QString& interface, const QString& method,
                        const QVariantList& arguments = {})
    {
        return logind_.call(path, interface, method, arguments);
    }

    // Replaces a method of logind's manager by one running this Python code.
    void replaceManagerMethod(const QString& name, const QString& in, const QString& out,
                              const QString& code)
    {
        // Goes through the mock interface's AddMethod with the manager interface, the method name,
        // the input and output D-Bus signatures and the Python body. The body sets ret for the
        // reply, as in ret = 'no' below.
        callOn(kManagerPath, kMock, "AddMethod", {kManager, name, in, out, code});
    }

    // The tests rely on each call returning only what was called on that path since the previous
    // call, so a bare takeCalls() discards setup calls.
    QStringList takeCalls(const QString& path = kManagerPath) { return logind_.takeCalls(path); }

    LogindStandIn logind_;
    QString address_;
    // Values of the two variables from before SetUp changed them.
    QByteArray savedSystemBus_, savedSessionId_;
};

} // namespace

// An unforced action first asks logind whether it is allowed and lists the inhibitors, then calls
// the action with true (interactive). A forced one calls the action alone with false and skips
// both checks.
TEST_F(PrivateLogind, RestartAndPowerOffAskLogindAsForceSays)
{
    struct Case {
        SystemAction action;
        bool force;
        QStringList calls;
    };
    const Case cases[] = {
        {SystemAction::Restart, false, {"CanReboot()", "ListInhibitors()", "Reboot(true)"}},
        {SystemAction::Restart, true, {"Reboot(false)"}},
        {SystemAction::PowerOff, false, {"CanPowerOff()", "ListInhibitors()", "PowerOff(true)"}},
        {SystemAction::PowerOff, true, {"PowerOff(false)"}},
    };
    // Built on the private bus's address; one object serves all four cases in turn.
    SystemShutdown shutdown(address_);
    for (const Case& c : cases) {
        const ShutdownResult result = shutdown.perform(c.action, c.force);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_TRUE(result.error.isEmpty());
        // The force value is printed so that a failing case can be told apart.
        EXPECT_EQ(takeCalls(), c.calls) << "force " << c.force;
    }
}

// Only a block-mode inhibitor whose what-list includes shutdown refuses an unforced action. A
// sleep block and a shutdown delay do not, and the refusal names the blocker's who and why.
TEST_F(PrivateLogind, OnlyABlockShutdownInhibitorStopsAnUnforcedAction)
{
    SystemShutdown shutdown(address_);
    // Calls Inhibit(what, who, why, mode) and returns the descriptor from the reply. An error
    // reply has no arguments and so gives an invalid descriptor, which the ASSERTs catch.
    const auto inhibit = [this](const QString& what, const QString& who, const QString& mode) {
        return callOn(kManagerPath, kManager, "Inhibit", {what, who, "busy", mode})
            .arguments()
            .value(0)
            .value<QDBusUnixFileDescriptor>();
    };
    const auto sleepBlock = inhibit("sleep", "Sleeper", "block");
    const auto shutdownDelay = inhibit("shutdown", "Saver", "delay");
    ASSERT_TRUE(sleepBlock.isValid() && shutdownDelay.isValid());
    EXPECT_TRUE(shutdown.restart(false).ok);
    // Discards this restart's calls so that the later check sees only the refused attempts.
    takeCalls();

    // The what field is colon-separated, so this one inhibitor covers both sleep and shutdown.
    const auto shutdownBlock = inhibit("sleep:shutdown", "Burner", "block");
    ASSERT_TRUE(shutdownBlock.isValid());
    for (SystemAction action : {SystemAction::Restart, SystemAction::PowerOff}) {
        const ShutdownResult refused = shutdown.perform(action, false);
        EXPECT_FALSE(refused.ok);
        EXPECT_TRUE(refused.error.contains("Burner (busy)")) << refused.error.toStdString();
        EXPECT_FALSE(refused.error.contains("Sleeper"));
    }
    EXPECT_FALSE(takeCalls().contains("Reboot(true)"));

    // Forcing ignores the block that refused both actions above.
    EXPECT_TRUE(shutdown.powerOff(true).ok);
    EXPECT_EQ(takeCalls(), QStringList{"PowerOff(false)"});
}

// CanPowerOff and CanReboot are replaced so that logind's answers can be chosen: 'no' refuses,
// while 'challenge' still lets the action through.
TEST_F(PrivateLogind, UnforcedActionRespectsWhatLogindAllows)
{
    SystemShutdown shutdown(address_);
    replaceManagerMethod("CanPowerOff", "", "s", "ret = 'no'");
    replaceManagerMethod("CanReboot", "", "s", "ret = 'challenge'");

    const ShutdownResult refused = shutdown.powerOff(false);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.contains("CanPowerOff: no")) << refused.error.toStdString();
    // A 'no' stops at the first question, and ListInhibitors is never called.
    EXPECT_EQ(takeCalls(), QStringList{"CanPowerOff()"});

    EXPECT_TRUE(shutdown.restart(false).ok); // the desktop may ask for a password
    EXPECT_TRUE(takeCalls().contains("Reboot(true)"));
    // A forced action skips CanPowerOff even while it answers no.
    EXPECT_TRUE(shutdown.powerOff(true).ok);
    EXPECT_EQ(takeCalls(), QStringList{"PowerOff(false)"});
}

// Two sessions of this user: logOff must end c7 when XDG_SESSION_ID names it, and otherwise c8,
// the session GetSessionByPID is made to return.
TEST_F(PrivateLogind, LogOffEndsTheCallersSession)
{
    // AddSession takes an id, a seat, a uid, a user name and an active flag, and returns the new
    // session's object path.
    const QString byId =
        callOn(kManagerPath, kMock, "AddSession", {"c7", "seat0", uint(getuid()), "player", true})
            .arguments()
            .value(0)
            .toString();
    const QString byPid =
        callOn(kManagerPath, kMock, "AddSession", {"c8", "seat0", uint(getuid()), "player", true})
            .arguments()
            .value(0)
            .toString();
    // Whatever pid is passed, the manager answers with c8's path.
    replaceManagerMethod("GetSessionByPID", "u", "o", "ret = '" + byPid + "'");
    // Discards the setup calls so that the checks below see only logOff's calls.
    takeCalls();
    SystemShutdown shutdown(address_);

    // The session named by the environment, forced or not.
    qputenv("XDG_SESSION_ID", "c7");
    // Force makes no difference to logging off: both runs look up c7 and call Terminate on its
    // session object.
    for (bool force : {false, true}) {
        const ShutdownResult result = shutdown.logOff(force);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(takeCalls(), QStringList{"GetSession(c7)"});
        EXPECT_EQ(takeCalls(byId), QStringList{"Terminate()"});
    }

    // Without it, logind's session of this process.
    qunsetenv("XDG_SESSION_ID");
    EXPECT_TRUE(shutdown.logOff(false).ok);
    // The pid argument is this test process's own.
    EXPECT_EQ(takeCalls(), QStringList{QStringLiteral("GetSessionByPID(%1)").arg(getpid())});
    EXPECT_EQ(takeCalls(byPid), QStringList{"Terminate()"});
    // c7 is left untouched.
    EXPECT_TRUE(takeCalls(byId).isEmpty());
}

// The error string is the D-Bus error name, then a colon and space, then the message.
TEST_F(PrivateLogind, FailuresComeBackWithTheDBusErrorText)
{
    replaceManagerMethod("Reboot", "b", "",
                         "raise dbus.exceptions.DBusException("
                         "'Interactive authentication required.', "
                         "name='org.freedesktop.DBus.Error.InteractiveAuthorizationRequired')");
    SystemShutdown shutdown(address_);

    const ShutdownResult denied = shutdown.restart(true);
    EXPECT_FALSE(denied.ok);
    EXPECT_EQ(denied.error.toStdString(),
              "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired: "
              "Interactive authentication required.");

    qputenv("XDG_SESSION_ID", "c99"); // logind names it, but there is no such session
    const ShutdownResult noSession = shutdown.logOff(false);
    EXPECT_FALSE(noSession.ok);
    EXPECT_TRUE(noSession.error.startsWith("org.freedesktop.DBus.Error."))
        << noSession.error.toStdString();

    // An address where no bus listens still gives a failed result that carries a message.
    SystemShutdown nowhere(QStringLiteral("unix:path=/nonexistent/bus"));
    const ShutdownResult unreachable = nowhere.powerOff(true);
    EXPECT_FALSE(unreachable.ok);
    EXPECT_FALSE(unreachable.error.isEmpty());
}
