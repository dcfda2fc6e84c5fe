// The system actions of the player go to logind: here a stand-in (python3-dbusmock's logind
// template) on a private bus started for each test. The machine's own system bus is never
// asked, and nothing here can end this session or shut the machine down.
#include "PlayerFixture.h"
#include "Playwindow.h"
#include "Timer.h"

#include <QCheckBox>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimeEdit>
#include <unistd.h>

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");

class SystemActionTest : public PlayerTest {
protected:
    void SetUp() override
    {
        bus_.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        ASSERT_TRUE(bus_.waitForStarted()) << "dbus-daemon is missing";
        QDeadlineTimer deadline(30000);
        while (!bus_.canReadLine() && !deadline.hasExpired())
            bus_.waitForReadyRead(100);
        address_ = QString::fromUtf8(bus_.readLine().trimmed());
        ASSERT_FALSE(address_.isEmpty());

        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", address_);
        logind_.setProcessEnvironment(env);
        logind_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        logind_.start("/usr/bin/python3", {"-m", "dbusmock", "--system", "--template", "logind"});
        ASSERT_TRUE(logind_.waitForStarted()) << "python3-dbusmock is missing";
        control_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address_, "player-logind-control"));
        while (!control_->interface()->isServiceRegistered(kService) && !deadline.hasExpired())
            QThread::msleep(50);
        ASSERT_TRUE(control_->interface()->isServiceRegistered(kService));

        chooseLanguage(0);
        writeOptions("[Dir]\ndirectory=/media\n[DataBase]\nkind=Access\n"
                     "[Option]\nPlayKind=1\nPlay=0000\n");
        start();
        form->logindBusAddress = address_;
    }

    void TearDown() override
    {
        form.reset();
        control_.reset();
        QDBusConnection::disconnectFromBus("player-logind-control");
        for (QProcess* p : {&logind_, &bus_}) {
            p->kill();
            p->waitForFinished();
        }
    }

    QDBusMessage call(const QString& path, const QString& method, const QVariantList& args = {})
    {
        auto message = QDBusMessage::createMethodCall(kService, path, kMock, method);
        message.setArguments(args);
        const QDBusMessage reply = control_->call(message);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply;
    }

    // The calls an object of the stand-in received, as "Method(arg, ...)", then forgotten.
    QStringList takeCalls(const QString& path = kManagerPath)
    {
        const QDBusMessage reply = call(path, "GetCalls");
        call(path, "ClearCalls");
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
                shown << a.toString();
            calls << method + "(" + shown.join(", ") + ")";
        }
        list.endArray();
        return calls;
    }

    QString address_;
    QProcess bus_, logind_;
    std::unique_ptr<QDBusConnection> control_;
};

TEST_F(SystemActionTest, EachCodeMakesItsLogindCall)
{
    const QString session = call(kManagerPath, "AddSession",
                                 {"c9", "seat0", uint(getuid()), "player", true})
                                .arguments().value(0).toString();
    ScopedEnvironment sessionId("XDG_SESSION_ID", "c9");
    takeCalls();

    struct Case {
        uint8_t code;
        QStringList managerCalls;
        QStringList sessionCalls;
    };
    const Case cases[] = {
        {0, {"GetSession(c9)"}, {"Terminate()"}},
        {1, {"CanReboot()", "ListInhibitors()", "Reboot(true)"}, {}},
        {2, {"Reboot(false)"}, {}},
        {3, {"CanPowerOff()", "ListInhibitors()", "PowerOff(true)"}, {}},
        {4, {"PowerOff(false)"}, {}},
        {7, {}, {}},
        {255, {}, {}},
    };
    for (const Case& c : cases) {
        form->PerformSystemAction(c.code);
        EXPECT_EQ(takeCalls(), c.managerCalls) << "code " << int(c.code);
        EXPECT_EQ(takeCalls(session), c.sessionCalls) << "code " << int(c.code);
    }
}

TEST_F(SystemActionTest, TheDatedActionRunsWhenItsMomentComes)
{
    form->chk_tsys->setChecked(true);
    form->dtp2->setTime(QTime(14, 35));
    form->rb_tfRestart->setChecked(true);
    form->btn_App->click();
    ASSERT_TRUE(form->FActionArmed);
    takeCalls();

    form->tmr4Timer();
    EXPECT_EQ(takeCalls(), QStringList{"Reboot(false)"});
    EXPECT_FALSE(form->tmr4->enabled());

    // Removed after arming: the moment comes and nothing is done.
    form->FActionArmed = true;
    WriteOption(OptionKeys::Schedule, "");
    form->tmr4Timer();
    EXPECT_TRUE(takeCalls().isEmpty());
}

} // namespace
