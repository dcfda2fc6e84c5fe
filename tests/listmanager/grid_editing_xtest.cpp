// The editors of the data grids driven as an operator drives them, with mouse clicks and key
// presses delivered through the real window on an X display, and the stored rows read back
// from play.mdb: the week pick list and the mute check boxes of the query grid, and media
// added to a time slot whose edit is still pending.
#include "MainFormFixture.h"
#include "PlayListRows.h"

#include "DataSet.h"
#include "DataSetModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

namespace {

// A point of a widget, in the coordinates of its top-level window.
QPoint InWindow(QWidget* widget, QPoint at)
{
    return widget->mapTo(widget->window(), at);
}

// A click as the window system delivers it: through the window, so that an open pick list
// sees it first, with the button held a moment as a hand holds it.
void ClickAt(QWidget* widget, QPoint at)
{
    QWindow* window = widget->window()->windowHandle();
    const QPoint point = InWindow(widget, at);
    QTest::mousePress(window, Qt::LeftButton, {}, point);
    QTest::qWait(100);
    QTest::mouseRelease(window, Qt::LeftButton, {}, point);
    QTest::qWait(50);
}

// A key as the window system delivers it: to an open pick list, else to the focused control.
void Press(Qt::Key key)
{
    QTest::keyClick(static_cast<QWidget*>(nullptr), key);
    QTest::qWait(50);
}

QComboBox* OpenPickList()
{
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = popup->parentWidget())
        if (auto* box = qobject_cast<QComboBox*>(popup))
            return box;
    return nullptr;
}

} // namespace

class GridEditingScreen : public MainFormTest {
protected:
    void SetUp() override
    {
        writeDatabase(0);
        writeLanguageChoice("0");
        db = folder.path(QStringLiteral("play.mdb"));
    }

    // The window, shown on a page (started in slot mode when asked).
    void showWindow(QWidget* TMainForm::*page, bool slotMode = false)
    {
        TMainForm& f = start();
        f.chk_slot->setChecked(slotMode);
        f.resize(1280, 900);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        showPage(f.*page);
        QTest::qWait(50);
    }

    // The query grid in edit mode, turned on with its button.
    void showQueryGridEditing()
    {
        showWindow(&TMainForm::ts_modify);
        ClickAt(form->btn_mTime, form->btn_mTime->rect().center());
        ASSERT_EQ(form->btn_mTime->text(), "完成修改列表");
    }
    QRect cell(int row, int column) const
    {
        return form->dbg1->visualRect(form->ds1->index(row, column));
    }
    void clickCell(int row, int column)
    {
        ClickAt(form->dbg1->viewport(), cell(row, column).center());
    }
    // The check box of a check cell, where the grid draws it.
    QPoint checkBoxOf(int row, int column) const
    {
        QStyleOptionViewItem option;
        option.initFrom(form->dbg1->viewport());
        option.rect = cell(row, column);
        option.widget = form->dbg1;
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        option.displayAlignment = Qt::AlignCenter;
        return form->dbg1->style()
            ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, form->dbg1)
            .center();
    }
    // A weekday row starting on the hour, without caption.
    void storeWeekRow(int code, int hour, const QByteArray& file, const QByteArray& week)
    {
        ExecSql(db, "insert into playad values(" + QByteArray::number(code) + ","
                        + DayFraction(hour, 0, 0) + ",'" + file + "',0,'','" + week + "');");
    }
    // The pick list's highlighted entry.
    static std::string highlighted(QComboBox* box)
    {
        return box->view()->currentIndex().data().toString().toStdString();
    }
    // The stored rows in code order: "code file mute week" (NULL for null), joined by " | ";
    // those of one file when it is named.
    std::string storedRows(const QByteArray& file = {}) const
    {
        return QueryColumn(db, "select \"index\" || ' ' || playlist || ' ' || mute || ' ' || "
                               "ifnull(week, 'NULL') from playad"
                                   + (file.isEmpty() ? "" : " where playlist='" + file + "'")
                                   + " order by \"index\"")
            .join(" | ")
            .toStdString();
    }

    QString db;
};

