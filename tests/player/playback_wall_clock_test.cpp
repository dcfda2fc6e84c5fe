// The schedule keeps the local wall clock: timed rows, time slots and the dated system action
// fire when the clock shows their time, across both daylight-saving changes of a European
// zone, in a zone without changes, over midnight and the end of the week, and when the clock
// is set by hand.
#include "PlaybackFixture.h"
#include "ScopedTimeZone.h"

#include "Timer.h"
#include <QLabel>
#include <QTimeEdit>
#include <memory>

namespace {

// Moments are written in UTC so that each case's expected instant stays unambiguous whatever zone
// ScopedTimeZone sets.
QDateTime Utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

class WallClockTest : public PlaybackTest {
protected:
    // Lets time pass up to a moment, a minute at a most at a time as the clock runs.
    void runUntil(const QDateTime& moment)
    {
        // `left` is recomputed from the clock on each pass. The clock advances at most 60 000 ms
        // at a time, so timers falling in between fire in order as the clock passes them.
        for (qint64 left = clock.now().msecsTo(moment); left > 0;
             left = clock.now().msecsTo(moment))
            clock.advance(qMin<qint64>(left, 60000));
    }
    // Runs until a millisecond before the moment and reports whether `happened` holds then
    // (it should not) and a millisecond later (it should).
    void expectAt(const QDateTime& moment, const std::function<bool()>& happened,
                  const std::string& what)
    {
        SCOPED_TRACE(what + " at " + moment.toUTC().toString(Qt::ISODate).toStdString() + " UTC");
        // Running to one millisecond before the moment and then one more checks that the event
        // fires neither early nor late by a single millisecond.
        runUntil(moment.addMSecs(-1));
        EXPECT_FALSE(happened()) << "early; the clock shows "
                                 << clock.now().toString(Qt::ISODate).toStdString();
        clock.advance(1);
        EXPECT_TRUE(happened()) << "late";
    }
    // The clock is set from a UTC moment converted to local time in the zone in force, which makes
    // start times across daylight-saving changes exact.
    void setLocalNow(const QDateTime& utc) { clock.setNow(utc.toLocalTime()); }
};

} // namespace

