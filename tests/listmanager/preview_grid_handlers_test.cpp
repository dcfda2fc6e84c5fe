// The preview grids' handlers on the main window: pop-up items, cell selection, row moves,
// drags and the file lists' pop-up.
#include "MainFormFixture.h"

#include "FileListWalk.h"

#include <QAction>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace {

// Fills a grid with n rows as a page's add would, and enables what an add enables.
void FillGrid(TMainForm& f, PreviewGrid* grid, int32_t n)
{
    // Row 0 is never filled here, so n rows of data need a count of n + 1; for n = 3 the count is
    // 4 and rows 1 to 3 get number, file and caption.
    grid->SetRowCount(n + 1);
    for (int32_t r = 1; r <= n; ++r) {
        grid->SetCells(kColNumber, r, QString::number(r));
        grid->SetCells(kColFile, r, QStringLiteral("f%1.mpg").arg(r));
        grid->SetCells(kColCaption, r, QStringLiteral("c%1").arg(r));
    }
    // The pop-up and both pages' buttons are switched on first, so that a test can see which of
    // them a delete or clear switches off again.
    f.EnableGridPopup(true);
    for (QPushButton* b : {f.btn1, f.btn_amake, f.btn_Replace, f.btn_Insert, f.btn_Preview,
                           f.btn_manul, f.btn_Rpcycle, f.btn_Incycle, f.btn_Playtimes})
        b->setEnabled(true);
}

} // namespace

// Each test starts from an empty database with language choice "0" and a started window, reached
// through form.
class PreviewGridHandlers : public MainFormTest {
protected:
    void SetUp() override
    {
        writeDatabase(0);
        writeLanguageChoice("0");
        start();
    }
};

TEST_F(PreviewGridHandlers, DeleteTheOnlyRowEmptiesTheGrid)
{
    TMainForm& f = *form;
    FillGrid(f, f.strngrd1, 1);
    f.FAutoRow = 1;
    // Deleting the last row leaves one blank row (count 2), and switches off only the automatic
    // page's buttons and pop-up item; the spin box's maximum drops to 1.
    f.pm_DelClick();
    EXPECT_TRUE(f.strngrd1->IsEmpty());
    EXPECT_EQ(f.strngrd1->RowCount(), 2);
    EXPECT_EQ(f.strngrd1->Cells(kColNumber, 1), "");
    EXPECT_FALSE(f.pm_Del->isEnabled());
    EXPECT_FALSE(f.btn_amake->isEnabled());
    EXPECT_FALSE(f.btn_Preview->isEnabled());
    EXPECT_TRUE(f.btn_manul->isEnabled()); // the other page's buttons stay
    EXPECT_EQ(f.csedt1->maximum(), 1);
}

TEST_F(PreviewGridHandlers, DeleteAndClearFollowTheCurrentRow)
{
    TMainForm& f = *form;
    FillGrid(f, f.strngrd1, 5);
    // Selecting a cell of row 5 sets FAutoRow to 5 through the grid's selection handler; the
    // delete then takes the count from 6 to 5 and moves both the row and the highlight to 4.
    f.strngrd1->SetCurrentCell(2, 5);
    EXPECT_EQ(f.FAutoRow, 5);
    f.pm_DelClick();
    EXPECT_EQ(f.strngrd1->RowCount(), 5);
    EXPECT_EQ(f.FAutoRow, 4);
    EXPECT_EQ(f.strngrd1->Row(), 4); // the highlighted row moved with it
    EXPECT_EQ(f.csedt1->maximum(), 4);
    f.strngrd1->SetCurrentCell(2, 3);
    // Clearing everything empties the grid and sets FAutoRow back to 1, whichever row was current.
    f.pm_dAllClick();
    EXPECT_EQ(f.FAutoRow, 1);
    EXPECT_TRUE(f.strngrd1->IsEmpty());
}