// The pick list opens on the row's own week; keys that only move change no week, and a week
// changes only when the operator picks another one (Enter on a moved highlight, a click on
// an entry).
TEST_F(GridEditingScreen, TheWeekPickListChangesAWeekOnlyWhenAnotherIsPicked)
{
    storeWeekRow(2090000, 9, "mon.mpg", "星期一");
    storeWeekRow(4100000, 10, "wed.mpg", "星期三");
    showQueryGridEditing();
    TMainForm& f = *form;

    enum class End { Enter, ClickAway, PickFriday };
    struct Case {
        const char* what;
        std::vector<Qt::Key> keys;
        End end;
        const char* opensOn; // the week the pick list shows highlighted
        const char* stored;  // the Monday row afterwards
    };
    const Case cases[] = {
        {"Enter at once", {}, End::Enter, "星期一", "2090000 mon.mpg 0 星期一"},
        {"Down, click away", {Qt::Key_Down}, End::ClickAway, "星期一", "2090000 mon.mpg 0 星期一"},
        {"Up Up, click away",
         {Qt::Key_Up, Qt::Key_Up},
         End::ClickAway,
         "星期一",
         "2090000 mon.mpg 0 星期一"},
        {"Down, Enter", {Qt::Key_Down}, End::Enter, "星期一", "3090000 mon.mpg 0 星期二"},
        {"Enter on Tuesday", {}, End::Enter, "星期二", "3090000 mon.mpg 0 星期二"},
        {"Up, Enter", {Qt::Key_Up}, End::Enter, "星期二", "2090000 mon.mpg 0 星期一"},
        {"a click on Friday", {}, End::PickFriday, "星期一", "6090000 mon.mpg 0 星期五"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clickCell(1, 2);
        Press(Qt::Key_Escape);
        clickCell(0, 0);
        QComboBox* box = OpenPickList();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(highlighted(box), c.opensOn);
        EXPECT_EQ(box->currentText().toStdString(), c.opensOn);
        for (Qt::Key key : c.keys)
            Press(key);
        switch (c.end) {
        case End::Enter:
            Press(Qt::Key_Return);
            break;
        case End::ClickAway:
            clickCell(1, 2);
            break;
        case End::PickFriday: {
            const QModelIndex friday = box->view()->model()->index(box->findText("星期五"), 0);
            ClickAt(box->view()->viewport(), box->view()->visualRect(friday).center());
            break;
        }
        }
        if (OpenPickList() != nullptr)
            Press(Qt::Key_Escape);
        clickCell(1, 2); // leaving the row stores it
        if (OpenPickList() != nullptr)
            Press(Qt::Key_Escape);
        EXPECT_EQ(storedRows("mon.mpg"), c.stored);
        EXPECT_EQ(storedRows("wed.mpg"), "4100000 wed.mpg 0 星期三");
    }

    // With the pick list closed, Down moves to the next row and Up back; no week changes.
    clickCell(0, 0);
    Press(Qt::Key_Escape);
    ASSERT_EQ(OpenPickList(), nullptr);
    Press(Qt::Key_Down);
    EXPECT_EQ(f.dbg1->currentIndex().row(), 1);
    Press(Qt::Key_Escape);
    Press(Qt::Key_Up);
    EXPECT_EQ(f.dbg1->currentIndex().row(), 0);
    Press(Qt::Key_Escape);
    clickCell(1, 2);
    EXPECT_EQ(storedRows(), "4100000 wed.mpg 0 星期三 | 6090000 mon.mpg 0 星期五");
    EXPECT_EQ(dialogs.messages().size(), 1u) << dialogs.log().join('\n').toStdString();
}

// A click on a mute box ticks that box only and makes its cell current, whichever editor was
// open on another row; Enter then opens nothing and the other rows stay as they were.
TEST_F(GridEditingScreen, AClickOnAMuteBoxTicksThatBoxOnly)
{
    ExecSql(db, "insert into playad values(80000," + DayFraction(8, 0, 0)
                    + ",'a.mpg',0,'',null);"
                      "insert into playad values(90000,"
                    + DayFraction(9, 0, 0)
                    + ",'b.mpg',0,'',null);"
                      "insert into playad values(100000,"
                    + DayFraction(10, 0, 0) + ",'c.mpg',0,'',null);");
    showQueryGridEditing();
    TMainForm& f = *form;
    struct Case {
        const char* what;
        int editedColumn; // the cell current before the tick, on the first row
        const char* ticked;
    };
    const Case cases[] = {{"from the week cell", 0, "90000 b.mpg 1 NULL"},
                          {"from the file cell", 2, "90000 b.mpg 0 NULL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clickCell(0, c.editedColumn);
        Press(Qt::Key_Escape);
        ASSERT_EQ(OpenPickList(), nullptr);
        ClickAt(f.dbg1->viewport(), checkBoxOf(1, 3));
        EXPECT_EQ(f.dbg1->currentIndex(), f.ds1->index(1, 3));
        EXPECT_EQ(OpenPickList(), nullptr);
        for (int column : {0, 2})
            EXPECT_EQ(f.dbg1->indexWidget(f.ds1->index(1, column)), nullptr) << column;
        Press(Qt::Key_Return);
        EXPECT_EQ(OpenPickList(), nullptr);
        if (OpenPickList() != nullptr)
            Press(Qt::Key_Escape);
        clickCell(2, 4);
        EXPECT_EQ(storedRows(),
                  "80000 a.mpg 0 NULL | " + std::string(c.ticked) + " | 100000 c.mpg 0 NULL");
    }
    EXPECT_EQ(dialogs.messages().size(), 1u) << dialogs.log().join('\n').toStdString();
}

// A file added to a slot whose week was changed and not yet stored: the change is stored
// first and the file goes under the slot's new code; a change the database refuses is
// reported and no file is added. The media of the slot's old code stay under it.
TEST_F(GridEditingScreen, AFileAddedToASlotWithAPendingEditGoesUnderItsNewCode)
{
    ExecSql(db, "insert into slot values(100000," + DayFraction(8, 0, 0) + ","
                    + DayFraction(10, 0, 0)
                    + ",'一周七天');"
                      "insert into slot values(7100000,"
                    + DayFraction(8, 0, 0) + "," + DayFraction(10, 0, 0)
                    + ",'星期六');"
                      "insert into slotrecycle values(100000,'daily.mpg',null);");
    QTemporaryDir media;
    QFile(QDir(media.path()).filePath("new.mpg")).open(QIODevice::WriteOnly);
    QFile(QDir(media.path()).filePath("other.mpg")).open(QIODevice::WriteOnly);
    showWindow(&TMainForm::ts_order, true);
    TMainForm& f = *form;
    f.fllst3->SetDirectory(media.path());
    QTest::qWait(50);
    auto chooseWeek = [&](const QString& week) {
        ClickAt(f.dblkcbb1, f.dblkcbb1->rect().center());
        QComboBox* box = OpenPickList();
        ASSERT_EQ(box, f.dblkcbb1);
        const QModelIndex item = box->view()->model()->index(box->findText(week), 0);
        ClickAt(box->view()->viewport(), box->view()->visualRect(item).center());
    };
    auto doubleClickFile = [&](const QString& name) {
        const QRect item = f.fllst3->visualItemRect(f.fllst3->findItems(name, Qt::MatchExactly)[0]);
        QWindow* window = f.windowHandle();
        const QPoint at = InWindow(f.fllst3->viewport(), item.center());
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        QTest::qWait(50);
    };
    auto slotMedia = [&] {
        return QueryColumn(db, "select \"order\" || ' ' || file from slotrecycle order by rowid")
            .join(" | ")
            .toStdString();
    };
    auto slotRows = [&] {
        return QueryColumn(db, "select id || ' ' || week from slot order by id")
            .join(" | ")
            .toStdString();
    };

    // The every-day slot to Friday: stored as 6100000 before the file goes under it.
    ASSERT_EQ(f.tbl_time->value("id").toInt(), 100000);
    chooseWeek("星期五");
    ASSERT_EQ(f.tbl_time->state(), DataSet::State::Edit);
    doubleClickFile("new.mpg");
    EXPECT_EQ(slotRows(), "6100000 星期五 | 7100000 星期六");
    EXPECT_EQ(slotMedia(), "100000 daily.mpg | 6100000 new.mpg");
    ClickAt(f.btn3, f.btn3->rect().center());
    EXPECT_EQ(f.ds_tList->rowCount(), 1);
    EXPECT_EQ(f.ds_tList->index(0, 0).data().toString().toStdString(), "new.mpg");
    EXPECT_TRUE(dialogs.nothingShown()) << dialogs.log().join('\n').toStdString();

    // To Saturday, whose code the other slot holds: refused with its message, nothing added.
    chooseWeek("星期六");
    doubleClickFile("other.mpg");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.lastMessage().text.toStdString(),
              "已有播放日期和截止时刻都相同的时间段，无法保存这个时间段。请改用其他播放日期或截止时刻。");
    EXPECT_EQ(slotMedia(), "100000 daily.mpg | 6100000 new.mpg");
    EXPECT_EQ(slotRows(), "6100000 星期五 | 7100000 星期六");
}

namespace {

// Types into the control that has the focus, as a keyboard does, after selecting its text.
void TypeOver(const QString& text)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::qWait(50);
}

void PressCtrlDelete()
{
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Delete, Qt::ControlModifier);
    QTest::qWait(50);
}

