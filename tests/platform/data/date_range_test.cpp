// Dates beyond what a Date/Time field holds, stored in a damaged play.mdb or typed into a
// filter: they read as the first or last moment of the field's range (1 January 100,
// 31 December 9999) and never overflow the conversion.
#include "DataSet.h"
#include "PlayDatabase.h"

#include <gmock/gmock.h>

using ::testing::ElementsAreArray;

namespace {

// Adds five playad rows whose begintime lies beyond, at or inside the field's range, and opens
// them ordered by index, so record number n is the row with index n.
class DateRangeTest : public PlayDatabaseTest {
protected:
    void SetUp() override
    {
        PlayDatabaseTest::SetUp();
        // 9e999 is read as infinity.
        ExecSql(QDir(dir.path()).filePath("play.mdb"),
                "INSERT INTO playad VALUES (1, 1e300, 'a.mpg', 0, NULL, NULL);"
                "INSERT INTO playad VALUES (2, -1e300, 'b.mpg', 0, NULL, NULL);"
                "INSERT INTO playad VALUES (3, 9e999, 'c.mpg', 0, NULL, NULL);"
                "INSERT INTO playad VALUES (4, 0.5, 'd.mpg', 0, NULL, NULL);"
                "INSERT INTO playad VALUES (5, 2958466.5, 'e.mpg', 0, NULL, NULL);");
        table.setConnection(&con);
        table.setCommandText("select * from playad order by index ASC");
        table.open();
    }

    // Applies a filter and walks the filtered rows from the first, returning their indexes in
    // order; each call replaces the filter set by the call before.
    std::vector<qint64> rowsOf(const QString& filter)
    {
        table.setFilter(filter);
        table.setFiltered(true);
        std::vector<qint64> rows;
        for (table.first(); !table.eof(); table.next())
            rows.push_back(table.value("index").toInt());
        return rows;
    }

    DataSet table;
};

TEST_F(DateRangeTest, StoredDatesOutsideTheRangeReadAsItsEnds)
{
    // Rows 1, 3 and 5 read as the last moment and row 2 as the first; row 4 has no date part, so
    // only its time of day shows.
    const struct {
        qint64 index;
        const char* text;
        QTime time;
    } cases[] = {
        {1, "9999/12/31 23:59:59", QTime(23, 59, 59, 999)}, {2, "0100/1/1", QTime(0, 0)},
        {3, "9999/12/31 23:59:59", QTime(23, 59, 59, 999)}, {4, "12:00:00", QTime(12, 0)},
        {5, "9999/12/31 23:59:59", QTime(23, 59, 59, 999)},
    };
    ASSERT_EQ(table.recordCount(), 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Record numbers start at 1 here, so they match the index values 1 to 5.
        table.setRecNo(int(c.index));
        EXPECT_EQ(table.value("begintime").toString(), c.text);
        EXPECT_EQ(table.value("begintime").toTime(), c.time);
    }
}

TEST_F(DateRangeTest, FilterDatesOutsideTheRangeCompareAsItsEnds)
{
    // The filter numbers clamp to the same ends: nothing is after the last moment, and rows 2 and
    // 4 lie before it. Row 2, clamped to the first moment, is not after -666666666666, which
    // clamps there too.
    const struct {
        const char* filter;
        std::vector<qint64> rows;
    } cases[] = {
        {"begintime>666666666666", {}},
        {"begintime<666666666666", {2, 4}},
        {"begintime<=666666666666", {1, 2, 3, 4, 5}},
        {"begintime>-666666666666", {1, 3, 4, 5}},
        {"begintime>=99999999999999999999999999999999999999", {1, 3, 5}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(rowsOf(QString::fromLatin1(c.filter)), ElementsAreArray(c.rows)) << c.filter;
}

} // namespace