TEST_F(PreviewGridHandlers, MuteCellTogglesOnSelectionAndArrowKeys)
{
    TMainForm& f = *form;
    FillGrid(f, f.strngrd1, 3);
    // Any text other than the mark counts as unmuted, so selecting that cell turns it into the
    // mark.
    f.strngrd1->SetCells(kColMute, 2, "x");
    f.strngrd1->SetCurrentCell(kColMute, 1);
    EXPECT_EQ(f.strngrd1->Cells(kColMute, 1), kMuteMark);
    EXPECT_EQ(f.StatusPanel(2), f.FStatusText[0]);
    // Each arrival in the mute column toggles it: row 2 goes from "x" to the mark, row 3 from
    // blank to the mark, and going back up to row 2 clears it.
    QTest::keyClick(f.strngrd1, Qt::Key_Down);
    EXPECT_EQ(f.strngrd1->Cells(kColMute, 2), kMuteMark); // other text becomes the mark
    QTest::keyClick(f.strngrd1, Qt::Key_Down);
    EXPECT_EQ(f.strngrd1->Cells(kColMute, 3), kMuteMark);
    QTest::keyClick(f.strngrd1, Qt::Key_Up);
    EXPECT_EQ(f.strngrd1->Cells(kColMute, 2), ""); // passing again clears it
    EXPECT_EQ(f.FAutoRow, 2);
}

TEST_F(PreviewGridHandlers, EmptyGridSelectionOnlySetsRowAndHint)
{
    TMainForm& f = *form;
    // On an empty grid, the mute and start columns neither mark a cell nor open a dialog; only the
    // row and the status hint are set.
    f.strngrd1->SetCurrentCell(kColMute, 1);
    f.strngrd1->SetCurrentCell(kColStart, 1);
    EXPECT_EQ(f.strngrd1->Cells(kColMute, 1), "");
    EXPECT_TRUE(modalShown.empty());
    EXPECT_EQ(f.FAutoRow, 1);
    EXPECT_EQ(f.StatusPanel(2), f.FStatusText[0]);
    // Leaving the grid clears the hint in status panel 2.
    f.strngrd1Exit();
    EXPECT_EQ(f.StatusPanel(2), "");
}

TEST_F(PreviewGridHandlers, PlusMovesTheRowUpWholeAndReselects)
{
    TMainForm& f = *form;
    FillGrid(f, f.strngrd1, 4);
    f.strngrd1->SetCells(kColMute, 3, kMuteMark);
    f.strngrd1->SetCurrentCell(kColFile, 3);
    // The whole row, mute mark included, moves up one place, while the number column keeps
    // counting by position, so row 2 shows "2".
    QTest::keyClicks(f.strngrd1, "+");
    EXPECT_EQ(f.strngrd1->Cells(kColFile, 2), "f3.mpg");
    EXPECT_EQ(f.strngrd1->Cells(kColCaption, 2), "c3");
    EXPECT_EQ(f.strngrd1->Cells(kColMute, 2), kMuteMark);
    EXPECT_EQ(f.strngrd1->Cells(kColNumber, 2), "2");
    EXPECT_EQ(f.FAutoRow, 2);
    EXPECT_EQ(f.strngrd1->Row(), 2);
    // "+" on row 1 and "-" on the last row are swallowed.
    f.strngrd1->SetCurrentCell(kColFile, 1);
    QTest::keyClicks(f.strngrd1, "+");
    EXPECT_EQ(f.strngrd1->Cells(kColFile, 1), "f1.mpg");
    f.strngrd1->SetCurrentCell(kColFile, 4);
    // On the last row "-" is swallowed as "+" is on row 1, and FAutoRow stays on the selected row.
    QTest::keyClicks(f.strngrd1, "-");
    EXPECT_EQ(f.strngrd1->Cells(kColFile, 4), "f4.mpg");
    EXPECT_EQ(f.FAutoRow, 4);
}

