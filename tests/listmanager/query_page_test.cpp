// The query-and-modify page's handlers on a scratch play.mdb: the filters, going to a row, the
// edit mode, the week, start-time and media-file changes, sorting by a column.
#include "MainFormFixture.h"
#include "PlayListRows.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "GridFooter.h"
#include "MainControls.h"
#include "MediaFileTypes.h"
#include "MessageText.h"
#include "QueryGridEditors.h"
#include "Settime.h"
#include "TwoLevelHeader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

// Each test gets a fresh play.mdb and fixed locale formats, adds its rows with storeRow or
// ExecSql, and only then starts the form on the modify page.
class QueryPage : public MainFormTest {
protected:
    void SetUp() override
    {
        // Fixed formats make the filter texts ("#8:00:00#") and cell texts ("10:15:00") the same
        // on every machine. TearDown restores the system formats so later tests see them again.
        SetLocaleFormats({"yyyy/M/d", "H:mm:ss", "H:mm", u'/', u':'});
        writeDatabase(0);
        writeLanguageChoice("0");
        db = folder.path(QStringLiteral("play.mdb"));
    }
    void TearDown() override { SetLocaleFormats(SystemLocaleFormats()); }

    // A timed row; week null for an every-day row.
    void storeRow(int day, QTime at, const char* file, const char* week = nullptr)
    {
        // The code is the day times 1000000 plus hhmmss. For example, day 4 at 8:00:00 gives
        // 4080000, day 6 at 8:30:00 gives 6083000, and an every-day row (day 0) at 7:00 gives
        // 70000.
        const int code = day * 1000000 + at.hour() * 10000 + at.minute() * 100 + at.second();
        // The columns are code, start as a day fraction, file, mute 0, an empty caption (not
        // null), and the week or null.
        ExecSql(db, "insert into playad values(" + QByteArray::number(code) + ","
                        + DayFraction(at.hour(), at.minute(), at.second()) + ",'" + file + "',0,'',"
                        + (week ? "'" + QByteArray(week) + "'" : QByteArray("null")) + ");");
    }
    TMainForm& startOnPage()
    {
        TMainForm& f = start();
        showPage(f.ts_modify);
        return f;
    }
    // Reads file column 2 of ds1 in model order, so the list reflects the current filter and sort.
    QStringList filesShown() const
    {
        QStringList files;
        for (int r = 0; r < form->ds1->rowCount(); ++r)
            files << form->ds1->index(r, 2).data().toString();
        return files;
    }
    // Chooses a week in the pick list of a row as the grid's editor does.
    void pickWeek(int row, const QString& week)
    {
        // The week goes through the column-0 delegate's own editor, so the model receives it
        // exactly as the grid's combo box would hand it over. The unique_ptr deletes the editor
        // afterwards.
        QAbstractItemDelegate* delegate = form->dbg1->itemDelegateForColumn(0);
        ASSERT_NE(qobject_cast<WeekPickDelegate*>(delegate), nullptr);
        const QModelIndex cell = form->ds1->index(row, 0);
        std::unique_ptr<QWidget> editor(delegate->createEditor(form->dbg1->viewport(), {}, cell));
        delegate->setEditorData(editor.get(), cell);
        static_cast<QComboBox*>(editor.get())->setCurrentText(week);
        delegate->setModelData(editor.get(), form->ds1, cell);
    }

