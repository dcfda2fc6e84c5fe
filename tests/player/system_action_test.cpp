// The system actions of the player go to logind: here a stand-in (python3-dbusmock's logind
// template) on a private bus started for each test. The machine's own system bus is never
// asked, and nothing here can end this session or shut the machine down.
#include "LogindStandIn.h"
#include "MomentTimer.h"
#include "PlayWindow.h"
#include "PlayerFixture.h"
#include "Timer.h"

#include <QCheckBox>
#include <QDBusMessage>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <unistd.h>

namespace {

const QString& kManagerPath = LogindStandIn::kManagerPath;
const QString& kMock = LogindStandIn::kMock;

class SystemActionTest : public PlayerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(logind_.start()) << logind_.error().toStdString();
        chooseLanguage(0);
        writeOptions("[Dir]\ndirectory=/media\n[DataBase]\nkind=Access\n"
                     "[Option]\nPlayKind=1\nPlay=0000\n");
        start();
        form->logindBusAddress = logind_.address();
    }

    void TearDown() override
    {
        form.reset();
        logind_.stop();
    }

    QDBusMessage call(const QString& path, const QString& method, const QVariantList& args = {})
    {
        return logind_.call(path, kMock, method, args);
    }

    // The calls an object of the stand-in received, as "Method(arg, ...)", then forgotten.
    QStringList takeCalls(const QString& path = kManagerPath) { return logind_.takeCalls(path); }

    LogindStandIn logind_;
};

TEST_F(SystemActionTest, EachCodeMakesItsLogindCall)
{
    const QString session =
        call(kManagerPath, "AddSession", {"c9", "seat0", uint(getuid()), "player", true})
            .arguments()
            .value(0)
            .toString();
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

TEST_F(SystemActionTest, AStoredValueThatIsNoCodeDoesNothing)
{
    // Cut to eight bits, 256 would log off and 259 power off.
    for (const char* stored : {"256", "259", "-1", "5"}) {
        SCOPED_TRACE(stored);
        form->FActionArmed = true;
        WriteOption(OptionKeys::Schedule, stored);
        form->tmr4Timer();
        EXPECT_TRUE(takeCalls().isEmpty());
    }
}

} // namespace
