// The computations of the timed-list pages: the automatic fill, the mute rule, durations from
// file names, and the row edits of add, insert and repeat.
#include "AutoFill.h"
#include "FileRows.h"
#include "LocaleFormat.h"
#include "MediaDuration.h"

#include <gtest/gtest.h>

namespace {

// Pins the date and time formats so that start times read and print as H:mm:ss whatever the
// machine's locale. The destructor puts the previous formats back for the tests that follow.
class PinnedFormats : public ::testing::Test {
protected:
    PinnedFormats() : previous_(localeFormats())
    {
        SetLocaleFormats({QStringLiteral("yyyy/M/d"), QStringLiteral("H:mm:ss"),
                          QStringLiteral("H:mm"), u'/', u':'});
    }
    ~PinnedFormats() override { SetLocaleFormats(previous_); }

private:
    LocaleFormats previous_;
};

// Dereferences ReadStartTime without a check, so it may only be given texts that parse.
qint64 At(const char* text)
{
    return *ReadStartTime(QString::fromLatin1(text));
}

// A pool of rows with these durations (and a caption each).
PreviewRows Pool(const QStringList& durations)
{
    // Row 0 is the header and the pool fills rows 1 to n. The start and mute cells are left empty
    // for the fill to write.
    PreviewRows rows;
    rows.SetRowCount(int32_t(durations.size()) + 1);
    for (int i = 0; i < durations.size(); ++i) {
        rows.SetCell(kColNumber, i + 1, QString::number(i + 1));
        rows.SetCell(kColFile, i + 1, QStringLiteral("f%1.mpg").arg(i + 1));
        rows.SetCell(kColDuration, i + 1, durations[i]);
        rows.SetCell(kColCaption, i + 1, QStringLiteral("c%1").arg(i + 1));
    }
    return rows;
}

QStringList Column(const PreviewRows& rows, int col)
{
    // Starts at row 1 so that the header row is skipped.
    QStringList cells;
    for (int32_t r = 1; r < rows.RowCount(); ++r)
        cells << rows.Cell(col, r);
    return cells;
}

struct FillCase {
    const char* name;
    QStringList pool;
    const char* start;
    const char* end;
    QStringList starts; // expected
};

} // namespace

using AutoFill = PinnedFormats;