// The rows a.mpg to f.mpg at 8:00 to 13:00, each with a caption "cap a" ...
QByteArray SixRows()
{
    QByteArray sql;
    for (int i = 0; i < 6; ++i) {
        const QByteArray name(1, char('a' + i));
        sql += "insert into playad values(" + QByteArray::number((8 + i) * 10000) + ","
               + DayFraction(8 + i, 0, 0) + ",'" + name + ".mpg',0,'cap " + name + "',null);";
    }
    return sql;
}

} // namespace

// Ctrl+Delete deletes the current row after the question, wherever the focus is in the grid:
// with the file name's or the caption's editor open (text typed in it or not), with the week
// list dropped down, on the mute box, after Escape. It never edits a cell.
TEST_F(GridEditingScreen, CtrlDeleteDeletesTheRowWhereverTheFocusIsInTheGrid)
{
    ExecSql(db, SixRows());
    showQueryGridEditing();
    TMainForm& f = *form;
    auto rows = [&] {
        return QueryColumn(db, "select playlist || ':' || ad from playad order by \"index\"")
            .join(" | ")
            .toStdString();
    };
    struct Case {
        const char* what;
        int column;
        const char* typed; // typed into the cell's editor first
        bool escape;       // Escape before the key
        MessageAnswer answer;
        const char* after;
    };
    const Case cases[] = {
        {"file name editor", 2, nullptr, false, MessageAnswer::Yes,
         "b.mpg:cap b | c.mpg:cap c | d.mpg:cap d | e.mpg:cap e | f.mpg:cap f"},
        {"file name typed", 2, "zzz", false, MessageAnswer::Yes,
         "c.mpg:cap c | d.mpg:cap d | e.mpg:cap e | f.mpg:cap f"},
        {"caption editor", 4, nullptr, false, MessageAnswer::Yes,
         "d.mpg:cap d | e.mpg:cap e | f.mpg:cap f"},
        {"caption typed, answered No", 4, "new words", false, MessageAnswer::No,
         "d.mpg:cap d | e.mpg:cap e | f.mpg:cap f"},
        {"week list dropped down", 0, nullptr, false, MessageAnswer::Yes,
         "e.mpg:cap e | f.mpg:cap f"},
        {"after Escape", 2, nullptr, true, MessageAnswer::Yes, "f.mpg:cap f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t shown = dialogs.messages().size();
        clickCell(0, c.column);
        if (c.column == 0) {
            ASSERT_NE(OpenPickList(), nullptr);
        }
        if (c.typed)
            TypeOver(QString::fromUtf8(c.typed));
        if (c.escape)
            Press(Qt::Key_Escape);
        dialogs.answerMessage(c.answer);
        PressCtrlDelete();
        ASSERT_EQ(dialogs.messages().size(), shown + 1);
        EXPECT_EQ(dialogs.lastMessage().text.toStdString(), "删除当前记录吗？");
        EXPECT_EQ(dialogs.lastMessage().caption.toStdString(), "确认");
        EXPECT_EQ(dialogs.lastMessage().buttons, MessageButtons::YesNo);
        if (c.answer == MessageAnswer::No) {
            // Kept, and the typed caption stays pending on its row: Escape drops it.
            EXPECT_EQ(f.ds1->index(0, 4).data().toString().toStdString(), c.typed);
            Press(Qt::Key_Escape);
            EXPECT_EQ(f.ds1->index(0, 4).data().toString().toStdString(), "cap d");
        }
        clickCell(f.ds1->rowCount() - 1, 2); // leaving the row stores what is pending
        Press(Qt::Key_Escape);
        EXPECT_EQ(rows(), c.after);
    }

    // From the mute column, reached with the arrow key.
    clickCell(0, 2);
    Press(Qt::Key_Escape);
    Press(Qt::Key_Right);
    ASSERT_EQ(f.dbg1->currentIndex(), f.ds1->index(0, 3));
    PressCtrlDelete();
    EXPECT_EQ(dialogs.lastMessage().text.toStdString(), "删除当前记录吗？");
    EXPECT_EQ(rows(), "");
}

// The question in the traditional interface.
TEST_F(GridEditingScreen, TheRowDeletionAsksInTheInterfaceLanguage)
{
    writeLanguageChoice("1");
    ExecSql(db, SixRows());
    showQueryGridEditing();
    clickCell(2, 4);
    PressCtrlDelete();
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.lastMessage().text.toStdString(), "刪除當前記錄嗎？");
    EXPECT_EQ(dialogs.lastMessage().caption.toStdString(), "確認");
    EXPECT_EQ(QueryColumn(db, "select count(*) from playad").join("").toStdString(), "5");
}

