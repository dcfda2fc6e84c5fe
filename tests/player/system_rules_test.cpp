// The system page's rules without a window: the auto-play value, the refusals against loop
// options, the arming of the dated action and the logind call of each action code.
#include "LocaleFormat.h"
#include "SystemActions.h"

#include <gtest/gtest.h>

namespace {

// Each row ties one stored value to its flags. Any value with auto-play off is "0", and reading a
// value back gives full screen and second monitor only when auto-play was on; for example, "2"
// gives second monitor without full screen.
TEST(AutoPlay, ValueAndChoiceAgree)
{
    struct Case {
        bool autoPlay, fullScreen, second;
        QString value;
    };
    const Case cases[] = {
        {false, true, true, "0"}, {true, false, false, "1"}, {true, false, true, "2"},
        {true, true, false, "3"}, {true, true, true, "4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutoPlayValue(c.autoPlay, c.fullScreen, c.second), c.value);
        // Every value is also read with blanks around it, so AutoPlayChoiceOf has to trim before
        // matching.
        for (const QString& stored : {c.value, " " + c.value + " "}) {
            const AutoPlayChoice choice = AutoPlayChoiceOf(stored);
            EXPECT_EQ(choice.fullScreen, c.autoPlay && c.fullScreen) << stored.toStdString();
            EXPECT_EQ(choice.secondMonitor, c.autoPlay && c.second) << stored.toStdString();
        }
    }
    // "24" begins with the valid "2". Expecting neither flag means the whole text has to match one
    // of the five values, not just its first character.
    const AutoPlayChoice other = AutoPlayChoiceOf("24");
    EXPECT_FALSE(other.fullScreen || other.secondMonitor);
}

// In each mode the refusal names the loop option that blocks the end action. An empty text means
// no option blocks it.
TEST(EndActionRefusal, TheLoopOptionOfTheMode)
{
    const QString timed = "如果需要执行本操作，请取消循环定时播放！";
    const QString rotation = "如果需要执行本操作，请取消循环轮流播放！";
    const QString random = "如果需要执行本操作，请取消轮播内容随机乱序播放！";
    const QString slotLoop = "如果需要执行本操作，请取消循环各时段！";
    struct Case {
        int mode;
        // The flags are positional, as the cases read them: the first gives the timed refusal in
        // mode 1, the second the rotation refusal in mode 2, the third the random refusal in mode
        // 3 and the fourth the slot-loop refusal.
        LoopOptionsOn on;
        QString refusal;
    };
    // Mode 2 with only the first and fourth flags on gives no refusal, so only the second flag
    // counts in that mode.
    const Case cases[] = {
        {1, {true, false, false, false}, timed},
        {1, {false, false, false, true}, slotLoop}, // mode 1 with chk1 off falls to chk_time
        {1, {false, true, true, false}, ""},
        {2, {true, true, true, true}, rotation},
        {3, {false, false, true, true}, random},
        {2, {true, false, false, true}, ""},
        {4, {true, true, true, true}, slotLoop},
        {5, {false, true, true, false}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EndActionRefusal(PlayModeOfNumber(c.mode), c.on), c.refusal) << "mode " << c.mode;
}

// Now is fixed at 2026-5-12 14:30. The date 1899-12-30 marks an every-day action, as the case
// names show, and an empty time counts as 23:59:59: 14:30:00 to 23:59:59 is 34 199 s, which is the
// 34199000 ms expected.
TEST(PlanScheduledAction, IntervalsByDateAndTime)
{
    SetLocaleFormats({"yyyy-M-d", "H:mm:ss", "H:mm", u'-', u':'});
    const QDateTime now(QDate(2026, 5, 12), QTime(14, 30, 0));
    // The cases treat kRecheckMs as one day. An every-day 14:25 is 5 min past, so it waits day − 5
    // min. A target more than a day away only rechecks after a day and stays unarmed.
    const int minute = 60000, day = kRecheckMs;
    struct Case {
        const char* what;
        QString date, time;
        // This is the page's shown time, and only the same-day cases use it. They measure from now
        // to it instead of to the stored time: 14:40 gives 10 min while the stored 9:00:00 plays
        // no part.
        QTime shown;
        bool changes;
        int interval;
        bool armed;
        std::optional<QTime> showTime;
    };
    const Case cases[] = {
        {"no action", "", "14:35:00", {}, false, 0, false, {}},
        {"every day, 5 min ahead",
         "1899-12-30",
         "14:35:00",
         {},
         true,
         5 * minute,
         true,
         QTime(14, 35)},
        {"every day, 5 min past",
         "1899-12-30",
         "14:25:00",
         {},
         true,
         day - 5 * minute,
         true,
         QTime(14, 25)},
        {"every day, now", "1899-12-30", "14:30:00", {}, true, 0, true, QTime(14, 30)},
        {"every day, no time", "1899-12-30", "", {}, true, 34199000, true, QTime(23, 59, 59)},
        {"two days ahead", "2026-5-14", "10:00:00", {}, true, day, false, {}},
        {"the day before, earlier time",
         "2026-5-13",
         "10:00:00",
         {},
         true,
         day - (4 * 60 + 30) * minute,
         true,
         QTime(10, 0)},
        {"the day before, later time", "2026-5-13", "15:00:00", {}, true, day, false, QTime(15, 0)},
        {"the day before, same time", "2026-5-13", "14:30:00", {}, true, day, true, QTime(14, 30)},
        {"the day before, no time", "2026-5-13", "", {}, false, 0, false, {}},
        {"the day itself, ahead",
         "2026-5-12",
         "9:00:00",
         QTime(14, 40),
         true,
         10 * minute,
         true,
         {}},
        {"the day itself, past", "2026-5-12", "20:00:00", QTime(14, 20), false, 0, false, {}},
        {"a past date", "2026-5-11", "20:00:00", QTime(20, 0), false, 0, false, {}},
        {"no date at all", "soon", "20:00:00", QTime(20, 0), false, 0, false, {}},
    };
    for (const Case& c : cases) {
        const ScheduledArming a = PlanScheduledAction(c.date, c.time, c.shown, now);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(a.changesTimer, c.changes);
        // The interval is compared only when the timer changes; rows with changes false leave it
        // unchecked.
        if (c.changes) {
            EXPECT_EQ(a.intervalMs, c.interval);
        }
        EXPECT_EQ(a.armed, c.armed);
        EXPECT_EQ(a.showTime, c.showTime);
    }
}

TEST(ShutdownCallOf, CodesZeroToFour)
{
    struct Case {
        int code;
        SystemAction action;
        bool force;
    };
    const Case cases[] = {{0, SystemAction::LogOff, false},
                          {1, SystemAction::Restart, false},
                          {2, SystemAction::Restart, true},
                          {3, SystemAction::PowerOff, false},
                          {4, SystemAction::PowerOff, true}};
    for (const Case& c : cases) {
        const std::optional<ShutdownCall> call = ShutdownCallOf(c.code);
        ASSERT_TRUE(call) << c.code;
        EXPECT_EQ(call->action, c.action);
        EXPECT_EQ(call->force, c.force);
    }
    // 255 and the other out-of-range codes give no call at all.
    for (int code : {-1, 5, 7, 255})
        EXPECT_FALSE(ShutdownCallOf(code)) << code;
}

// 4294967296 is 2^32, which cut to 32 bits is also 0, so the whole number has to be range-checked
// before any narrowing.
TEST(StoredSystemAction, OnlyTheFiveCodesAreActions)
{
    EXPECT_EQ(StoredSystemAction("0"), 0);
    EXPECT_EQ(StoredSystemAction(" 3 "), 3);
    EXPECT_EQ(StoredSystemAction("4"), 4);
    // 256 and 259 cut to eight bits would be log off and power off.
    for (const char* stored : {"256", "259", "-1", "5", "", "x", "4294967296"})
        EXPECT_FALSE(StoredSystemAction(QString::fromLatin1(stored))) << stored;
}

} // namespace
