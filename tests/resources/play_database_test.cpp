// The delivered play.mdb, and the edge cases of the time codes and the timed list.
#include "DataError.h"
#include "DataSet.h"
#include "PlayDatabase.h"
#include "TimeCode.h"

#include <functional>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

TEST(PlayDatabase, DeliveredFileHoldsTheFiveTablesAndTheWeekChoices)
{
    PinLocaleFormats();
    QTemporaryDir dir;
    // The delivered file is copied first, so the slot row appended at the end changes only the
    // copy.
    ASSERT_TRUE(QFile::copy(TEST_PROGRAM_DIR "/play.mdb", dir.filePath("play.mdb")));
    DataConnection con;
    con.setConnectionString(PlayerConnectionString(dir.path()));
    con.open();
    const char* tables[] = {"playad", "recycle", "slot", "slotrecycle", "slotweek"};
    for (const char* table : tables) {
        DataSet t;
        t.setConnection(&con);
        t.setTableName(table);
        EXPECT_NO_THROW(t.open()) << table;
    }
    DataSet week;
    week.setConnection(&con);
    week.setTableName("slotweek");
    week.open();
    std::vector<QString> names;
    // Rows are read in stored order, and the eight week names must come back in exactly this
    // order.
    for (week.first(); !week.eof(); week.next())
        names.push_back(week.value("week").toString());
    EXPECT_THAT(names, ElementsAre("一周七天", "星期日", "星期一", "星期二", "星期三", "星期四",
                                   "星期五", "星期六"));

    DataSet slot;
    slot.setConnection(&con);
    slot.setTableName("slot");
    slot.open();
    // Code 100000 is accepted once. Appending a second row with the same code and other times must
    // raise DataError.
    slot.appendRecord({100000, "8:00:00", "10:00:00", "一周七天"});
    EXPECT_THROW(slot.appendRecord({100000, "9:00:00", "10:00:00", "一周七天"}),
                 DataError); // one slot per code
}

// The edge cases, each computing what the system gives against what it must give.
TEST(PlayDatabase, EdgeCases)
{
    PinLocaleFormats();
    QTemporaryDir dir;
    // A fresh database for this test, opened with the list manager's connection string rather than
    // the player's.
    MakePlayDatabase(dir.path());
    DataConnection con;
    con.setConnectionString(ListManagerConnectionString(dir.path()));
    con.open();
    // Values go to the columns by position: index, begintime, playlist, mute, ad, week.
    auto append = [&con](const std::vector<FieldValue>& values) {
        DataSet q;
        q.setConnection(&con);
        q.setCommandText("SELECT index,begintime,playlist,mute,ad,week FROM playad");
        q.open();
        q.appendRecord(values);
    };
    // Opens the whole playad table sorted by index, so first() reaches the lowest code.
    auto playad = [&con](DataSet& t) {
        t.setConnection(&con);
        t.setTableName("playad");
        t.setSort("index");
        t.open();
    };
    // The cases run in order on one database, so later cases see rows added by earlier ones. The
    // empty-playad case runs last and deletes them all.
    struct Case {
        const char* what;
        std::function<QString()> actual;
        QString expected;
    };
    // A code is day × 1 000 000 + HHMMSS, with day 0 for every day and 1–7 for Sunday–Saturday.
    // For example, Saturday 23:59:59 gives 7 000 000 + 235 959 = 7235959.
    const Case cases[] = {
        {"00:00:00 every day", [] { return QString::number(MakeTimeCode(0, QTime(0, 0))); }, "0"},
        {"Sunday 00:00:00", [] { return QString::number(MakeTimeCode(1, QTime(0, 0))); },
         "1000000"},
        {"Saturday 23:59:59, the largest code",
         [] { return QString::number(MakeTimeCode(7, QTime(23, 59, 59))); }, "7235959"},
        {"12:30:00 written from its text reads back as the time alone, with its code",
         [&] {
             append({TimeOfDayCode(*StrToTime("12:30:00")), "12:30:00", "a.mpg", false, ""});
             DataSet t;
             playad(t);
             // The time written as text must read back as "12:30:00" alone, and its code rebuilt
             // from that text must still be 123000.
             const QString text = t.value("begintime").toString();
             return text + " " + QString::number(TimeOfDayCode(*StrToTime(text)));
         },
         "12:30:00 123000"},
        {"a Wednesday item changed to 21:15:00 keeps day part 4",
         [&] {
             append({4083000, "8:30:00", "wed.mpg", false, "", "星期三"});
             DataSet t;
             playad(t);
             t.locate("index", 4083000);
             t.edit();
             t.setValue("begintime", QTime(21, 15));
             // ChangedStartCode keeps the day part of the old code and swaps in the new time:
             // 4083000 at 21:15 becomes 4 000 000 + 211500 = 4211500.
             t.setValue("index", ChangedStartCode(t.value("index").toInt(), QTime(21, 15)));
             t.post();
             return t.value("index").toString();
         },
         "4211500"},
        {"an every-day item changed to 21:15:00 keeps day part 0",
         [] { return QString::number(ChangedStartCode(83000, QTime(21, 15))); }, "211500"},
        {"a slot's week that is no WeekName gives a Sunday code",
         [] { return QString::number(EditedSlotCode("星期八", QTime(10, 0))); }, "1100000"},
        {"a timed row's week that is no WeekName gives a Saturday code",
         [] { return QString::number(ChangedWeekCode("星期八", QTime(8, 30))); }, "7083000"},
        {"an empty playad counts as an every-day list",
         [&] {
             con.execute("DELETE FROM playad");
             DataSet t;
             playad(t);
             t.first();
             // With the table empty there is no row to read, and the index read here must still
             // not count as a weekday code.
             return IsWeekdayCode(int(t.value("index").toInt())) ? QString("weekday")
                                                                 : QString("every day");
         },
         "every day"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual(), c.expected) << c.what;
}

} // namespace