TEST_F(PreviewGridHandlers, MoveInTheMuteColumnTogglesTheMovedRow)
{
    TMainForm& f = *form;
    FillGrid(f, f.strngrd1, 3);
    f.strngrd1->SetCurrentCell(kColMute, 3); // marks row 3
    ASSERT_EQ(f.strngrd1->Cells(kColMute, 3), kMuteMark);
    QTest::keyClicks(f.strngrd1, "+");
    // The mark travelled to row 2 and the re-selection of row 2 toggled it off.
    EXPECT_EQ(f.strngrd1->Cells(kColFile, 2), "f3.mpg");
    EXPECT_EQ(f.strngrd1->Cells(kColMute, 2), "");
    EXPECT_EQ(f.strngrd1->Cells(kColMute, 3), "");
}

TEST_F(PreviewGridHandlers, MuteAllOnTheManualPageKeepsDurations)
{
    TMainForm& f = *form;
    showPage(f.ts_manual);
    FillGrid(f, f.strngrd2, 3);
    f.strngrd2->SetCells(kColDuration, 2, "00:03:00");
    // With the manual page shown, mute-all works on strngrd2 only and leaves its duration cells as
    // they were.
    f.pm_mAllClick();
    for (int32_t r = 1; r <= 3; ++r)
        EXPECT_EQ(f.strngrd2->Cells(kColMute, r), kMuteMark);
    EXPECT_EQ(f.strngrd2->Cells(kColDuration, 2), "00:03:00");
    EXPECT_EQ(f.strngrd1->Cells(kColMute, 1), ""); // the other grid is untouched
    // FManualRow is set directly to pick the row that pm_SoundClick unmutes.
    f.FManualRow = 2;
    f.pm_SoundClick();
    EXPECT_EQ(f.strngrd2->Cells(kColMute, 2), "");
    f.pm_sAllClick();
    EXPECT_EQ(f.strngrd2->Cells(kColMute, 1), "");
}

TEST_F(PreviewGridHandlers, DialogColumnsOpenTheRowDialogs)
{
    TMainForm& f = *form;
    FillGrid(f, f.strngrd1, 2);
    f.strngrd1->SetCurrentCell(kColStart, 2);
    f.strngrd1->SetCurrentCell(kColCaption, 2);
    // The start column opens TForm_SetTime and the caption column opens TForm_Caution, recorded in
    // that order.
    EXPECT_EQ(modalShown, (std::vector<std::string>{"TForm_SetTime", "TForm_Caution"}));
}

TEST_F(PreviewGridHandlers, RightClickOnlyPicksTheRowForThePopup)
{
    TMainForm& f = *form;
    f.show();
    FillGrid(f, f.strngrd1, 3);
    f.strngrd1->SetCurrentCell(kColFile, 1);
    // Grid rows count from 1 while model rows count from 0, so grid row 3 is model row 2.
    const auto cellCentre = [&f](int col, int32_t row) {
        return f.strngrd1->visualRect(f.strngrd1->model()->index(row - 1, col)).center();
    };
    for (int col : {kColStart, kColMute, kColCaption}) {
        QTest::mouseClick(f.strngrd1->viewport(), Qt::RightButton, {}, cellCentre(col, 3));
        EXPECT_EQ(f.FAutoRow, 3);
        EXPECT_EQ(f.strngrd1->Row(), 3);
        // FAutoRow is put back to 1 so that each column's right-click must set it to 3 again.
        f.FAutoRow = 1;
    }
    // A right-click opens no row dialog and toggles no mute mark, even in those columns.
    EXPECT_TRUE(modalShown.empty());
    EXPECT_EQ(f.strngrd1->Cells(kColMute, 3), "");
    // The pop-up then works on the picked row.
    QTest::mouseClick(f.strngrd1->viewport(), Qt::RightButton, {}, cellCentre(kColFile, 2));
    f.pm_MuteClick();
    EXPECT_EQ(f.strngrd1->Cells(kColMute, 2), kMuteMark);

    showPage(f.ts_manual);
    FillGrid(f, f.strngrd2, 2);
    QTest::mouseClick(f.strngrd2->viewport(), Qt::RightButton, {},
                      f.strngrd2->visualRect(f.strngrd2->model()->index(1, kColMute)).center());
    EXPECT_EQ(f.FManualRow, 2);
    EXPECT_EQ(f.strngrd2->Cells(kColMute, 2), "");
}