    // Shows the window and turns the edit mode on with its button, as an operator does.
    void showInEditMode()
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Clicking the button, rather than calling its handler, runs the full click path. The text
        // check confirms that edit mode is on.
        QTest::mouseClick(form->btn_mTime, Qt::LeftButton);
        ASSERT_EQ(form->btn_mTime->text(), "完成修改列表");
    }
    void clickCell(int row, int column)
    {
        const QRect cell = form->dbg1->visualRect(form->ds1->index(row, column));
        // A cell scrolled out of view would make the click land elsewhere, so the test stops here
        // instead.
        ASSERT_TRUE(form->dbg1->viewport()->rect().contains(cell.center()));
        QTest::mouseClick(form->dbg1->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The stored rows in code order: "code file mute caption week" (NULL for null).
    QStringList storedRows() const
    {
        // ifnull turns a null caption or week into the text NULL, which tells it apart from an
        // empty caption.
        return QueryColumn(db, "select \"index\" || ' ' || playlist || ' ' || mute || ' ' || "
                               "ifnull(ad, 'NULL') || ' ' || ifnull(week, 'NULL') from playad "
                               "order by \"index\"");
    }

    QString db;
};

TEST_F(QueryPage, WeekdayFilterNeverMatchesEveryDayRows)
{
    storeRow(0, QTime(8, 0), "daily.mpg");
    storeRow(4, QTime(8, 0), "wed.mpg", "星期三");
    storeRow(2, QTime(9, 0), "mon.mpg", "星期一");
    storeRow(4, QTime(7, 0), "wed-early.mpg", "星期三");
    TMainForm& f = startOnPage();
    // The maximum of the go-to spin box follows the number of rows shown: 4 stored rows here.
    ASSERT_EQ(f.csedt2->maximum(), 4);
    f.cbb1->setCurrentText("星期三");
    f.btn4Click();
    // The every-day row has a null week and never matches. The two Wednesday rows come in code
    // order: 4070000 before 4080000.
    EXPECT_EQ(filesShown(), (QStringList{"wed-early.mpg", "wed.mpg"}));
    EXPECT_EQ(f.csedt2->maximum(), 4); // the weekday filter leaves it
    // Footer cell 1 counts the rows that are shown, not the rows that are stored.
    EXPECT_EQ(f.dbg1Footer->CellText(1), "2");
    f.btn_viewallClick();
    EXPECT_EQ(filesShown().size(), 4);
    EXPECT_EQ(f.csedt2->maximum(), 4);
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(QueryPage, TimeRangesIncludeBothEndsOrRunOpenAfterTheStart)
{
    storeRow(0, QTime(7, 59, 59), "a");
    storeRow(0, QTime(8, 0, 0), "b");
    storeRow(0, QTime(8, 30, 0), "c");
    storeRow(0, QTime(9, 0, 0), "d");
    storeRow(0, QTime(9, 0, 1), "e");
    TMainForm& f = startOnPage();
    struct Case {
        bool openEnded;
        QStringList shown;
    };
    // The closed range uses >= and <=, so 8:00:00 and 9:00:00 are both in. The open-ended range
    // keeps only a strict > on the start, so 8:00:00 drops out and 9:00:01 comes in. a (7:59:59)
    // is out in both cases.
    for (const Case& c : {Case{false, {"b", "c", "d"}}, Case{true, {"c", "d", "e"}}}) {
        f.dtp_sTime->setTime(QTime(8, 0));
        f.dtp_eTime->setTime(QTime(9, 0));
        f.chk2->setChecked(c.openEnded);
        f.btn_sslotClick();
        EXPECT_EQ(f.tbl1->filter(), c.openEnded ? "begintime>#8:00:00#"
                                                : "begintime>=#8:00:00# AND begintime<=#9:00:00#");
        EXPECT_EQ(filesShown(), c.shown);
        EXPECT_EQ(f.csedt2->maximum(), 3);
    }
    // The spin box counts from 1. Going to 2 makes recNo 2, which is grid row 1.
    f.csedt2->setValue(2);
    f.btn5Click();
    EXPECT_EQ(f.tbl1->recNo(), 2);
    EXPECT_EQ(f.dbg1->currentIndex().row(), 1);
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(QueryPage, AFilterTextWithAQuoteIsRefusedAndChangesNothing)
{
    storeRow(0, QTime(8, 0), "it.mpg");
    storeRow(0, QTime(9, 0), "other.mpg");
    TMainForm& f = startOnPage();
    f.lbledt2->setText("it");
    // Character 13 (Enter) in the text box applies the filter as the button does.
    f.lbledt2KeyPress(QChar(13));
    ASSERT_EQ(filesShown(), QStringList{"it.mpg"});
    EXPECT_EQ(f.csedt2->maximum(), 1);
    f.lbledt2->setText("it's");
    f.btn_sCharClick();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.lastMessage().caption, QCoreApplication::applicationName());
    EXPECT_TRUE(dialogs.lastMessage().text.contains("it's"))
        << dialogs.log().join('\n').toStdString();
    EXPECT_EQ(filesShown(), QStringList{"it.mpg"});
    // The refused text leaves the earlier filter in place, word for word.
    EXPECT_EQ(f.tbl1->filter(), "playlist LIKE '%it%'");

    // Also with filtering off: the refused text is not left behind.
    f.btn_viewallClick();
    // The text box still holds "it's", so this second click is refused too.
    f.btn_sCharClick();
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_FALSE(f.tbl1->filtered());
    EXPECT_EQ(filesShown().size(), 2);
    EXPECT_EQ(f.csedt2->maximum(), 2);
}

TEST_F(QueryPage, ALongPastedTextGivesRowsOrTheFilterMessage)
{
    storeRow(0, QTime(8, 0), "a(1).mpg");
    storeRow(0, QTime(9, 0), "other.mpg");
    TMainForm& f = startOnPage();
    // 15000 opening parentheses make a very long LIKE pattern. It matches no file and shows no
    // message.
    const QString parentheses(15000, u'(');
    const struct {
        QString text;
        QStringList shown;
        bool refused;
    } cases[] = {
        {parentheses, {}, false},
        {"(", {"a(1).mpg"}, false},
        {"x' or " + parentheses, {"a(1).mpg"}, true}, // the rows of the filter before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        dialogs.clear();
        f.lbledt2->setText(c.text);
        f.btn_sCharClick();
        EXPECT_EQ(filesShown(), c.shown);
        EXPECT_EQ(dialogs.messages().size(), c.refused ? 1u : 0u);
    }
}

TEST_F(QueryPage, EditModeSwitchesWithItsNoticeAndStoresAPendingChange)
{
    storeRow(0, QTime(8, 0), "a.mpg");
    TMainForm& f = startOnPage();
    EXPECT_FALSE(f.ds1->setData(f.ds1->index(0, 4), "caption")); // read-only outside
    f.btn_mTimeClick();
    EXPECT_EQ(f.btn_mTime->text(), "完成修改列表");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().caption, "提示");
    EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.lastMessage().owner, &f);
    EXPECT_FALSE(dialogs.lastMessage().topmost);
    EXPECT_TRUE(dialogs.lastMessage().text.startsWith("现在可以修改媒体的播放时间了！"));

    // In edit mode the caption and mute edits are accepted but held as a pending change: the
    // database still shows the empty caption.
    ASSERT_TRUE(f.ds1->setData(f.ds1->index(0, 4), "caption"));
    ASSERT_TRUE(f.ds1->setData(f.ds1->index(0, 3), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(f.ds1->setData(f.ds1->index(0, 1), "9:00:00")); // start: dialog only
    EXPECT_EQ(QueryColumn(db, "select ad from playad"), QStringList{""});
    f.btn_mTimeClick();
    EXPECT_EQ(f.btn_mTime->text(), "修改播放列表");
    // Leaving edit mode stores both pending edits at once: the caption followed by mute 1.
    EXPECT_EQ(QueryColumn(db, "select ad || mute from playad"), QStringList{"caption1"});
    EXPECT_TRUE(f.ds1->readOnly());
    // Only the notice shown on entering edit mode appears. Storing the edits adds no message.
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(QueryPage, AWeekChangeRecomputesTheCodeAndARefusedOneChangesNothing)
{
    storeRow(2, QTime(8, 30), "mon.mpg", "星期一");
    storeRow(0, QTime(7, 0), "daily.mpg");
    storeRow(6, QTime(9, 0), "fri.mpg", "星期五");
    TMainForm& f = startOnPage();
    ASSERT_EQ(filesShown(), (QStringList{"daily.mpg", "mon.mpg", "fri.mpg"}));
    f.btn_mTimeClick();

    // Monday 8:30 to Friday: day part 2 becomes 6, the time part stays.
    pickWeek(1, "星期五");
    // Picking a week puts tbl1 in Edit, and the change is stored only when edit mode is left.
    EXPECT_EQ(f.tbl1->state(), DataSet::State::Edit);
    f.btn_mTimeClick();
    EXPECT_EQ(QueryColumn(db, "select week from playad where \"index\"=6083000"),
              QStringList{"星期五"});
    // An every-day row becomes a weekday row; any other text counts as Saturday.
    f.btn_mTimeClick();
    pickWeek(0, "星期二");
    f.btn_mTimeClick();
    // daily.mpg was code 70000. With a Tuesday (day 3) week it becomes 3070000, the time part
    // unchanged.
    EXPECT_EQ(QueryColumn(db, "select \"index\" from playad where playlist='daily.mpg'"),
              QStringList{"3070000"});

    // Friday 9:00 to Friday again is no change; the Friday 8:30 row moved to Friday 9:00 is
    // refused, since that code is taken: an error box, and the table stays as it was.
    const QStringList before =
        QueryColumn(db, "select \"index\" || playlist from playad order by 1");
    f.btn_mTimeClick();
    dialogs.clear();
    // Locating mon.mpg makes it the current row, so the column-1 click opens the start-time dialog
    // on that row.
    f.tbl1->locate("playlist", FieldValue("mon.mpg"));
    answerModal = [](QDialog& d) {
        auto& dialog = static_cast<TForm_SetTime&>(d);
        // The row is at 6083000. Setting 09:00:00 gives 6090000, which fri.mpg already holds.
        dialog.medt1->setText("090000");
        dialog.btn1Click();
    };
    f.dbg1CellClick(1);
    ASSERT_EQ(modalShown.size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().text, "播放时刻不正确！请重新设定！");
    f.btn_mTimeClick();
    EXPECT_EQ(dialogs.lastMessage().caption, QCoreApplication::applicationName());
    EXPECT_EQ(f.btn_mTime->text(), "完成修改列表"); // edit mode stays for a correction
    EXPECT_EQ(QueryColumn(db, "select \"index\" || playlist from playad order by 1"), before);
    // The failed edit is left pending until it is cancelled. Only then does the button leave edit
    // mode.
    f.tbl1->cancel();
    f.btn_mTimeClick();
    EXPECT_EQ(f.btn_mTime->text(), "修改播放列表");
}

TEST_F(QueryPage, TheStartTimeDialogKeepsTheDayOfTheCode)
{
    storeRow(4, QTime(8, 0), "wed.mpg", "星期三");
    TMainForm& f = startOnPage();
    f.dbg1CellClick(1);
    // Column 1 opens the start-time dialog only in edit mode.
    EXPECT_TRUE(modalShown.empty()); // outside edit mode nothing opens
    f.btn_mTimeClick();
    QString shownNumber;
    answerModal = [&](QDialog& d) {
        auto& dialog = static_cast<TForm_SetTime&>(d);
        shownNumber = dialog.lbl4->text();
        dialog.medt1->setText("101500");
        dialog.btn1Click();
    };
    f.dbg1CellClick(2);
    EXPECT_TRUE(modalShown.empty()); // another column
    f.dbg1CellClick(1);
    ASSERT_EQ(modalShown.size(), 1u);
    EXPECT_TRUE(shownNumber.endsWith("1"));
    // The day part 4 of 4080000 is kept and only the time changes, giving 4101500. The cell then
    // shows 10:15:00.
    EXPECT_EQ(QueryColumn(db, "select \"index\" from playad"), QStringList{"4101500"});
    EXPECT_EQ(f.ds1->index(0, 1).data().toString(), "10:15:00");
}

TEST_F(QueryPage, TheEllipsisButtonChoosesAMediaFile)
{
    storeRow(0, QTime(8, 0), "old.mpg");
    TMainForm& f = startOnPage();
    f.btn_mTimeClick();
    {
        // With major version 6 a native dialog opens with no filter. With 5 (below) a non-native
        // dialog uses MediaFileTypesFilter.
        ScopedSystemMajorVersion vista(6);
        dialogs.answerOpenFile({"/media/clips/new.mp3"});
        f.dbg1Columns2EditButtonClick();
        const FileDialogRequest& request = dialogs.openFileRequests().back();
        EXPECT_EQ(request.title, "指定多媒体文件");
        EXPECT_TRUE(request.native);
        EXPECT_EQ(request.okButtonLabel, "选定");
        EXPECT_TRUE(request.filter.isEmpty());
        EXPECT_TRUE(request.defaultExtension.isEmpty());
        EXPECT_TRUE(request.fileName.isEmpty());
        // Only the file name, without its folder, is stored.
        EXPECT_EQ(QueryColumn(db, "select playlist from playad"), QStringList{"new.mp3"});
    }
    ScopedSystemMajorVersion classic(5);
    dialogs.cancelNextOpenFile();
    f.dbg1Columns2EditButtonClick();
    EXPECT_FALSE(dialogs.openFileRequests().back().native);
    EXPECT_EQ(dialogs.openFileRequests().back().filter, MediaFileTypesFilter());
    EXPECT_EQ(QueryColumn(db, "select playlist from playad"), QStringList{"new.mp3"});
    // A cancelled dialog leaves the file as it was and the set back in Browse.
    EXPECT_EQ(f.tbl1->state(), DataSet::State::Browse);
}

TEST_F(QueryPage, TitleClicksSortDescendingThenAscending)
{
    storeRow(0, QTime(8, 0), "b.mpg");
    storeRow(0, QTime(9, 0), "c.mpg");
    storeRow(0, QTime(10, 0), "a.mpg");
    TMainForm& f = startOnPage();
    TwoLevelHeader* titles = DataGridHeader(f.dbg1);
    // A first click on a column sorts it descending and a second click ascending. A click on
    // another column starts again at descending and clears the marker of the first.
    f.dbg1TitleBtnClick(2);
    EXPECT_EQ(f.tbl1->sort(), "playlist DESC");
    EXPECT_EQ(filesShown(), (QStringList{"c.mpg", "b.mpg", "a.mpg"}));
    EXPECT_EQ(titles->Marker(2), TwoLevelHeader::SortMarker::Down);
    f.dbg1TitleBtnClick(2);
    EXPECT_EQ(f.tbl1->sort(), "playlist");
    EXPECT_EQ(titles->Marker(2), TwoLevelHeader::SortMarker::Up);
    f.dbg1TitleBtnClick(1);
    EXPECT_EQ(f.tbl1->sort(), "begintime DESC");
    EXPECT_EQ(titles->Marker(2), TwoLevelHeader::SortMarker::None);
    // Sorted by start time descending: a at 10:00, c at 9:00, b at 8:00.
    EXPECT_EQ(filesShown(), (QStringList{"a.mpg", "c.mpg", "b.mpg"}));
}

// Four every-day rows; the first is moved to Tuesday in its pick list, which sorts it last
// once stored, and then the caption cell of the third is clicked: the change is stored under
// its own row, the click lands on the row clicked, and nothing else changes.
TEST_F(QueryPage, AWeekChangeThatResortsTheGridKeepsEveryOtherRowAsItWas)
{
    // These rows get null captions, unlike storeRow's empty ones, so the tests can see whether a
    // null survives.
    ExecSql(db, "insert into playad values(70000," + DayFraction(7, 0, 0)
                    + ",'x.mpg',0,null,null);"
                      "insert into playad values(80000,"
                    + DayFraction(8, 0, 0)
                    + ",'a.mpg',0,null,null);"
                      "insert into playad values(90000,"
                    + DayFraction(9, 0, 0)
                    + ",'b.mpg',1,null,null);"
                      "insert into playad values(100000,"
                    + DayFraction(10, 0, 0) + ",'c.mpg',0,'cap c',null);");
    TMainForm& f = startOnPage();
    showInEditMode();

    clickCell(0, 2);
    // The first click selects row 0 and the second opens the week editor on it.
    clickCell(0, 0);
    auto* week = qobject_cast<QComboBox*>(f.dbg1->indexWidget(f.ds1->index(0, 0)));
    ASSERT_NE(week, nullptr);
    // Lets the combo box's popup open, so that hidePopup then has a popup to close.
    QCoreApplication::processEvents();
    week->hidePopup();
    week->setCurrentText("星期二");
    // Clicking another row commits the pending week. Code 3070000 sorts x.mpg last, and b.mpg, the
    // clicked row 2 of the old order, is now row 1.
    clickCell(2, 4);

    // Each row once, the moved one last; the grid, the set and the open editor are on b.
    EXPECT_EQ(filesShown(), (QStringList{"a.mpg", "b.mpg", "c.mpg", "x.mpg"}));
    EXPECT_EQ(f.ds1->index(2, 4).data().toString(), "cap c");
    EXPECT_EQ(f.tbl1->value("playlist").toString(), "b.mpg");
    EXPECT_EQ(f.dbg1->currentIndex(), f.ds1->index(f.tbl1->current(), 4));
    EXPECT_NE(f.dbg1->indexWidget(f.ds1->index(1, 4)), nullptr);
    EXPECT_EQ(QueryColumn(db, "select \"index\" || week from playad where playlist='x.mpg'"),
              QStringList{"3070000星期二"});

    // The start-time dialog opened on the current row shows that row's time and moves that
    // row, which the grid's cursor follows.
    QString oldTime;
    answerModal = [&](QDialog& d) {
        auto& dialog = static_cast<TForm_SetTime&>(d);
        oldTime = dialog.lbl1->text();
        dialog.medt1->setText("110000");
        dialog.btn1Click();
    };
    // tbl1->current() is row 1 (b.mpg), so the dialog opens on that row.
    clickCell(f.tbl1->current(), 1);
    ASSERT_EQ(modalShown.size(), 1u);
    EXPECT_TRUE(oldTime.endsWith("09:00:00")) << oldTime.toStdString();
    // b.mpg at 11:00 gets code 110000 and sorts after c.mpg (100000). The cursor follows it to row
    // 2.
    EXPECT_EQ(filesShown(), (QStringList{"a.mpg", "c.mpg", "b.mpg", "x.mpg"}));
    EXPECT_EQ(f.tbl1->value("playlist").toString(), "b.mpg");
    EXPECT_EQ(f.dbg1->currentIndex().row(), 2);

    QTest::mouseClick(f.btn_mTime, Qt::LeftButton);
    EXPECT_EQ(f.btn_mTime->text(), "修改播放列表");
    EXPECT_EQ(storedRows(),
              (QStringList{"80000 a.mpg 0 NULL NULL", "100000 c.mpg 0 cap c NULL",
                           "110000 b.mpg 1 NULL NULL", "3070000 x.mpg 0 NULL 星期二"}));
    // Only the notice from entering edit mode was shown.
    EXPECT_EQ(dialogs.messages().size(), 1u) << dialogs.log().join('\n').toStdString();
}

// A caption cell that is only clicked stores nothing: a null caption stays null.
TEST_F(QueryPage, ACaptionCellOnlyClickedKeepsItsNull)
{
    ExecSql(db, "insert into playad values(80000," + DayFraction(8, 0, 0)
                    + ",'a.mpg',0,null,null);"
                      "insert into playad values(90000,"
                    + DayFraction(9, 0, 0) + ",'b.mpg',0,null,null);");
    TMainForm& f = startOnPage();
    showInEditMode();
    // Row 0's caption editor opens but takes no typing, so a's caption must stay NULL once stored.
    clickCell(0, 4);
    clickCell(1, 4);
    auto* text = qobject_cast<QLineEdit*>(f.dbg1->indexWidget(f.ds1->index(1, 4)));
    ASSERT_NE(text, nullptr);
    text->setText("cap b");
    // Clicking another cell commits the caption typed into row 1.
    clickCell(0, 2);
    QTest::mouseClick(f.btn_mTime, Qt::LeftButton);
    EXPECT_EQ(storedRows(), (QStringList{"80000 a.mpg 0 NULL NULL", "90000 b.mpg 0 cap b NULL"}));
}
