// The data-set layer over play.mdb: the statements, filters and sorts of the programs as
// they write them, moving about, editing, appending, master and detail, and the errors.
#include "DataError.h"
#include "DataSet.h"
#include "PlayDatabase.h"

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/stat.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// Fixture over the play database provided by PlayDatabaseTest (con, dir); the helpers fill tables
// and read a field by walking a set from first to eof.
class DataSetTest : public PlayDatabaseTest {
protected:
    // One playad row as the writer appends it (index, begintime, playlist, mute, ad[, week]).
    void appendTimed(int code, const QString& time, const QString& file, bool mute = false,
                     const FieldValue& ad = {}, const FieldValue& week = {})
    {
        // A query over the six listed columns, so appendRecord's values map to them in this order;
        // an omitted ad or week stays null.
        DataSet q;
        q.setConnection(&con);
        q.setCommandText("SELECT index,begintime,playlist,mute,ad,week FROM playad");
        q.open();
        q.appendRecord({code, time, file, mute, ad, week});
    }

    void fillSlots()
    {
        // Only slot is cleared first; slotrecycle is filled as it stands.
        con.execute("DELETE FROM slot");
        DataSet slot;
        slot.setConnection(&con);
        slot.setTableName("slot");
        slot.open();
        // Slot rows are id, start, end and week; 4120000 gets no media below, which the detail
        // test relies on.
        slot.appendRecord({100000, "8:00:00", "10:00:00", "一周七天"});
        slot.appendRecord({160000, "14:00:00", "16:00:00", "一周七天"});
        slot.appendRecord({2090000, "8:00:00", "9:00:00", "星期一"});
        slot.appendRecord({4120000, "11:00:00", "12:00:00", "星期三"});
        DataSet media;
        media.setConnection(&con);
        media.setTableName("slotrecycle");
        media.open();
        // Media rows are the slot code then the file, with an optional third value; 160000 gets
        // two media, b.mpg before c.mpg.
        media.appendRecord({160000, "b.mpg"});
        media.appendRecord({100000, "a.mpg"});
        media.appendRecord({160000, "c.mpg", "caption"});
        media.appendRecord({2090000, "d.mpg"});
    }

    void fillTimed()
    {
        // Appended out of index order, so the sort tests show that order comes from the sort and
        // not from appending.
        appendTimed(4083000, "8:30:00", "wed-morning.mpg", false, {}, "星期三");
        appendTimed(2080000, "8:00:00", "Mon-Clip.avi", true, "hello", "星期一");
        appendTimed(2090000, "9:00:00", "mon-late.mp3", false, "", "星期一");
        appendTimed(2075959, "7:59:59", "mon-early.mpg", false, {}, "星期一");
        appendTimed(1120000, "12:00:00", "sunday.wma", false, {}, "星期日");
    }

    // Moves the set's cursor through every row and leaves it at eof; values are read with toInt.
    static std::vector<qint64> column(DataSet& set, const QString& field)
    {
        std::vector<qint64> values;
        for (set.first(); !set.eof(); set.next())
            values.push_back(set.value(field).toInt());
        return values;
    }

    static std::vector<QString> texts(DataSet& set, const QString& field)
    {
        std::vector<QString> values;
        for (set.first(); !set.eof(); set.next())
            values.push_back(set.value(field).toString());
        return values;
    }

    // A fresh set per count reads what is stored, not the pending state of another set.
    int countOf(const QString& sql)
    {
        DataSet q;
        q.setConnection(&con);
        q.setCommandText(sql);
        q.open();
        return q.recordCount();
    }
};