TEST_F(AutoFill, FillsFromThePoolUntilTheEnd)
{
    const QStringList hour = {"01:00:00"};
    const QStringList three = {"00:10:00", "00:20:00", "00:30:00"};
    // Worked example with a pool of 10, 20 and 30 minutes from 8:00: the starts are 8:00, 8:10 and
    // 8:30. With an end of 9:00 the third row reaches the end and the fill stops. With an end of
    // 9:05, 9:00 is still before the end, so a fourth row repeats pool row 1.
    const std::vector<FillCase> cases = {
        {"within a day, the last row reaches the end",
         three,
         "8:00:00",
         "9:00:00",
         {"8:00:00", "8:10:00", "8:30:00"}},
        {"within a day, the pool repeats",
         three,
         "8:00:00",
         "9:05:00",
         {"8:00:00", "8:10:00", "8:30:00", "9:00:00"}},
        {"across midnight",
         hour,
         "20:00:00",
         "6:00:00",
         {"20:00:00", "21:00:00", "22:00:00", "23:00:00", "0:00:00", "1:00:00", "2:00:00",
          "3:00:00", "4:00:00", "5:00:00"}},
        {"the end is tested only after midnight",
         hour,
         "23:30:00",
         "0:10:00",
         {"23:30:00", "0:30:00"}},
        {"an end at midnight",
         hour,
         "20:00:00",
         "0:00:00",
         {"20:00:00", "21:00:00", "22:00:00", "23:00:00", "0:00:00"}},
        {"start equal to end", hour, "8:00:00", "8:00:00", {"8:00:00"}},
        {"a pool longer than the list",
         {"02:00:00", "00:10:00", "00:10:00", "00:10:00", "00:10:00"},
         "8:00:00",
         "9:00:00",
         {"8:00:00"}},
        {"a duration of a day or more", {"25:00:00"}, "8:00:00", "7:00:00", {"8:00:00", "9:00:00"}},
        {"zero durations beside a positive one",
         {"00:00:00", "00:30:00"},
         "8:00:00",
         "9:00:00",
         {"8:00:00", "8:00:00", "8:30:00", "8:30:00"}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewRows rows = Pool(c.pool);
        // The last two times are the sound window. Equal bounds mute nothing, as the next test
        // shows.
        const FillOutcome outcome =
            FillFromPool(rows, {At(c.start), At(c.end), At("0:00:00"), At("0:00:00")});
        EXPECT_TRUE(outcome.completed());
        EXPECT_EQ(outcome.startsNotComputed, 0);
        EXPECT_EQ(Column(rows, kColStart), c.starts);
        // Every row repeats its pool row; new rows carry their numbers and no caption.
        for (int32_t r = 1; r < rows.RowCount(); ++r) {
            // Pool rows repeat in a cycle. With 3 pool rows, row 4 maps to (3 % 3) + 1 = 1.
            const int32_t from = (r - 1) % int32_t(c.pool.size()) + 1;
            EXPECT_EQ(rows.Cell(kColNumber, r), QString::number(r));
            EXPECT_EQ(rows.Cell(kColFile, r), QStringLiteral("f%1.mpg").arg(from));
            EXPECT_EQ(rows.Cell(kColDuration, r), c.pool[from - 1]);
            // Only the original pool rows keep a caption. Rows the fill adds get none.
            EXPECT_EQ(rows.Cell(kColCaption, r),
                      r <= c.pool.size() ? QStringLiteral("c%1").arg(r) : QString());
        }
    }
}

TEST_F(AutoFill, MutesRowsOutsideTheSoundWindow)
{
    struct Window {
        const char* from;
        const char* to;
        std::vector<std::pair<const char*, bool>> rows; // start, muted
    };
    // The window is half-open: 7:00 plays and 23:00 is muted. A window across midnight (22:00 to
    // 6:00) gives sound at 23:00 and 5:59:59 and mutes 12:00 and 6:00. Equal bounds never mute.
    const std::vector<Window> windows = {
        {"7:00:00",
         "23:00:00",
         {{"6:59:59", true}, {"7:00:00", false}, {"22:59:59", false}, {"23:00:00", true}}},
        {"22:00:00",
         "6:00:00",
         {{"23:00:00", false}, {"12:00:00", true}, {"6:00:00", true}, {"5:59:59", false}}},
        {"8:00:00", "8:00:00", {{"8:00:00", false}, {"3:00:00", false}}},
    };
    for (const Window& w : windows)
        for (const auto& [start, muted] : w.rows)
            EXPECT_EQ(IsMutedAt(At(start), At(w.from), At(w.to)), muted)
                << w.from << "-" << w.to << " at " << start;

    // The fill writes the marks and replaces those set by hand.
    PreviewRows rows = Pool({"01:00:00"});
    // The hand-set mark on row 1 must be written over by the fill's own result. Rows start at
    // 5:00, 6:00, 7:00 and 8:00, and only the two before 7:00 end up muted.
    rows.SetCell(kColMute, 1, kMuteMark);
    FillFromPool(rows, {At("5:00:00"), At("9:00:00"), At("7:00:00"), At("23:00:00")});
    EXPECT_EQ(Column(rows, kColMute), QStringList({kMuteMark, kMuteMark, "", ""}));
}

// Filling the fill's own output again must change no cell in any column, so a repeated fill
// neither adds rows nor moves starts.
TEST_F(AutoFill, SecondFillOfItsOwnResultGivesTheSameList)
{
    PreviewRows rows = Pool({"00:10:00", "00:20:00", "00:30:00"});
    const FillTimes times{At("20:00:00"), At("2:00:00"), At("7:00:00"), At("23:00:00")};
    FillFromPool(rows, times);
    const PreviewRows first = rows;
    EXPECT_TRUE(FillFromPool(rows, times).completed());
    for (int col = 0; col < kPreviewColumns; ++col)
        EXPECT_EQ(Column(rows, col), Column(first, col)) << "column " << col;
}

TEST_F(AutoFill, RefusesAPoolWithoutAPositiveDurationAndChangesNothing)
{
    PreviewRows rows = Pool({"00:00:00", "00:00:00"});
    const FillOutcome outcome =
        FillFromPool(rows, {At("8:00:00"), At("9:00:00"), At("7:00:00"), At("23:00:00")});
    EXPECT_TRUE(outcome.refused);
    // Three rows means the header plus the two pool rows, all still there after the refusal.
    EXPECT_EQ(rows.RowCount(), 3);
    EXPECT_EQ(rows.Cell(kColStart, 1), "");
}

TEST_F(AutoFill, AnEmptyGridGetsItsStartAndEndsOnTheMissingDuration)
{
    PreviewRows rows;
    // Two rows are the header and one empty data row.
    rows.SetRowCount(2);
    const FillOutcome outcome =
        FillFromPool(rows, {At("8:00:00"), At("9:00:00"), At("7:00:00"), At("23:00:00")});
    EXPECT_FALSE(outcome.refused);
    ASSERT_TRUE(outcome.conversionError);
    EXPECT_EQ(*outcome.conversionError, "'' is not a valid time");
    EXPECT_EQ(rows.RowCount(), 2);
    // The first start is written before the empty duration is read and fails.
    EXPECT_EQ(rows.Cell(kColStart, 1), "8:00:00");
}

TEST_F(AutoFill, EndsOnADurationThatIsNotATime)
{
    // Within a day the loop's own test reads the duration first.
    PreviewRows rows = Pool({"00:10:00", "00:99:99"});
    FillOutcome outcome =
        FillFromPool(rows, {At("8:00:00"), At("9:00:00"), At("7:00:00"), At("23:00:00")});
    ASSERT_TRUE(outcome.conversionError);
    EXPECT_EQ(*outcome.conversionError, "'00:99:99' is not a valid time");
    EXPECT_EQ(Column(rows, kColStart), QStringList({"8:00:00", "8:10:00"}));

    // Before midnight the end is not tested: the start after it cannot be computed (one box),
    // and the row without a start ends the fill.
    rows = Pool({"00:99:99", "01:00:00"});
    outcome = FillFromPool(rows, {At("22:00:00"), At("1:00:00"), At("7:00:00"), At("23:00:00")});
    EXPECT_EQ(outcome.startsNotComputed, 1);
    ASSERT_TRUE(outcome.conversionError);
    EXPECT_EQ(rows.RowCount(), 3); // not cut
}

TEST_F(AutoFill, ReadsDurationsAndWritesTimesOfDay)
{
    // Durations come back in milliseconds. Hours may go past 24, but minutes or seconds above 59
    // make the text invalid, as in 00:99:99 and 24:60:00.
    EXPECT_EQ(ReadDuration("00:30:00"), 1800000);
    EXPECT_EQ(ReadDuration("100:00:01"), (100 * 3600 + 1) * 1000LL);
    EXPECT_EQ(ReadDuration("00:99:99"), std::nullopt);
    EXPECT_EQ(ReadDuration("24:60:00"), std::nullopt);
    EXPECT_EQ(ReadDuration(""), std::nullopt);
    // Starts wrap at midnight: 23:30 plus one hour prints as 0:30:00, and 48:00:05 added to 8:00
    // wraps twice to 8:00:05.
    EXPECT_EQ(StartTimeText(At("23:30:00") + At("1:00:00")), "0:30:00");
    EXPECT_EQ(StartTimeText(At("8:00:00") + *ReadDuration("48:00:05")), "8:00:05");
}

TEST_F(AutoFill, RecomputesStartsAfterARow)
{
    PreviewRows rows = Pool({"00:10:00", "", "00:05:00", "00:05:00"});
    rows.SetCell(kColStart, 1, "8:00:00");
    rows.SetCell(kColStart, 3, "7:00:00");
    EXPECT_EQ(RecomputeStarts(rows, 1), 1); // row 3 keeps its start: row 2 has no duration
    // Row 4 is computed from row 3's own start: 7:00 plus 5 minutes gives 7:05.
    EXPECT_EQ(Column(rows, kColStart), QStringList({"8:00:00", "8:10:00", "7:00:00", "7:05:00"}));
}

TEST(MediaDuration, FromTheSixCharactersBeforeTheExtension)
{
    // The duration is read as hhmmss from the six characters before the last extension, so
    // "news20091231" gives 09:12:31. Four digits read as mmss. A letter, "+" or space among those
    // six characters rejects the name. "00:99:99" is returned as text even though ReadDuration
    // refuses it.
    const std::vector<std::pair<const char*, std::optional<QString>>> cases = {
        {"spot003000.mp3", "00:30:00"},
        {"/media/news20091231.mpg", "09:12:31"},
        {"clip009999.mp3", "00:99:99"},
        {"2530.mp3", "00:25:30"},
        {"a2530.mp3", std::nullopt},
        {"123456", "12:34:56"},
        {"x.y.123456.avi", "12:34:56"},
        {"clip.avi", std::nullopt},
        {"12345a.mp3", std::nullopt},
        {"a+1234.mp3", std::nullopt},
        {"a 1234.mp3", std::nullopt},
        {".mp3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, duration] : cases)
        EXPECT_EQ(DurationFromFileName(QString::fromUtf8(name)), duration) << name;
    // Milliseconds are dropped, so 1500 ms prints as 00:00:01. Hours past 99 print in full.
    EXPECT_EQ(DurationText(((100 * 60 + 5) * 60 + 9) * 1000LL + 999), "100:05:09");
    EXPECT_EQ(DurationText(1500), "00:00:01");
}

TEST(FileRows, AddInsertAndRepeat)
{
    PreviewRows rows;
    // NextFileRow gives the first data row whose file cell is empty; for an empty grid that is row
    // 1.
    EXPECT_EQ(NextFileRow(rows), 1);
    rows.SetCell(kColFile, 1, "a");
    EXPECT_EQ(NextFileRow(rows), 2);
    rows.SetCell(kColFile, 2, "b");
    rows.SetCell(kColCaption, 2, "cap");
    rows.SetCell(kColStart, 2, "8:00:00");

    // Opening a row at 2 duplicates row 2's file and caption into a new row and renumbers the list
    // from 1.
    OpenRowAt(rows, 2);
    EXPECT_EQ(Column(rows, kColNumber), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Column(rows, kColFile), QStringList({"a", "b", "b"}));
    EXPECT_EQ(Column(rows, kColCaption), QStringList({"", "cap", "cap"}));

    rows.SetCell(kColMute, 1, kMuteMark);
    // Repeating 3 rows three times gives 9. Copies cycle through the originals, so row 7 is a copy
    // of row 1 ("a"). The copies carry no start and no mute mark: row 4 copies the marked row 1
    // but stays empty.
    RepeatRows(rows, 3);
    EXPECT_EQ(rows.DataRowCount(), 9);
    EXPECT_EQ(rows.Cell(kColNumber, 9), "9");
    EXPECT_EQ(rows.Cell(kColFile, 7), "a");
    EXPECT_EQ(rows.Cell(kColCaption, 9), "cap");
    EXPECT_EQ(rows.Cell(kColStart, 5), "");
    EXPECT_EQ(rows.Cell(kColMute, 4), "");
}