// In Berlin, local 1:58 is 00:58 UTC under UTC+1 before the spring change, and 3:10 is 01:10 UTC
// after it. The row for 2:30, which the clock never shows that night, plays at 01:00 UTC. In the
// autumn case, 2:30 plays at its first showing, 00:30 UTC, and 3:10 at 02:10 UTC. Shanghai's 23:58
// is 15:58 UTC.
TEST_F(WallClockTest, TimedRowsPlayWhenTheClockShowsTheirTime)
{
    struct Row {
        int index;
        QTime begin;
        QDateTime plays; // UTC
    };
    struct Case {
        const char* what;
        const char* zone;
        QDateTime start;             // UTC
        std::vector<Row> rows;       // in the order they play
        const char* labelAfterFirst; // lbl_NTime once the first row has played
    } cases[] = {
        {"spring change: the skipped hour's row plays at the change",
         "Europe/Berlin",
         Utc(2026, 3, 29, 0, 55),
         {{15800, {1, 58}, Utc(2026, 3, 29, 0, 58)},
          {23000, {2, 30}, Utc(2026, 3, 29, 1, 0)},
          {31000, {3, 10}, Utc(2026, 3, 29, 1, 10)},
          {33000, {3, 30}, Utc(2026, 3, 29, 1, 30)},
          {43000, {4, 30}, Utc(2026, 3, 29, 2, 30)}},
         "2026-03-29  2:30:00"},
        {"autumn change: the repeated hour's row plays at its first showing",
         "Europe/Berlin",
         Utc(2026, 10, 24, 23, 55),
         {{15800, {1, 58}, Utc(2026, 10, 24, 23, 58)},
          {23000, {2, 30}, Utc(2026, 10, 25, 0, 30)},
          {31000, {3, 10}, Utc(2026, 10, 25, 2, 10)},
          {43000, {4, 30}, Utc(2026, 10, 25, 3, 30)}},
         "2026-10-25  2:30:00"},
        {"a zone without changes, over midnight",
         "Asia/Shanghai",
         Utc(2026, 3, 28, 15, 55),
         {{235800, {23, 58}, Utc(2026, 3, 28, 15, 58)}, {5, {0, 0, 5}, Utc(2026, 3, 28, 16, 0, 5)}},
         "2026-03-29  0:00:05"},
        {"weekday list over the end of the week",
         "Europe/Berlin",
         Utc(2026, 3, 28, 22, 55),
         {{7235800, {23, 58}, Utc(2026, 3, 28, 22, 58)}, // Saturday
          {1031000, {3, 10}, Utc(2026, 3, 29, 1, 10)}},  // Sunday, after the spring change
         "2026-03-29  3:10:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The zone is set per case and undone when the case ends. It is in force before the clock
        // is set, so setLocalNow converts in that zone.
        ScopedTimeZone zone(c.zone);
        setLocalNow(c.start);
        sql("DELETE FROM playad");
        auto file = [](size_t i) { return QStringLiteral("r%1.mpg").arg(i); };
        for (size_t i = 0; i < c.rows.size(); ++i) {
            clip(file(i));
            timedRow(c.rows[i].index, c.rows[i].begin, file(i));
        }
        // The list loops ("1000"), so the last row does not end it and the label after the first
        // row shows the following row.
        options(1, "1000");
        RecordingForm& f = startForm();
        f.btn_StartClick(nullptr);
        ASSERT_FALSE(stopped());
        // Each row is checked at its own moment, in play order, each taking over lbl_MNow exactly
        // on its millisecond.
        for (size_t i = 0; i < c.rows.size(); ++i) {
            expectAt(
                c.rows[i].plays, [&] { return f.lbl_MNow->text() == file(i); },
                file(i).toStdString());
            if (i == 0) {
                EXPECT_EQ(f.lbl_NTime->text(), c.labelAfterFirst);
            }
        }
        f.btn_StopClick(nullptr);
    }
}

// Mode 5 plays the rotation rows of a time slot between the slot's begin and end. Ending the slot
// runs action 3. For the slot starting in the skipped spring hour, 2:30 local starts at 01:00 UTC,
// and its 4:00 end is 02:00 UTC under UTC+2.
TEST_F(WallClockTest, TimeSlotsStartAndEndWhenTheClockShowsTheirTimes)
{
    clip("s.mpg");
    struct Case {
        const char* what;
        const char* zone;
        QDateTime start; // UTC
        int id;
        QTime begins, ends;
        QDateTime starts, stops; // UTC
        const char* label;       // lbl9 at Start
    } cases[] = {
        {"daily slot after the spring change",
         "Europe/Berlin",
         Utc(2026, 3, 29, 0, 55),
         34000,
         {3, 10},
         {3, 40},
         Utc(2026, 3, 29, 1, 10),
         Utc(2026, 3, 29, 1, 40),
         "时段开始时间：3:10:00          时段结束时间：3:40:00"},
        {"daily slot beginning in the skipped hour",
         "Europe/Berlin",
         Utc(2026, 3, 29, 0, 55),
         40000,
         {2, 30},
         {4, 0},
         Utc(2026, 3, 29, 1, 0),
         Utc(2026, 3, 29, 2, 0),
         "时段开始时间：2:30:00          时段结束时间：4:00:00"},
        {"weekly slot tomorrow, after the autumn change",
         "Europe/Berlin",
         Utc(2026, 10, 24, 10, 0),
         1034000,
         {3, 10},
         {3, 40},
         Utc(2026, 10, 25, 2, 10),
         Utc(2026, 10, 25, 2, 40),
         "时段开始时间：2026-10-25 3:10:00      时段结束时间：2026-10-25  3:40:00"},
        {"weekly slot over the end of the week, no changes",
         "Asia/Shanghai",
         Utc(2026, 5, 16, 15, 0),
         1001000,
         {0, 5},
         {0, 10},
         Utc(2026, 5, 16, 16, 5),
         Utc(2026, 5, 16, 16, 10),
         "时段开始时间：2026-5-17 0:05:00      时段结束时间：2026-5-17  0:10:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedTimeZone zone(c.zone);
        setLocalNow(c.start);
        sql("DELETE FROM slot; DELETE FROM slotrecycle;");
        slotRow(c.id, c.begins, c.ends);
        // The rotation row goes into slotrecycle under the slot's id, tying the clip to that slot.
        rotationRow("s.mpg", "slotrecycle", c.id);
        options(5, "0200", "3");
        RecordingForm& f = startForm();
        f.btn_StartClick(nullptr);
        // Start arms tmr_start for the slot's beginning. lbl9 shows the slot's times, with a date
        // on the weekly cases' labels.
        ASSERT_TRUE(f.tmr_start->enabled());
        EXPECT_EQ(f.lbl9->text(), c.label);
        expectAt(
            c.starts, [&] { return f.FCurrentPlayer == 1; }, "slot start");
        expectAt(
            c.stops, [&] { return stopped(); }, "slot end");
        // Stopping at the slot's end runs the end action exactly once.
        EXPECT_EQ(f.actions, std::vector<int>{3});
    }
}

// Shanghai's 0:10 local is 16:10 UTC the day before. Berlin's 10:30 local after the spring change
// is 08:30 UTC, under UTC+2. The autumn case two days ahead runs at 9:00 local, which is 08:00 UTC
// under UTC+1.
TEST_F(WallClockTest, DatedActionRunsWhenTheClockShowsItsMoment)
{
    struct Case {
        const char* what;
        const char* zone;
        QDateTime now; // UTC
        const char* date;
        const char* time;
        QDateTime runs; // UTC
    } cases[] = {
        {"every day, after the spring change", "Europe/Berlin", Utc(2026, 3, 29, 0, 55),
         "1899-12-30", "3:10:00", Utc(2026, 3, 29, 1, 10)},
        {"every day, in the hour the autumn change repeats", "Europe/Berlin",
         Utc(2026, 10, 24, 23, 55), "1899-12-30", "2:30:00", Utc(2026, 10, 25, 0, 30)},
        {"the next day over the spring change, after a re-check", "Europe/Berlin",
         Utc(2026, 3, 28, 9, 0), "2026-3-29", "10:30:00", Utc(2026, 3, 29, 8, 30)},
        {"two days ahead over the autumn change", "Europe/Berlin", Utc(2026, 10, 24, 8, 0),
         "2026-10-26", "9:00:00", Utc(2026, 10, 26, 8, 0)},
        {"every day, over midnight, no changes", "Asia/Shanghai", Utc(2026, 5, 12, 15, 50),
         "1899-12-30", "0:10:00", Utc(2026, 5, 12, 16, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedTimeZone zone(c.zone);
        setLocalNow(c.now);
        options(1);
        WriteOption(OptionKeys::Date, c.date);
        WriteOption(OptionKeys::Time, c.time);
        WriteOption(OptionKeys::Schedule, "4");
        RecordingForm& f = startForm();
        // ArmScheduledAction reads the written date, time and Schedule options and arms tmr4. The
        // action that runs is Schedule's value, 4.
        f.ArmScheduledAction();
        ASSERT_TRUE(f.tmr4->enabled());
        expectAt(
            c.runs, [&] { return !f.actions.empty(); }, "action");
        EXPECT_EQ(f.actions, std::vector<int>{4});
    }
}

// The clock starts at 10:00:09 with the action set for 10:03, then jumps straight to 10:05, past
// the moment. The action must still run, within 10 s of real waiting.
TEST_F(WallClockTest, DatedActionRunsWhenTheClockIsSetPastIt)
{
    clock.setNow(QDateTime(QDate(2026, 5, 12), QTime(10, 0, 9)));
    options(1);
    WriteOption(OptionKeys::Date, "2026-5-12");
    WriteOption(OptionKeys::Time, "10:03:00");
    WriteOption(OptionKeys::Schedule, "1");
    RecordingForm& f = startForm();
    // dtp2 is given the same 10:03 the options hold, before the action is armed.
    f.dtp2->setTime(QTime(10, 3));
    f.ArmScheduledAction();
    ASSERT_TRUE(f.FActionArmed);
    clock.setNow(QDateTime(QDate(2026, 5, 12), QTime(10, 5, 0)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.actions.empty(); }, 10000));
    EXPECT_EQ(f.actions, std::vector<int>{1});
}