TEST_F(DataSetTest, QueriesAndDeletionsAsWritten)
{
    fillTimed();
    fillSlots();

    DataSet q;
    q.setConnection(&con);
    q.setCommandText("select * from playad order by index ASC");
    q.open();
    std::vector<QString> names;
    for (const FieldInfo& f : q.fields())
        names.push_back(f.name);
    EXPECT_THAT(names, ElementsAre("index", "begintime", "playlist", "mute", "ad", "week"));
    // The index order ascending: 1120000 is lowest although it was appended last.
    EXPECT_THAT(column(q, "index"), ElementsAre(1120000, 2075959, 2080000, 2090000, 4083000));

    EXPECT_EQ(countOf("SELECT * FROM playad"), 5);
    EXPECT_EQ(countOf("SELECT * FROM slot"), 4);
    EXPECT_EQ(countOf("SELECT * FROM recycle"), 0);
    // The filter names the field with its table, slotrecycle.order; code 160000 has two media.
    EXPECT_EQ(countOf("SELECT * FROM slotrecycle WHERE slotrecycle.order=160000"), 2);

    // The "DELETE *" form is accepted, and execute returns the number of rows removed.
    EXPECT_EQ(con.execute("DELETE * FROM slotrecycle WHERE slotrecycle.order=160000"), 2);
    EXPECT_EQ(countOf("SELECT * FROM slotrecycle"), 2);
    EXPECT_EQ(con.execute("DELETE FROM playad"), 5);
    EXPECT_EQ(con.execute("DELETE FROM slot"), 4);
    // Deleting from an empty table returns 0.
    EXPECT_EQ(con.execute("DELETE FROM recycle"), 0);
    EXPECT_EQ(countOf("SELECT * FROM playad") + countOf("SELECT * FROM slot"), 0);
}

