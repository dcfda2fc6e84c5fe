// The start-time dialog and the caption editor on the rows of the preview grids and the
// query page.
#include "MainFormFixture.h"

#include "Caution.h"
#include "LanguageText.h"
#include "Settime.h"
#include "TimeMask.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Tests the start-time dialog (TForm_SetTime) and the caption editor (TForm_Caution) against a
// started main form whose two preview grids hold the same three rows. Each test sets the
// remembered row (FAutoRow or FManualRow) or the query row's callbacks, builds a dialog over the
// form, types into its edit and presses OK or cancel through the btn handlers. It then checks the
// grid cells, the dialog's result and the message boxes that the fixture's dialogs object records.
// The page made visible with showPage decides which grid a dialog reads and writes.
class RowDialogs : public MainFormTest {
protected:
    void SetUp() override
    {
        // The stored list and the language choice are written before start(). The expected
        // captions below are the ones for language 0.
        writeDatabase(0);
        writeLanguageChoice("0");
        start();
        // Both grids get identical rows so a test can tell which grid a dialog wrote to. Row 0 is
        // the header. Row 2, for example, holds "8:02:00", "f2.mpg", the mute mark and "old2".
        for (PreviewGrid* grid : {form->strngrd1, form->strngrd2}) {
            grid->SetRowCount(4);
            for (int32_t r = 1; r <= 3; ++r) {
                grid->SetCells(kColStart, r, QStringLiteral("8:0%1:00").arg(r));
                grid->SetCells(kColFile, r, QStringLiteral("f%1.mpg").arg(r));
                // Every row carries the mute mark so the caption test can show that lbl_text takes
                // the caption column and not this one.
                grid->SetCells(kColMute, r, kMuteMark);
                grid->SetCells(kColCaption, r, QStringLiteral("old%1").arg(r));
            }
        }
    }
};

TEST_F(RowDialogs, StartTimeGoesIntoTheTargetGridAtTheRememberedRow)
{
    TMainForm& f = *form;
    // After the automatic pass, strngrd1 row 2 reads 21:15:00 while strngrd2 still reads 8:02:00.
    // After the manual pass both grids read 21:15:00, which is what the check on the other grid
    // expects.
    for (bool automatic : {true, false}) {
        showPage(automatic ? f.ts_auto : f.ts_manual);
        (automatic ? f.FAutoRow : f.FManualRow) = 2;
        TForm_SetTime dialog(&f, &f);
        EXPECT_EQ(dialog.lbl4->text(), GetLanguageText("LABLE", "B22", "x", 70, 0) + "2");
        EXPECT_EQ(dialog.lbl1->text(), GetLanguageText("LABLE", "B23", "x", 70, 0) + "8:02:00");
        EXPECT_EQ(dialog.windowTitle(), "设置播放时刻");
        // The six digits fill the mask's six places, giving "21:15:00".
        QTest::keyClicks(dialog.medt1, "211500");
        dialog.btn1Click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        PreviewGrid* target = automatic ? f.strngrd1 : f.strngrd2;
        PreviewGrid* other = automatic ? f.strngrd2 : f.strngrd1;
        EXPECT_EQ(target->Cells(kColStart, 2), "21:15:00");
        EXPECT_EQ(other->Cells(kColStart, 2), automatic ? "8:02:00" : "21:15:00");
    }
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(RowDialogs, BadTimesAreRefusedAndTheDialogStaysOpen)
{
    TMainForm& f = *form;
    f.FAutoRow = 1;
    // "250000" has hour 25, "" leaves the mask blank, and "1260" gives minute 60 with the seconds
    // blank. Each one gives exactly one error box, clears the edit and leaves the row as it was.
    for (const char* typed : {"250000", "", "1260"}) {
        dialogs.clear();
        TForm_SetTime dialog(&f, &f);
        // The dialog is shown so that isVisible can prove the refusal did not close it.
        dialog.show();
        QTest::keyClicks(dialog.medt1, typed);
        dialog.btn1Click();
        ASSERT_EQ(dialogs.messages().size(), 1u) << typed;
        EXPECT_EQ(dialogs.lastMessage().text, "播放时刻不正确！请重新设定！");
        EXPECT_EQ(dialogs.lastMessage().caption, "设定出错");
        EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Error);
        EXPECT_TRUE(dialogs.lastMessage().topmost);
        EXPECT_EQ(dialogs.lastMessage().owner, nullptr);
        EXPECT_EQ(dialog.MaskedText(), kSetTimeEmptyText);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(f.strngrd1->Cells(kColStart, 1), "8:01:00");
    }
}

