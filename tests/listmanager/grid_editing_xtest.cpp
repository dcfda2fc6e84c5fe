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
    ExecSql(db, "insert into playad values(2090000," + DayFraction(9, 0, 0)
                    + ",'mon.mpg',0,'','星期一');"
                      "insert into playad values(4100000,"
                    + DayFraction(10, 0, 0) + ",'wed.mpg',0,'','星期三');");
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
    EXPECT_EQ(slotMedia(), "100000 daily.mpg | 6100000 new.mpg");
    EXPECT_EQ(slotRows(), "6100000 星期五 | 7100000 星期六");
}