TEST_F(DataSetTest, AppendedRowsReadBackWithTheirTypes)
{
    // The ad is an empty text and the week is left unassigned, to tell empty from null below.
    appendTimed(123000, "12:30:00", "noon.mpg", true, "", {});
    DataSet q;
    q.setConnection(&con);
    q.setCommandText("SELECT * FROM playad");
    q.open();
    EXPECT_EQ(q.value("index").toInt(), 123000);
    EXPECT_EQ(q.value("begintime").toString(), "12:30:00"); // the time alone
    EXPECT_EQ(q.value("begintime").toTime(), QTime(12, 30));
    EXPECT_EQ(q.value("playlist").toString(), "noon.mpg");
    EXPECT_TRUE(q.value("mute").toBool());
    EXPECT_FALSE(q.value("ad").isNull()); // empty, not null
    EXPECT_EQ(q.value("ad").toString(), "");
    EXPECT_TRUE(q.value("week").isNull());       // not assigned
    EXPECT_EQ(q.value("Index").toInt(), 123000); // names without regard to case

    // Stored as the number of days since 30 December 1899: a time alone is the fraction.
    sqlite3* db = nullptr;
    // Opens the file with sqlite directly, to see the stored type and value rather than what the
    // data set converts them to.
    sqlite3_open(dir.filePath("play.mdb").toUtf8().constData(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT typeof(begintime), begintime FROM playad", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "real");
    // 12:30 is 12.5 hours, and 12.5 / 24 = 0.5208333…, with no whole days.
    EXPECT_NEAR(sqlite3_column_double(st, 1), 0.5208333333, 1e-9);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(DataSetTest, FiltersAsWritten)
{
    fillTimed();
    fillSlots();
    // One filter case: the table, the sort field, the filter text and the expected key values in
    // sort order.
    struct Case {
        const char* source;
        const char* sort;
        QString filter;
        std::vector<qint64> codes;
    };
    // LIKE '%.mp%' matches .mpg and .mp3 but not .avi or .wma; begintime>#8:00:00# leaves out
    // 8:00:00 and 7:59:59, since the comparison is strict.
    const Case cases[] = {
        {"playad", "index", "week='星期三'", {4083000}},
        {"playad", "index", "week='星期一'", {2075959, 2080000, 2090000}},
        {"playad", "index", "playlist LIKE '%mon%'", {2075959, 2080000, 2090000}}, // any case
        {"playad", "index", "playlist LIKE '%.mp%'", {2075959, 2090000, 4083000}},
        {"playad", "index", "playlist LIKE 'sun*'", {1120000}},
        {"playad", "index", "begintime>#8:00:00#", {1120000, 2090000, 4083000}},
        {"playad",
         "index",
         "begintime>=#8:00:00# AND begintime<=#9:00:00#",
         {2080000, 2090000, 4083000}},
        {"playad", "index", "index>=" + QString::number(2080000), {2080000, 2090000, 4083000}},
        {"slot", "id", "id<240000", {100000, 160000}},
        {"slot", "id", "id<240000 and id>" + QString::number(100002), {160000}},
        {"slot", "id", "id>240000", {2090000, 4120000}},
        {"slot", "id", "id>" + QString::number(3170002), {4120000}},
        {"slot", "id", "id>" + QString::number(7170002), {}},
        {"slotrecycle", "", "order=" + QString::number(160000), {160000, 160000}},
    };
    for (const Case& c : cases) {
        DataSet t;
        t.setConnection(&con);
        t.setTableName(c.source);
        t.setSort(c.sort);
        t.open();
        t.setFilter(c.filter);
        t.setFiltered(true);
        // slotrecycle has no sort field, so its rows are read by "order".
        const QString key = QString::fromLatin1(c.source) == "slotrecycle" ? "order" : (c.sort);
        EXPECT_THAT(column(t, key), ElementsAreArray(c.codes)) << c.filter.toStdString();
        EXPECT_EQ(t.recordCount(), int(c.codes.size())) << c.filter.toStdString();
        t.setFiltered(false);
        // With the filter off the whole table returns: five timed rows, and four rows in each of
        // slot and slotrecycle.
        EXPECT_EQ(t.recordCount(), QString::fromLatin1(c.source) == "playad" ? 5 : 4);
    }
}

TEST_F(DataSetTest, ARefusedFilterKeepsTheRowsShown)
{
    fillTimed();
    DataSet t;
    t.setConnection(&con);
    t.setTableName("playad");
    t.setSort("index");
    t.setFilter("week='星期一'");
    t.setFiltered(true);
    // The filter and sort given before open take effect when the set opens.
    t.open();
    EXPECT_EQ(t.recordCount(), 3);
    try {
        // The quote in "it's" ends the text early, so the filter cannot be read; the error quotes
        // the filter text.
        t.setFilter("playlist LIKE '%it's%'");
        FAIL() << "a broken filter was taken";
    } catch (const DataError& e) {
        EXPECT_THAT(e.message().toStdString(), HasSubstr("playlist LIKE '%it's%'"));
    }
    // The refused filter replaces nothing: the old text and its three rows stay.
    EXPECT_EQ(t.filter(), "week='星期一'");
    EXPECT_EQ(t.recordCount(), 3);

    // Set while filtering is off, the text is read when filtering is turned on.
    t.setFiltered(false);
    // With filtering off the text is only stored; it is parsed when filtering is turned on, which
    // fails and leaves filtering off with all five rows.
    t.setFilter("nosuch=1");
    EXPECT_THROW(t.setFiltered(true), DataError);
    EXPECT_FALSE(t.filtered());
    EXPECT_EQ(t.recordCount(), 5);
}

TEST_F(DataSetTest, SortsByAFieldAscendingOrDescending)
{
    fillTimed();
    DataSet t;
    t.setConnection(&con);
    t.setTableName("playad");
    t.open();
    // Setting a sort on an open set reorders its rows at once.
    t.setSort("index");
    EXPECT_THAT(column(t, "index"), ElementsAre(1120000, 2075959, 2080000, 2090000, 4083000));
    t.setSort("index DESC");
    EXPECT_THAT(column(t, "index"), ElementsAre(4083000, 2090000, 2080000, 2075959, 1120000));
    t.setSort("playlist");
    // Without regard to case: "Mon-Clip" and "mon-early" compare as "mon-c" and "mon-e".
    EXPECT_THAT(texts(t, "playlist"), ElementsAre("Mon-Clip.avi", "mon-early.mpg", "mon-late.mp3",
                                                  "sunday.wma", "wed-morning.mpg"));
    t.setSort("begintime DESC");
    // Compared as times, not text: as text "9:00:00" would sort above "12:00:00".
    EXPECT_THAT(texts(t, "begintime"),
                ElementsAre("12:00:00", "9:00:00", "8:30:00", "8:00:00", "7:59:59"));
    t.setSort("ad"); // nulls first, then the empty text, then texts; equal keys keep their order
    EXPECT_THAT(column(t, "index"), ElementsAre(1120000, 2075959, 4083000, 2090000, 2080000));
    // An unknown field is refused and the earlier sort stays.
    EXPECT_THROW(t.setSort("nosuchfield"), DataError);
    EXPECT_EQ(t.sort(), "ad");
}

TEST_F(DataSetTest, MovesAboutByRecordNumberAndLocate)
{
    fillTimed();
    DataSet q;
    q.setConnection(&con);
    q.setCommandText("select * from playad order by index ASC");
    q.open();
    // A newly opened set is on its first row, with bof true.
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.recNo(), 1);
    // prior on the first row stays there.
    q.prior();
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recNo(), 1);
    q.last();
    // last sets eof here, and recNo counts from 1, so it is 5.
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), 5);
    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), 5); // stays on the last row
    q.setRecNo(3);
    EXPECT_EQ(q.value("index").toInt(), 2080000);
    EXPECT_FALSE(q.eof());
    // Record numbers run 1 to recordCount; 0 and 6 throw and the cursor stays on row 3.
    EXPECT_THROW(q.setRecNo(0), DataError);
    EXPECT_THROW(q.setRecNo(6), DataError);
    EXPECT_EQ(q.recNo(), 3);

    // The player's search: filter "index>=" + code, take the index as text, drop the filter
    // and locate it in the whole list.
    q.setFilter("index>=2085000");
    // Only 2090000 and 4083000 pass, and recNo counts within the filtered rows, so the first of
    // them is 1.
    q.setFiltered(true);
    EXPECT_EQ(q.recNo(), 1);
    const QString found = q.value("index").toString();
    q.setFiltered(false);
    // The index found as text locates the integer field; in the unfiltered list 2090000 is the
    // fourth row.
    ASSERT_TRUE(q.locate("index", found));
    EXPECT_EQ(q.recNo(), 4);
    // A locate that finds nothing leaves the cursor where it was.
    EXPECT_FALSE(q.locate("index", 1));
    EXPECT_EQ(q.recNo(), 4);

    // No row passes: the set is empty, at both ends, and reads nulls.
    q.setFilter("index>=9000000");
    q.setFiltered(true);
    // With no rows recNo is 0 and field values read null.
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof() && q.bof());
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_TRUE(q.value("index").isNull());
}

