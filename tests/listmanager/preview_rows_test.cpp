// The row edits of the preview grids, without a window.
#include "PreviewRows.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A grid of n rows: file "f<r>", caption "c<r>", muted when r is even.
PreviewRows Grid(int32_t n)
{
    PreviewRows rows;
    // Data rows run from 1 to n and row 0 stays outside them, so the count is n + 1: Grid(5) has a
    // RowCount of 6.
    rows.SetRowCount(n + 1);
    for (int32_t r = 1; r <= n; ++r) {
        rows.SetCell(kColNumber, r, QString::number(r));
        // Each row gets its own start time (8:1:00, 8:2:00 and so on), so a test can tell whether
        // a start time moved with its row or stayed in place.
        rows.SetCell(kColStart, r, QStringLiteral("8:%1:00").arg(r));
        rows.SetCell(kColFile, r, QStringLiteral("f%1").arg(r));
        rows.SetCell(kColDuration, r, QStringLiteral("00:01:00"));
        rows.SetCell(kColMute, r, r % 2 == 0 ? kMuteMark : QString());
        rows.SetCell(kColCaption, r, QStringLiteral("c%1").arg(r));
    }
    return rows;
}

// Reads the file column of rows 1 to RowCount minus 1. A grid left with only its blank row gives
// {""}, which is what the clearing cases expect.
QStringList Files(const PreviewRows& rows)
{
    QStringList files;
    for (int32_t r = 1; r < rows.RowCount(); ++r)
        files << rows.Cell(kColFile, r);
    return files;
}

} // namespace

// RowCount has a floor of 2. A fresh grid, and one asked for 0 rows, both keep a single blank data
// row and count as empty.
TEST(PreviewRows, EmptyGridHasOneBlankRow)
{
    PreviewRows rows;
    EXPECT_EQ(rows.RowCount(), 2);
    EXPECT_TRUE(rows.IsEmpty());
    rows.SetRowCount(0);
    EXPECT_EQ(rows.RowCount(), 2);
}

// One row edit: the grid size, the current row before the edit (0 when nothing is selected yet),
// and the edit itself. Then the expected files, the current row the edit returns, and whether the
// grid ends up empty.
struct EditCase {
    const char* name;
    int32_t rows;
    int32_t current;
    std::function<RowEditResult(PreviewRows&, int32_t)> edit;
    QStringList files;
    int32_t currentAfter;
    bool emptyAfter;
};

class RowEdits : public ::testing::TestWithParam<EditCase> { };

TEST_P(RowEdits, LeaveRowsAndCurrentRow)
{
    const EditCase& c = GetParam();
    PreviewRows rows = Grid(c.rows);
    const RowEditResult result = c.edit(rows, c.current);
    EXPECT_EQ(Files(rows), c.files);
    EXPECT_EQ(result.currentRow, c.currentAfter);
    // becameEmpty from the result and IsEmpty on the grid are checked against the same flag, so
    // the two must agree.
    EXPECT_EQ(result.becameEmpty, c.emptyAfter);
    EXPECT_EQ(rows.IsEmpty(), c.emptyAfter);
    // Column 0 keeps its numbers, whatever moved.
    if (!c.emptyAfter) {
        for (int32_t r = 1; r < rows.RowCount(); ++r)
            EXPECT_EQ(rows.Cell(kColNumber, r), QString::number(r));
    }
}