TEST_F(PreviewGridHandlers, DragsAreAcceptedOnlyFromTheOwnPageList)
{
    TMainForm& f = *form;
    // Each grid takes drags only from its own page's file list, and fllst3 is taken by neither
    // grid.
    EXPECT_TRUE(f.strngrd1DragOver(f.fllst1));
    EXPECT_FALSE(f.strngrd1DragOver(f.fllst2));
    EXPECT_FALSE(f.strngrd2DragOver(f.fllst1));
    EXPECT_TRUE(f.strngrd2DragOver(f.fllst2));
    EXPECT_FALSE(f.strngrd1DragOver(f.fllst3));
}

TEST_F(PreviewGridHandlers, FileListPopupDoesNothingOnTheQueryPage)
{
    TMainForm& f = *form;
    folder.writeFile("media/a.mpg", "x");
    f.dirlst1->SetDirectory(folder.path("media"));
    showPage(f.ts_modify);
    // On the query page select-all does nothing; on the automatic page it selects fllst1's one
    // file.
    f.pm_msAllClick();
    EXPECT_EQ(f.fllst1->SelCount(), 0);
    showPage(f.ts_auto);
    f.pm_msAllClick();
    EXPECT_EQ(f.fllst1->SelCount(), 1);
    f.pm_msNoneClick();
    EXPECT_EQ(f.fllst1->SelCount(), 0);
}

TEST_F(PreviewGridHandlers, FileListHints)
{
    TMainForm& f = *form;
    f.fllst1Click();
    EXPECT_EQ(f.StatusPanel(1), f.FStatusText[1]);
    f.fllst1Exit();
    EXPECT_EQ(f.StatusPanel(1), "");
}

// ---- the walk over a file list's selection

class FileListWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 300 upper-case .MPG names padded to three digits, so that 7 becomes "007.MPG" and the
        // list's order matches the numbers; skip.txt matches neither mask.
        for (int i = 0; i < 300; ++i)
            folder.writeFile(QStringLiteral("m/%1.MPG").arg(i, 3, 10, QChar(u'0')), "x");
        folder.writeFile("m/skip.txt", "x");
        list.SetMask("*.mpg;*.mp3");
        list.SetDirectory(folder.path("m"));
    }
    QStringList walk(bool all)
    {
        QStringList added;
        // The callback reads the list's current file name at each call, so it records whatever
        // file the walk has made current at that step.
        auto add = [&] { added << QFileInfo(list.FileName()).fileName(); };
        all ? AddAllFiles(list, add) : AddSelectedFiles(list, add);
        return added;
    }
    ScratchProgramFolder folder;
    FileListBox list;
};

TEST_F(FileListWalk, MasksIgnoreCase)
{
    // All 300 .MPG files match "*.mpg" although the case differs, and skip.txt is left out.
    EXPECT_EQ(list.Count(), 300);
}

TEST_F(FileListWalk, SelectedFilesAreAddedInListOrder)
{
    // The files are selected as 7, 2, 250, but the walk adds them in list order.
    for (int i : {7, 2, 250})
        list.SetSelected(i, true);
    list.SetItemIndex(250);
    EXPECT_EQ(walk(false), (QStringList{"002.MPG", "007.MPG", "250.MPG"}));
}

TEST_F(FileListWalk, OneSelectedFileIsTheFocusedOne)
{
    list.SetSelected(5, true);
    list.SetItemIndex(5);
    EXPECT_EQ(walk(false), QStringList{"005.MPG"});
    // A single selected file that is not focused: the add finds no file.
    list.SetItemIndex(6);
    EXPECT_EQ(walk(false), QStringList{""});
}

TEST_F(FileListWalk, NothingSelectedAddsNothingAndAddAllAddsEveryFile)
{
    // With nothing selected no call is made; add-all calls once for every file, from 000 to 299.
    EXPECT_TRUE(walk(false).isEmpty());
    const QStringList all = walk(true);
    EXPECT_EQ(all.size(), 300);
    EXPECT_EQ(all.front(), "000.MPG");
    EXPECT_EQ(all.back(), "299.MPG");
}