TEST_F(DataSetTest, EditsPostCancelAndRefusals)
{
    fillTimed();
    DataSet t;
    t.setConnection(&con);
    t.setTableName("playad");
    t.setSort("index");
    t.open();
    // locate puts the cursor on the row to be edited.
    ASSERT_TRUE(t.locate("index", 4083000));

    // A new start time keeps the day part; the row moves to its place in the order.
    t.edit();
    t.setValue("begintime", QTime(21, 15));
    t.setValue("index", 4211500);
    EXPECT_EQ(t.value("begintime").toString(), "21:15:00");
    t.post();
    EXPECT_EQ(t.state(), DataSet::State::Browse);
    EXPECT_EQ(t.value("index").toInt(), 4211500);
    // 4211500 is now the highest index, so after the post the row and the cursor are last, at 5.
    EXPECT_EQ(t.recNo(), 5);

    // A code that another row has is refused: the row stays in edit state with its values.
    t.first();
    // The first row is 1120000; giving it 2080000 duplicates another row's index.
    t.edit();
    t.setValue("index", 2080000);
    try {
        t.post();
        FAIL() << "a duplicate index was stored";
    } catch (const DataError& e) {
        // Told in our words, with the key for the program's own.
        EXPECT_EQ(e.message(), QStringLiteral("The table 'playad' already has a row with this index"));
        // The cause and key let a caller tell a duplicate from other errors without reading the
        // message.
        EXPECT_EQ(e.cause(), DataError::Cause::DuplicateKey);
        EXPECT_EQ(e.key(), QStringLiteral("playad.index"));
    }
    EXPECT_EQ(t.state(), DataSet::State::Edit);
    EXPECT_EQ(t.value("index").toInt(), 2080000);
    // cancel drops the pending values and the row shows its stored index again.
    t.cancel();
    EXPECT_EQ(t.value("index").toInt(), 1120000);

    // Moving to another row posts a pending edit.
    t.edit();
    t.setValue("ad", "new caption");
    // next posts the pending caption before moving.
    t.next();
    EXPECT_EQ(t.state(), DataSet::State::Browse);
    t.close();
    // Closing and opening again reads from the file, so the values checked below are the stored
    // ones.
    t.open();
    EXPECT_EQ(t.value("ad").toString(), "new caption");
    EXPECT_EQ(t.recordCount(), 5);
    EXPECT_TRUE(t.locate("index", 4211500));
    EXPECT_EQ(t.value("begintime").toTime(), QTime(21, 15));

    // Deleting the current row.
    t.first();
    // Deleting moves the cursor to the following row, 2075959.
    t.deleteRecord();
    EXPECT_EQ(t.recordCount(), 4);
    EXPECT_EQ(t.value("index").toInt(), 2075959);
    EXPECT_EQ(countOf("SELECT * FROM playad"), 4);

    // A value that the field cannot hold is refused before anything is stored.
    t.edit();
    // Both values are refused in setValue itself, before any post.
    EXPECT_THROW(t.setValue("begintime", "25:00:00"), DataError);
    EXPECT_THROW(t.setValue("index", "abc"), DataError);
    t.cancel();
}