// Ending edit mode stores what is typed in a cell whose editor is still open: a file name as
// well as a caption, and the grid shows what is stored.
TEST_F(GridEditingScreen, EndingEditModeStoresTheTextOfTheOpenEditor)
{
    ExecSql(db, SixRows());
    showQueryGridEditing();
    TMainForm& f = *form;
    struct Case {
        const char* what;
        int column;
        const char* typed;
        const char* stored; // row 1 afterwards, "file:caption"
    };
    const Case cases[] = {
        {"a file name", 2, "zzz.mpg", "zzz.mpg:cap a"},
        {"a caption", 4, "new caption", "zzz.mpg:new caption"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (f.btn_mTime->text() != "完成修改列表")
            ClickAt(f.btn_mTime, f.btn_mTime->rect().center());
        clickCell(0, c.column);
        TypeOver(QString::fromUtf8(c.typed));
        ClickAt(f.btn_mTime, f.btn_mTime->rect().center());
        EXPECT_EQ(f.btn_mTime->text().toStdString(), "修改播放列表");
        EXPECT_EQ(QueryColumn(db, "select playlist || ':' || ad from playad where \"index\"=80000")
                      .join("")
                      .toStdString(),
                  c.stored);
        EXPECT_EQ(f.ds1->index(0, c.column).data().toString().toStdString(), c.typed);
        EXPECT_EQ(f.tbl1->state(), DataSet::State::Browse);
    }
    for (const MessageBoxRequest& m : dialogs.messages())
        EXPECT_EQ(m.icon, MessageIcon::Information) << m.text.toStdString();
}

// The text cells take at most 255 characters, as play.mdb holds, so that a long caption or
// file name is stored cut instead of locking the row.
TEST_F(GridEditingScreen, TextCellsStopAt255Characters)
{
    ExecSql(db, SixRows());
    showQueryGridEditing();
    TMainForm& f = *form;
    const QString typed(300, u'x');
    for (int column : {2, 4}) {
        SCOPED_TRACE(column);
        clickCell(0, column);
        TypeOver(typed);
        clickCell(1, 4);
        Press(Qt::Key_Escape);
    }
    EXPECT_EQ(QueryColumn(db, "select length(playlist) || ' ' || length(ad) from playad "
                              "where \"index\"=80000")
                  .join("")
                  .toStdString(),
              "255 255");
    EXPECT_EQ(f.ds1->index(0, 4).data().toString(), QString(255, u'x'));
    EXPECT_EQ(dialogs.messages().size(), 1u) << dialogs.log().join('\n').toStdString();
}

// The rotation list's caption stops at 255 characters as well.
TEST_F(GridEditingScreen, TheRotationCaptionStopsAt255Characters)
{
    ExecSql(db, "insert into recycle values(1,'a.mpg',null);");
    showWindow(&TMainForm::ts_order);
    TMainForm& f = *form;
    const QModelIndex caption = f.dbg_orderlist->model()->index(0, 1);
    ClickAt(f.dbg_orderlist->viewport(), f.dbg_orderlist->visualRect(caption).center());
    QTest::mouseDClick(f.dbg_orderlist->viewport(), Qt::LeftButton, {},
                       f.dbg_orderlist->visualRect(caption).center());
    QTest::qWait(50);
    TypeOver(QString(300, u'x'));
    ClickAt(f.btn3, f.btn3->rect().center());
    EXPECT_EQ(QueryColumn(db, "select length(ad) from recycle").join("").toStdString(), "255");
    EXPECT_TRUE(dialogs.nothingShown()) << dialogs.log().join('\n').toStdString();
}

// A change that the database refuses locks nothing: it is told in the interface's words, and
// Escape drops it, after which the operator leaves the row and ends edit mode.
TEST_F(GridEditingScreen, ARefusedChangeIsToldAndEscapeDropsIt)
{
    storeWeekRow(2090000, 9, "mon.mpg", "星期一");
    storeWeekRow(3090000, 9, "tue.mpg", "星期二");
    showQueryGridEditing();
    TMainForm& f = *form;
    const std::string before = "2090000 mon.mpg 0 星期一 | 3090000 tue.mpg 0 星期二";
    const std::string refusal =
        "播放列表中已有播放日期和播放时刻都相同的条目，无法保存这一行。请改用其他播放日期或播放时"
        "刻，或按Esc键放弃对这一行的修改。";
    // Monday's row to Tuesday, the code of the other row.
    clickCell(1, 2);
    Press(Qt::Key_Escape);
    clickCell(0, 0);
    QComboBox* box = OpenPickList();
    ASSERT_NE(box, nullptr);
    const QModelIndex tuesday = box->view()->model()->index(box->findText("星期二"), 0);
    ClickAt(box->view()->viewport(), box->view()->visualRect(tuesday).center());
    clickCell(1, 2); // refused: the row stays
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.lastMessage().text.toStdString(), refusal);
    EXPECT_EQ(f.dbg1->currentIndex().row(), 0);
    ClickAt(f.btn_mTime, f.btn_mTime->rect().center()); // refused again: edit mode stays
    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.lastMessage().text.toStdString(), refusal);
    EXPECT_EQ(f.btn_mTime->text().toStdString(), "完成修改列表");

    clickCell(0, 4); // back into the grid, on the same row
    Press(Qt::Key_Escape);
    EXPECT_EQ(f.tbl1->state(), DataSet::State::Browse);
    EXPECT_EQ(f.ds1->index(0, 0).data().toString().toStdString(), "星期一");
    clickCell(1, 2);
    EXPECT_EQ(f.dbg1->currentIndex().row(), 1);
    Press(Qt::Key_Escape);
    ClickAt(f.btn_mTime, f.btn_mTime->rect().center());
    EXPECT_EQ(f.btn_mTime->text().toStdString(), "修改播放列表");
    EXPECT_EQ(storedRows(), before);
    EXPECT_EQ(dialogs.messages().size(), 3u) << dialogs.log().join('\n').toStdString();
}