TEST_F(RowDialogs, HourDigitMayStayBlank)
{
    TMainForm& f = *form;
    f.FAutoRow = 1;
    TForm_SetTime dialog(&f, &f);
    // The leading space keeps the hour's first place blank.
    QTest::keyClicks(dialog.medt1, " 71500");
    EXPECT_EQ(dialog.MaskedText(), " 7:15:00");
    dialog.btn1Click();
    EXPECT_EQ(f.strngrd1->Cells(kColStart, 1), " 7:15:00"); // the text goes in unchanged
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(RowDialogs, EscapeLeavesTheRowAlone)
{
    TMainForm& f = *form;
    f.FAutoRow = 1;
    TForm_SetTime dialog(&f, &f);
    QTest::keyClicks(dialog.medt1, "101010");
    dialog.btn2Click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(f.strngrd1->Cells(kColStart, 1), "8:01:00");
}

TEST_F(RowDialogs, QueryPageSetsTheStoredRowThroughThePage)
{
    TMainForm& f = *form;
    showPage(f.ts_modify);
    QTime stored;
    // On the query page the dialog reads and writes through queryRow's callbacks, so no grid is
    // involved. The stored 7:05 shows with a leading zero, "07:05:00".
    f.queryRow.recordNumber = [] { return 5; };
    f.queryRow.begintime = [] { return QTime(7, 5, 0); };
    f.queryRow.setBegintime = [&](const QTime& t) { stored = t; };
    TForm_SetTime dialog(&f, &f);
    EXPECT_TRUE(dialog.lbl4->text().endsWith("5"));
    EXPECT_TRUE(dialog.lbl1->text().endsWith("07:05:00"));
    QTest::keyClicks(dialog.medt1, "211500");
    dialog.btn1Click();
    EXPECT_EQ(stored, QTime(21, 15, 0));
    // A row the database refuses: the message, and the dialog stays.
    f.queryRow.setBegintime = [](const QTime&) { throw std::runtime_error("duplicate"); };
    TForm_SetTime refused(&f, &f);
    QTest::keyClicks(refused.medt1, "211500");
    refused.btn1Click();
    EXPECT_EQ(dialogs.lastMessage().text, "播放时刻不正确！请重新设定！");
    EXPECT_NE(refused.result(), QDialog::Accepted);
}

TEST_F(RowDialogs, TraditionalCaptionsAndNoTextsForOtherLanguages)
{
    TMainForm& f = *form;
    f.FLanguage = 1;
    TForm_SetTime traditional(&f, &f);
    EXPECT_EQ(traditional.windowTitle(), "設置播放時刻");
    // Language 7 has no label prefixes, so lbl4 shows only the row number.
    f.FLanguage = 7;
    f.FAutoRow = 3;
    TForm_SetTime other(&f, &f);
    EXPECT_EQ(other.lbl4->text(), "3"); // the prefixes stay empty
    EXPECT_EQ(other.windowTitle(), "设定播放时刻");
}

TEST_F(RowDialogs, CaptionEditorShowsAndReplacesTheCaption)
{
    TMainForm& f = *form;
    showPage(f.ts_manual);
    f.FManualRow = 3;
    TForm_Caution dialog(&f, &f);
    // The counter reads 0/255 while lbl_text shows the old caption "old3".
    dialog.FormShow();
    EXPECT_EQ(dialog.lbl_id->text(), "3");
    EXPECT_EQ(dialog.lbl_name->text(), "f3.mpg");
    EXPECT_EQ(dialog.lbl_text->text(), "old3"); // the caption, not the mute mark
    EXPECT_EQ(dialog.windowTitle(), "设置滚动字幕内容");
    const QString prefix = GetLanguageText("LABLE", "B21", "x", 70, 0);
    EXPECT_EQ(dialog.lbl4->text(), prefix + "0/255");
    dialog.lbledt1->setText("new caption");
    dialog.btn1Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Only strngrd2 changes, because the manual page is showing.
    EXPECT_EQ(f.strngrd2->Cells(kColCaption, 3), "new caption");
    EXPECT_EQ(f.strngrd1->Cells(kColCaption, 3), "old3");
}

TEST_F(RowDialogs, CaptionEditorCountsUpTo255AndClearsWithAnEmptyEdit)
{
    TMainForm& f = *form;
    f.FAutoRow = 1;
    TForm_Caution dialog(&f, &f);
    dialog.FormShow();
    const QString prefix = GetLanguageText("LABLE", "B21", "x", 70, 0);
    // The 255 characters reach the counter's limit, so the typed 256th is dropped and the counter
    // reads 255/255.
    dialog.lbledt1->insert(QString(255, u'字'));
    QTest::keyClicks(dialog.lbledt1, "a"); // a 256th character is not taken
    EXPECT_EQ(dialog.lbledt1->text(), QString(255, u'字'));
    EXPECT_EQ(dialog.lbl4->text(), prefix + "255/255");
    dialog.lbledt1->clear();
    // OK with an empty edit empties the caption cell.
    dialog.btn1Click();
    EXPECT_EQ(f.strngrd1->Cells(kColCaption, 1), "");
    // Esc leaves the caption.
    f.FAutoRow = 2;
    TForm_Caution cancelled(&f, &f);
    cancelled.lbledt1->setText("x");
    // The cancel button is clicked through the widget here, not through its handler, and it
    // rejects the dialog.
    cancelled.btn2->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_EQ(f.strngrd1->Cells(kColCaption, 2), "old2");
}