TEST_F(DataSetTest, InsertsAndCancelledInsertions)
{
    DataSet r;
    r.setConnection(&con);
    r.setTableName("recycle");
    r.open();
    // Duplicate file names are accepted, since each row gets its own id.
    for (const char* name : {"one.mpg", "two.mpg", "one.mpg"}) {
        r.insert();
        // recordCount already includes the inserted row, so the ids come out 1, 2, 3.
        r.setValue("id", r.recordCount()); // the row count + 1, the new row counted already
        r.setValue("file", name);
        r.post();
    }
    EXPECT_THAT(texts(r, "file"), ElementsAre("one.mpg", "two.mpg", "one.mpg"));
    EXPECT_THAT(column(r, "id"), ElementsAre(1, 2, 3));
    // The ad field is never set, so it reads null.
    EXPECT_TRUE(r.value("ad").isNull());

    r.insert();
    // The pending insertion is counted, 4; cancel removes it and nothing reaches the file.
    EXPECT_EQ(r.recordCount(), 4);
    r.setValue("file", "dropped.mpg");
    r.cancel();
    EXPECT_EQ(r.recordCount(), 3);
    EXPECT_EQ(countOf("SELECT * FROM recycle"), 3);

    // A slot whose code another slot has: refused, and cancelling leaves nothing.
    DataSet s;
    s.setConnection(&con);
    s.setTableName("slot");
    s.setSort("id");
    s.open();
    s.insert();
    // The slot's fields are id, start, end and week; start and end take times.
    s.setValue("id", 4100000);
    s.setValue("start", QTime(8, 0));
    s.setValue("end", QTime(10, 0));
    s.setValue("week", "星期三");
    s.post();
    s.insert();
    s.setValue("id", 4100000);
    // The second insertion's id 4100000 is already stored, so the post is refused.
    EXPECT_THROW(s.post(), DataError);
    s.cancel();
    // After cancel only the stored slot remains and the cursor is back on it.
    EXPECT_EQ(s.recordCount(), 1);
    EXPECT_EQ(s.value("end").toString(), "10:00:00");

    // An insertion that was never given a value is dropped when the row is left.
    s.insert();
    // An insertion with no values set is dropped, not posted, when the cursor moves.
    s.first();
    EXPECT_EQ(s.recordCount(), 1);
    EXPECT_EQ(countOf("SELECT * FROM slot"), 1);
}

TEST_F(DataSetTest, DetailRowsFollowTheMaster)
{
    fillSlots();
    DataSet slotTable, media;
    slotTable.setConnection(&con);
    slotTable.setTableName("slot");
    slotTable.setSort("id");
    media.setConnection(&con);
    media.setTableName("slotrecycle");
    media.setSort("order");
    // Tied before open: media shows only the rows whose order equals slotTable's current id, and
    // follows it as it moves.
    media.setMasterSource(&slotTable, "id", "order");
    slotTable.open();
    media.open();
    // The first slot is 100000, which has one medium.
    EXPECT_THAT(texts(media, "file"), ElementsAre("a.mpg"));
    slotTable.next();
    // Slot 160000's two media, in the order they were appended.
    EXPECT_THAT(texts(media, "file"), ElementsAre("b.mpg", "c.mpg"));
    slotTable.last();
    // The last slot, 4120000, has no media.
    EXPECT_TRUE(media.isEmpty());

    // A new medium of the current slot takes the slot's code.
    media.insert();
    media.setValue("file", "e.mpg");
    media.post();
    EXPECT_EQ(media.value("order").toInt(), 4120000);
    EXPECT_EQ(countOf("SELECT * FROM slotrecycle WHERE slotrecycle.order=4120000"), 1);

    slotTable.close();
    // Closing the master leaves the detail with no rows.
    EXPECT_TRUE(media.isEmpty());
}