// Deleting row 5 of 5 moves the current row to the new last row, 4. Deleting row 2 keeps it at 2,
// which now holds f3. Clearing leaves one blank row and makes row 1 current, except that a current
// row of 0 stays 0.
INSTANTIATE_TEST_SUITE_P(
    Grid, RowEdits,
    ::testing::Values(
        EditCase{"DeleteOnlyRowBlanksIt", 1, 1, DeleteCurrentRow, {""}, 1, true},
        EditCase{"DeleteLastOfFive", 5, 5, DeleteCurrentRow, {"f1", "f2", "f3", "f4"}, 4, false},
        EditCase{"DeleteRowTwoOfFive", 5, 2, DeleteCurrentRow, {"f1", "f3", "f4", "f5"}, 2, false},
        EditCase{"ClearWithCurrentSeven", 9, 7, ClearAllRows, {""}, 1, true},
        EditCase{"ClearBeforeAnySelection", 3, 0, ClearAllRows, {""}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewRows, DeleteMovesCaptionsAndMarksUp)
{
    PreviewRows rows = Grid(5);
    DeleteCurrentRow(rows, 2);
    // Old row 3 (odd: not muted) now in row 2, old row 4 (muted) in row 3.
    EXPECT_EQ(rows.Cell(kColCaption, 2), "c3");
    EXPECT_EQ(rows.Cell(kColMute, 2), "");
    EXPECT_EQ(rows.Cell(kColCaption, 3), "c4");
    EXPECT_EQ(rows.Cell(kColMute, 3), kMuteMark);
    // Row 2 now shows 8:3:00, the start time of old row 3, not the start time it had before.
    EXPECT_EQ(rows.Cell(kColStart, 2), "8:3:00");
}

struct MoveCase {
    const char* name;
    int32_t current;
    QChar key;
    // The row that is current after the move, or nullopt when the key is swallowed or ignored.
    std::optional<int32_t> after;
    QStringList files;
};

class RowMoves : public ::testing::TestWithParam<MoveCase> { };

TEST_P(RowMoves, SwapWholeRowsButNotNumbers)
{
    const MoveCase& c = GetParam();
    PreviewRows rows = Grid(4);
    EXPECT_EQ(MoveRowByKey(rows, c.current, c.key), c.after);
    EXPECT_EQ(Files(rows), c.files);
    for (int32_t r = 1; r <= 4; ++r)
        EXPECT_EQ(rows.Cell(kColNumber, r), QString::number(r));
}

// '+' swaps the current row with the one above it and '-' with the one below it. There is nothing
// above row 1 or below row 4, so those keys move nothing. With nothing selected (0), '-' acts on
// row 1 while '+' is swallowed.
INSTANTIATE_TEST_SUITE_P(
    Grid, RowMoves,
    ::testing::Values(
        MoveCase{"PlusOnRowOneSwallowed", 1, u'+', std::nullopt, {"f1", "f2", "f3", "f4"}},
        MoveCase{"MinusOnLastSwallowed", 4, u'-', std::nullopt, {"f1", "f2", "f3", "f4"}},
        MoveCase{"PlusOnRowThree", 3, u'+', 2, {"f1", "f3", "f2", "f4"}},
        MoveCase{"MinusOnRowTwo", 2, u'-', 3, {"f1", "f3", "f2", "f4"}},
        MoveCase{"MinusBeforeAnySelectionMovesRowOne", 0, u'-', 2, {"f2", "f1", "f3", "f4"}},
        MoveCase{
            "PlusBeforeAnySelectionSwallowed", 0, u'+', std::nullopt, {"f1", "f2", "f3", "f4"}},
        MoveCase{"OtherKeyDoesNothing", 2, u'x', std::nullopt, {"f1", "f2", "f3", "f4"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewRows, MoveCarriesCaptionAndMark)
{
    PreviewRows rows = Grid(3);
    MoveRowByKey(rows, 3, u'+');
    EXPECT_EQ(rows.Cell(kColCaption, 2), "c3");
    EXPECT_EQ(rows.Cell(kColMute, 2), "");
    EXPECT_EQ(rows.Cell(kColCaption, 3), "c2");
    EXPECT_EQ(rows.Cell(kColMute, 3), kMuteMark);
    EXPECT_EQ(rows.Cell(kColStart, 2), "8:3:00"); // start times travel, not recomputed
}

TEST(PreviewRows, MuteRules)
{
    // ToggledMuteCell gives an empty cell only for exactly kMuteMark. Any other text, empty or
    // not, becomes the mark.
    EXPECT_EQ(ToggledMuteCell(kMuteMark), "");
    EXPECT_EQ(ToggledMuteCell(""), kMuteMark);
    EXPECT_EQ(ToggledMuteCell("x"), kMuteMark);
    EXPECT_EQ(ToggledMuteCell("√"), kMuteMark); // only the exact mark counts

    PreviewRows rows = Grid(4);
    // SetAllMute writes only the mute column, so every duration stays 00:01:00.
    SetAllMute(rows, true);
    for (int32_t r = 1; r <= 4; ++r) {
        EXPECT_EQ(rows.Cell(kColMute, r), kMuteMark);
        EXPECT_EQ(rows.Cell(kColDuration, r), "00:01:00");
    }
    SetRowMute(rows, 2, false);
    EXPECT_EQ(rows.Cell(kColMute, 2), "");
    SetAllMute(rows, false);
    EXPECT_EQ(rows.Cell(kColMute, 4), "");
}

TEST(PreviewRows, LargeGridKeepsThirtyTwoBitRowNumbers)
{
    PreviewRows rows;
    // 70001 rows means 70000 data rows plus row 0, more than a 16-bit row number can hold.
    // Deleting the last of them makes row 69999 current and leaves a RowCount of 70000.
    rows.SetRowCount(70001);
    rows.SetCell(kColFile, 70000, "last");
    SetAllMute(rows, true);
    EXPECT_EQ(rows.Cell(kColMute, 70000), kMuteMark);
    EXPECT_EQ(DeleteCurrentRow(rows, 70000).currentRow, 69999);
    EXPECT_EQ(rows.RowCount(), 70000);
}