TEST_F(DataSetTest, RefusedAppendsStoreNothingAndKeepEarlierRows)
{
    DataSet q;
    q.setConnection(&con);
    q.setCommandText("SELECT index,begintime,playlist,mute,ad,week FROM playad");
    q.open();
    // Five values for the six columns; week stays null.
    q.appendRecord({80000, "8:00:00", "a.mpg", false, ""});
    q.appendRecord({80100, "8:01:00", "b.mpg", false, ""});
    try {
        // 80000 is already stored by the first append.
        q.appendRecord({80000, "8:00:00", "again.mpg", false, ""});
        FAIL() << "a duplicate index was stored";
    } catch (const DataError& e) {
        EXPECT_EQ(e.cause(), DataError::Cause::DuplicateKey);
        EXPECT_EQ(e.key(), QStringLiteral("playad.index"));
    }
    // A text that is no time, a null index and a 256-character file name are each refused as the
    // row is appended.
    EXPECT_THROW(q.appendRecord({80200, "not a time", "c.mpg", false, ""}), DataError);
    EXPECT_THROW(q.appendRecord({FieldValue(), "8:03:00", "d.mpg", false, ""}), DataError);
    EXPECT_THROW(q.appendRecord({80400, "8:04:00", QString(256, u'x'), false, ""}), DataError);
    // The refusals stored nothing: two rows, with the cursor on the last one appended.
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.value("playlist").toString(), "b.mpg");

    DataSet check;
    check.setConnection(&con);
    check.setCommandText("select * from playad order by index ASC");
    check.open();
    EXPECT_THAT(texts(check, "playlist"), ElementsAre("a.mpg", "b.mpg"));
}

TEST_F(DataSetTest, AnEmptyTimedListCountsAsAnEveryDayList)
{
    // The append check: the table sorted by "index", the first row's index read as an
    // integer (0 when the table is empty).
    DataSet t;
    t.setConnection(&con);
    t.setTableName("playad");
    t.open();
    t.setSort("index");
    t.first();
    // On an empty table the value reads null, and toInt gives 0.
    EXPECT_EQ(t.value("index").toInt(), 0);
    EXPECT_TRUE(t.eof());
}

TEST_F(DataSetTest, DisconnectingClosesTheSetsAndClosedSetsRefuseWork)
{
    DataSet t;
    t.setConnection(&con);
    t.setTableName("slotweek");
    t.open();
    // The eight week names in stored order, the table opened without a sort.
    EXPECT_THAT(texts(t, "week"), ElementsAre("一周七天", "星期日", "星期一", "星期二", "星期三",
                                              "星期四", "星期五", "星期六"));
    // Closing the connection deactivates the sets on it, and work on an inactive set throws.
    con.close();
    EXPECT_FALSE(t.active());
    EXPECT_THROW(t.edit(), DataError);
    EXPECT_THROW(t.first(), DataError);
    // Opening the set opens its connection again.
    t.open(); // connects again
    EXPECT_TRUE(con.connected());
    EXPECT_EQ(t.recordCount(), 8);

    // Rows of a query that computes its columns cannot be changed.
    DataSet joined;
    joined.setConnection(&con);
    joined.setCommandText("SELECT count(*) AS n FROM slotweek");
    joined.open();
    EXPECT_EQ(joined.value("n").toInt(), 8);
    // A computed column has no stored row to change, so edit is refused.
    EXPECT_THROW(joined.edit(), DataError);
}

TEST_F(DataSetTest, ConnectionsThatCannotOpenNameTheFileOrProvider)
{
    // Returns the error message of a failed open, or "opened" when it succeeds.
    auto message = [](const QString& connectionString) {
        DataConnection c;
        c.setConnectionString(connectionString);
        try {
            c.open();
        } catch (const DataError& e) {
            return e.message();
        }
        return QStringLiteral("opened");
    };
    const QString missing = dir.filePath("missing");
    QDir().mkpath(missing);
    EXPECT_THAT(message(PlayerConnectionString(missing)).toStdString(),
                HasSubstr((missing + "/play.mdb").toStdString()));
    // The folder exists but holds no database, and opening does not create one.
    EXPECT_FALSE(QFile::exists(missing + "/play.mdb")); // never created

    QFile text(dir.filePath("notes/play.mdb"));
    QDir().mkpath(dir.filePath("notes"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' are no database file.
    text.write(QByteArray(4096, 'x'));
    text.close();
    const QString notDb = message(PlayerConnectionString(dir.filePath("notes")));
    EXPECT_THAT(notDb.toStdString(), HasSubstr(text.fileName().toStdString()));
    EXPECT_THAT(notDb.toStdString(), HasSubstr("not a play-list database"));

    // An SQLite file of another program.
    QDir().mkpath(dir.filePath("other"));
    // A valid SQLite file whose only table is t, not the play-list tables.
    sqlite3* db = nullptr;
    sqlite3_open(dir.filePath("other/play.mdb").toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_THAT(message(PlayerConnectionString(dir.filePath("other"))).toStdString(),
                HasSubstr("not a play-list database"));

    // A SQLOLEDB string with an empty Data Source is refused as naming no server.
    EXPECT_THAT(message("Provider=SQLOLEDB.1;Password=x;Persist Security Info=True;User ID=sa;"
                        "Initial Catalog=play;Data Source=")
                    .toStdString(),
                HasSubstr("names no server"));
    EXPECT_THAT(message("Provider=Other.1;Data Source=x").toStdString(), HasSubstr("Other.1"));
    // dir.path() holds the fixture's own database, so this one opens.
    EXPECT_EQ(message(PlayerConnectionString(dir.path())), "opened");
}

// A name that is there but no file says what it is, in place of "does not exist".
TEST_F(DataSetTest, ANameThatIsNoFileSaysWhatItIs)
{
    // The fixture's database, which the last case links to and expects to open.
    const QString regular = dir.filePath("play.mdb");
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
        const char* says;
    } cases[] = {
        {"folder", [](const QString& at) { QDir().mkpath(at); }, "is a folder"},
        {"fifo", [](const QString& at) { ::mkfifo(QFile::encodeName(at).constData(), 0600); },
         "is a named pipe"},
        {"device", [](const QString& at) { QFile::link("/dev/null", at); }, "is a device"},
        {"link to folder",
         [this](const QString& at) {
             QDir().mkpath(dir.filePath("elsewhere"));
             QFile::link(dir.filePath("elsewhere"), at);
         },
         "is a folder"},
        {"no file", [](const QString&) {}, "does not exist"},
        {"dangling link", [](const QString& at) { QFile::link("/nonexistent/play.mdb", at); },
         "does not exist"},
        {"link to file", [regular](const QString& at) { QFile::link(regular, at); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder named after it, so the play.mdb names never meet.
        const QString folder = dir.filePath(QString::fromUtf8(c.name));
        QDir().mkpath(folder);
        const QString file = folder + "/play.mdb";
        c.make(file);
        DataConnection other;
        other.setConnectionString(PlayerConnectionString(folder));
        // An empty text marks the one case expected to open.
        if (*c.says == 0) {
            EXPECT_NO_THROW(other.open());
            continue;
        }
        try {
            other.open();
            ADD_FAILURE() << "opened";
        } catch (const DataError& e) {
            // Each message names the play.mdb path and says what is there instead.
            EXPECT_THAT(e.message().toStdString(), HasSubstr(file.toStdString()));
            EXPECT_THAT(e.message().toStdString(), HasSubstr(c.says));
        }
    }
}

// A damaged table names the file, and the error is told apart from the others.
TEST_F(DataSetTest, ADamagedTableNamesItsFile)
{
    // The connection is closed while the file is damaged and opened again afterwards.
    con.close();
    const QString file = dir.filePath("play.mdb");
    DamageRotationTable(file, "recycle");
    con.open();
    DataSet rotation;
    rotation.setConnection(&con);
    rotation.setTableName("recycle");
    try {
        rotation.open();
        ADD_FAILURE() << "read a damaged table";
    } catch (const DataError& e) {
        // The Damaged cause tells this failure apart from the open errors above.
        EXPECT_EQ(e.cause(), DataError::Cause::Damaged);
        EXPECT_THAT(e.message().toStdString(), HasSubstr(file.toStdString()));
        EXPECT_THAT(e.message().toStdString(), HasSubstr("is damaged"));
    }
    // The other tables are read as before.
    DataSet slotTable;
    slotTable.setConnection(&con);
    slotTable.setTableName("slot");
    // Only the damaged table fails; slot opens on the same connection.
    EXPECT_NO_THROW(slotTable.open());
}

} // namespace
