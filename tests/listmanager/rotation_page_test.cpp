// The rotation page's handlers on a scratch play.mdb: new slots and their codes, slot edits
// that move the media list, deletions, and media added by double-click and by drop.
#include "MainFormFixture.h"
#include "PlayListRows.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "DatabaseCopy.h"
#include "GridFooter.h"
#include "MessageText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

class RotationPage : public MainFormTest {
protected:
    void SetUp() override
    {
        writeDatabase(0);
        writeLanguageChoice("0");
        db = folder.path(QStringLiteral("play.mdb"));
    }
    // A slot row and its media, stored before the window starts.
    void storeSlot(int code, const char* week, QTime start, QTime end)
    {
        ExecSql(db, "insert into slot values(" + QByteArray::number(code) + ","
                        + DayFraction(start.hour(), start.minute(), start.second()) + ","
                        + DayFraction(end.hour(), end.minute(), end.second()) + ",'" + week
                        + "');");
    }
    void storeMedium(int code, const char* file)
    {
        ExecSql(db, "insert into slotrecycle values(" + QByteArray::number(code) + ",'" + file
                        + "',null);");
    }
    // Shows the page in slot mode.
    TMainForm& startInSlotMode()
    {
        TMainForm& f = start();
        f.chk_slot->setChecked(true);
        showPage(f.ts_order);
        return f;
    }
    QStringList mediaShown() const
    {
        QStringList files;
        for (int r = 0; r < form->ds_tList->rowCount(); ++r)
            files << form->ds_tList->index(r, 0).data().toString();
        return files;
    }

    QString db;
};

TEST_F(RotationPage, SlotModeOpensTheSlotTablesAndTheMediaOfTheFirstSlot)
{
    storeSlot(4100000, "星期三", QTime(8, 0), QTime(10, 0));
    storeMedium(4100000, "a.mpg");
    storeMedium(5100000, "other.mpg");
    TMainForm& f = startInSlotMode();
    EXPECT_TRUE(f.tbl_time->active());
    EXPECT_TRUE(f.tbl_slotweek->active());
    EXPECT_TRUE(f.btn_newslot->isEnabled());
    EXPECT_EQ(f.dbg_orderlist->model(), f.ds_tList);
    EXPECT_EQ(f.grp12->title(), f.FInfoText[7]);
    EXPECT_EQ(f.dblkcbb1->count(), 8);
    EXPECT_EQ(f.dblkcbb1->currentText(), "星期三");
    EXPECT_EQ(f.ddtp_end->time(), QTime(10, 0));
    EXPECT_EQ(mediaShown(), QStringList{"a.mpg"});
    EXPECT_EQ(f.dbg_slotFooter->CellText(2), "1");
    EXPECT_EQ(f.dbg_orderlistFooter->CellText(0), "媒体文件共计：1个");

    f.chk_slot->setChecked(false);
    f.chk_slotClick();
    EXPECT_FALSE(f.tbl_time->active());
    EXPECT_FALSE(f.btn_newslot->isEnabled());
    EXPECT_EQ(f.dbg_orderlist->model(), f.ds_recycle);
    EXPECT_EQ(f.grp12->title(), f.FInfoText[8]);
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(RotationPage, NewSlotsTakeTheDayCodeOfTheWeekItem)
{
    struct Case {
        int item;
        const char* week;
        int code;
    };
    TMainForm& f = startInSlotMode();
    for (const Case& c : {Case{4, "星期三", 4100000}, Case{0, "一周七天", 100000}}) {
        f.cbb2->setCurrentIndex(c.item);
        f.dtp1->setTime(QTime(8, 0));
        f.dtp2->setTime(QTime(10, 0));
        f.btn_newslotClick();
        EXPECT_EQ(QueryColumn(db, "select week from slot where id=" + QByteArray::number(c.code)),
                  QStringList{c.week});
    }
    EXPECT_EQ(f.tbl_time->recordCount(), 2);
    // Ordered by code, the every-day slot comes first.
    EXPECT_EQ(f.ds_time->index(0, 0).data().toString(), "一周七天");
    EXPECT_EQ(f.ds_time->index(0, 2).data().toString(), "10:00:00");
    EXPECT_TRUE(dialogs.nothingShown());

    // A code that is taken is dropped without a word.
    f.btn_newslotClick();
    EXPECT_EQ(f.tbl_time->recordCount(), 2);
    EXPECT_EQ(f.tbl_time->state(), DataSet::State::Browse);
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(RotationPage, ASlotThatDoesNotEndAfterItsStartIsRefused)
{
    storeSlot(4100000, "星期三", QTime(8, 0), QTime(10, 0));
    TMainForm& f = startInSlotMode();
    // Shown at 23:30 the page proposes 23:30 to 0:30, which ends before it starts.
    EXPECT_EQ(f.dtp2->time(), QTime(0, 30));
    f.btn_newslotClick();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().text, GetMessageText("B18", 0));
    EXPECT_EQ(dialogs.lastMessage().caption, GetMessageText("A245", 0));
    EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Error);
    EXPECT_TRUE(dialogs.lastMessage().topmost);
    EXPECT_EQ(dialogs.lastMessage().owner, nullptr);

    // After deleting every slot both pickers show the same time: refused again.
    dialogs.answerMessage(MessageAnswer::Yes);
    f.pmdt_allClick();
    EXPECT_EQ(dialogs.lastMessage().text, GetMessageText("B20", 0));
    EXPECT_EQ(dialogs.lastMessage().caption, "操作确认");
    EXPECT_EQ(dialogs.lastMessage().buttons, MessageButtons::YesNo);
    EXPECT_EQ(f.dtp1->time(), f.dtp2->time());
    EXPECT_EQ(f.tbl_time->recordCount(), 0);
    f.btn_newslotClick();
    EXPECT_EQ(dialogs.lastMessage().text, GetMessageText("B18", 0));
    EXPECT_EQ(QueryColumn(db, "select count(*) from slot"), QStringList{"0"});
}

TEST_F(RotationPage, EditingASlotsWeekMovesItsMediaList)
{
    storeSlot(4100000, "星期三", QTime(8, 0), QTime(10, 0));
    storeMedium(4100000, "wed1.mpg");
    storeMedium(4100000, "wed2.mpg");
    storeMedium(6100000, "fri.mpg");
    TMainForm& f = startInSlotMode();
    ASSERT_EQ(mediaShown(), (QStringList{"wed1.mpg", "wed2.mpg"}));

    f.dblkcbb1->setCurrentIndex(f.dblkcbb1->findText("星期五"));
    emit f.dblkcbb1->activated(f.dblkcbb1->currentIndex());
    // The code follows before anything is stored.
    EXPECT_EQ(f.tbl_time->state(), DataSet::State::Edit);
    EXPECT_EQ(f.tbl_time->value("id").toInt(), 6100000);
    EXPECT_EQ(QueryColumn(db, "select id from slot"), QStringList{"4100000"});

    f.btn3Click();
    EXPECT_EQ(QueryColumn(db, "select id || week from slot"), QStringList{"6100000星期五"});
    EXPECT_EQ(mediaShown(), QStringList{"fri.mpg"});
    EXPECT_EQ(QueryColumn(db, "select count(*) from slotrecycle where \"order\"=4100000"),
              QStringList{"2"});

    // Changing only the start keeps the code; the end changes it when the editor is left.
    f.ddtp_start->setTime(QTime(9, 0));
    EXPECT_EQ(f.tbl_time->value("id").toInt(), 6100000);
    f.ddtp_end->setTime(QTime(11, 0));
    emit f.ddtp_end->editingFinished();
    EXPECT_EQ(f.tbl_time->value("id").toInt(), 6110000);
    f.btn3Click();
    EXPECT_EQ(QueryColumn(db, "select id from slot"), QStringList{"6110000"});
    EXPECT_TRUE(mediaShown().isEmpty());
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(RotationPage, ASlotDeletedAndMadeAgainShowsItsMediaAgain)
{
    storeSlot(4100000, "星期三", QTime(8, 0), QTime(10, 0));
    storeMedium(4100000, "wed.mpg");
    TMainForm& f = startInSlotMode();
    dialogs.answerMessage(MessageAnswer::No);
    f.pmdt_currentClick();
    EXPECT_EQ(f.tbl_time->recordCount(), 1);
    dialogs.answerMessage(MessageAnswer::Yes);
    f.pmdt_currentClick();
    EXPECT_EQ(dialogs.lastMessage().text, GetMessageText("B19", 0));
    EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Question);
    EXPECT_EQ(f.tbl_time->recordCount(), 0);
    EXPECT_TRUE(mediaShown().isEmpty());

    f.cbb2->setCurrentIndex(4);
    f.dtp1->setTime(QTime(9, 0));
    f.dtp2->setTime(QTime(10, 0));
    f.btn_newslotClick();
    EXPECT_EQ(mediaShown(), QStringList{"wed.mpg"});
}

TEST_F(RotationPage, DeletingAllMediaTakesOnlyThoseOfTheCurrentSlot)
{
    storeSlot(2100000, "星期一", QTime(8, 0), QTime(10, 0));
    storeSlot(3100000, "星期二", QTime(8, 0), QTime(10, 0));
    storeMedium(2100000, "mon1.mpg");
    storeMedium(2100000, "mon2.mpg");
    storeMedium(3100000, "tue.mpg");
    TMainForm& f = startInSlotMode();
    f.pmdl_allClick();
    EXPECT_TRUE(mediaShown().isEmpty());
    EXPECT_EQ(QueryColumn(db, "select file from slotrecycle"), QStringList{"tue.mpg"});
    // On an empty list it does nothing.
    f.pmdl_allClick();
    EXPECT_EQ(QueryColumn(db, "select count(*) from slotrecycle"), QStringList{"1"});
    f.dbg_slot->selectRow(1);
    EXPECT_EQ(mediaShown(), QStringList{"tue.mpg"});
    f.pmdl_currentClick();
    EXPECT_EQ(QueryColumn(db, "select count(*) from slotrecycle"), QStringList{"0"});
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(RotationPage, DroppedFilesAreAddedInListOrder)
{
    QTemporaryDir media;
    for (int i = 0; i < 200; ++i) {
        QFile file(
            QDir(media.path()).filePath(QStringLiteral("clip%1.mpg").arg(i, 3, 10, QChar(u'0'))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ExecSql(db, "insert into recycle values(7, 'kept.mpg', 'x');");
    TMainForm& f = start();
    showPage(f.ts_order);
    f.fllst3->SetDirectory(media.path());
    ASSERT_EQ(f.fllst3->Count(), 200);
    f.fllst3->SelectAll();
    f.fllst3EndDrag(f.dbg_slot); // not the list: nothing
    EXPECT_EQ(f.tbl_recycle->recordCount(), 1);
    f.fllst3EndDrag(f.dbg_orderlist->viewport());
    EXPECT_EQ(f.tbl_recycle->recordCount(), 201);
    const QStringList files = QueryColumn(db, "select file from recycle order by rowid");
    ASSERT_EQ(files.size(), 201);
    EXPECT_EQ(files[1], "clip000.mpg");
    EXPECT_EQ(files[200], "clip199.mpg");
    EXPECT_TRUE(std::is_sorted(files.begin() + 1, files.end()));
    // The id is the row count plus one at each addition.
    EXPECT_EQ(QueryColumn(db, "select id from recycle order by rowid desc limit 1"),
              QStringList{"201"});
    EXPECT_EQ(f.dbg_orderlistFooter->CellText(0), "媒体文件共计：201个");
    EXPECT_TRUE(f.dbg_orderlistDragOver(f.fllst3));
    EXPECT_FALSE(f.dbg_orderlistDragOver(f.fllst1));

    // Slot mode without a slot: a medium has no slot to belong to and is not stored.
    f.chk_slot->setChecked(true);
    f.chk_slotClick();
    f.fllst3->ClearSelection();
    f.fllst3->SetSelected(0, true);
    f.fllst3->SetItemIndex(0);
    f.fllst3DblClick();
    EXPECT_EQ(QueryColumn(db, "select count(*) from slotrecycle"), QStringList{"0"});
    EXPECT_TRUE(dialogs.nothingShown());
}

// Files added together to a slot whose week change is pending: the change is stored once,
// before the first file, and every file goes under the new code; a change the database
// refuses is reported once and no file is added, whichever way the files come.
TEST_F(RotationPage, FilesAddedTogetherStoreAPendingSlotEditOnce)
{
    storeSlot(100000, "一周七天", QTime(8, 0), QTime(10, 0));
    storeSlot(7100000, "星期六", QTime(8, 0), QTime(10, 0));
    QTemporaryDir media;
    for (const char* name : {"a.mpg", "b.mpg"})
        QFile(QDir(media.path()).filePath(name)).open(QIODevice::WriteOnly);
    TMainForm& f = startInSlotMode();
    f.fllst3->SetDirectory(media.path());
    auto changeWeek = [&](const char* week) {
        f.dblkcbb1->setCurrentIndex(f.dblkcbb1->findText(week));
        emit f.dblkcbb1->activated(f.dblkcbb1->currentIndex());
    };
    auto slotMedia = [&] {
        return QueryColumn(db, "select \"order\" || file from slotrecycle order by rowid");
    };

    changeWeek("星期五");
    f.fllst3->SelectAll();
    f.fllst3EndDrag(f.dbg_orderlist->viewport());
    EXPECT_EQ(QueryColumn(db, "select id from slot order by id"),
              (QStringList{"6100000", "7100000"}));
    EXPECT_EQ(slotMedia(), (QStringList{"6100000a.mpg", "6100000b.mpg"}));
    EXPECT_TRUE(dialogs.nothingShown());

    // Saturday's code is the other slot's: refused each time, with one box.
    const std::vector<std::function<void()>> walks = {
        [&] { f.fllst3EndDrag(f.dbg_orderlist->viewport()); }, [&] { f.pm_msAddClick(); },
        [&] { f.mni_msAddallClick(); }};
    for (size_t i = 0; i < walks.size(); ++i) {
        SCOPED_TRACE(i);
        changeWeek("星期六");
        f.fllst3->SelectAll();
        walks[i]();
        EXPECT_EQ(dialogs.messages().size(), i + 1);
        EXPECT_EQ(slotMedia(), (QStringList{"6100000a.mpg", "6100000b.mpg"}));
    }
}

TEST_F(RotationPage, ACaptionTypedIntoTheListIsStoredByTheButton)
{
    ExecSql(db, "insert into recycle values(1, 'a.mpg', null);");
    TMainForm& f = start();
    showPage(f.ts_order);
    ASSERT_TRUE(f.ds_recycle->setData(f.ds_recycle->index(0, 1), "欢迎"));
    EXPECT_EQ(QueryColumn(db, "select ad from recycle"), QStringList{"NULL"});
    f.btn3Click();
    EXPECT_EQ(QueryColumn(db, "select ad from recycle"), QStringList{"欢迎"});
    // The file name column takes no typing.
    EXPECT_FALSE(f.ds_recycle->setData(f.ds_recycle->index(0, 0), "b.mpg"));
}

// Another program compacts play.mdb (which renumbers the rotation rows, a deleted row leaving
// a gap) or copies another list into it while the page shows the rotation: a caption typed on
// a row reaches that row, or is refused with a message and dropped.
TEST_F(RotationPage, ACaptionTypedAfterTheFileWasRebuiltReachesItsRowOrIsRefused)
{
    QTemporaryDir elsewhere;
    const QString other = QDir(elsewhere.path()).filePath("other.mdb");
    ASSERT_TRUE(QFile::copy(db, other));
    ExecSql(other, "insert into recycle values(1,'m.mpg',null),(2,'n.mpg',null);");
    struct Case {
        const char* what;
        bool newList;
        QStringList after;
        bool refused;
    } cases[] = {
        {"compacted", false, {"a.mpg:-", "c.mpg:hello", "d.mpg:-"}, false},
        {"another list copied in", true, {"m.mpg:-", "n.mpg:-"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExecSql(db, "delete from recycle; insert into recycle values(1,'a.mpg',null),"
                    "(2,'b.mpg',null),(3,'c.mpg',null),(4,'d.mpg',null);"
                    "delete from recycle where file='b.mpg';");
        dialogs.clear();
        TMainForm& f = start();
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        showPage(f.ts_order);
        ASSERT_EQ(f.ds_recycle->index(1, 0).data().toString(), "c.mpg");
        if (c.newList)
            CopyDatabase(other, db);
        else
            ExecSql(db, "vacuum;");

        const QRect cell = f.dbg_orderlist->visualRect(f.ds_recycle->index(1, 1));
        QTest::mouseClick(f.dbg_orderlist->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(f.dbg_orderlist->viewport(), Qt::LeftButton, {}, cell.center());
        auto* editor = f.dbg_orderlist->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, "hello");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::mouseClick(f.btn3, Qt::LeftButton);

        EXPECT_EQ(QueryColumn(db, "select file || ':' || coalesce(ad, '-') from recycle "
                                  "order by rowid"),
                  c.after);
        if (c.refused) {
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_TRUE(dialogs.messageTexts().front().contains("要修改的行已不在表“recycle”中"))
                << dialogs.messageTexts().front().toStdString();
            EXPECT_EQ(f.tbl_recycle->state(), DataSet::State::Browse);
        } else {
            EXPECT_TRUE(dialogs.nothingShown());
        }
    }
}

// A slot edit that the database refuses keeps its slot current: a click on another slot
// leaves the highlight, the editors and the media list on the edited slot, a file added then
// is refused with the edit, and all media deleted are those of the slot whose media are shown.
TEST_F(RotationPage, TheHighlightedSlotIsTheCurrentSlotWhenAnEditIsRefused)
{
    storeSlot(100000, "一周七天", QTime(9, 0), QTime(10, 0));
    storeSlot(6110000, "星期五", QTime(8, 0), QTime(11, 0));
    storeMedium(100000, "daily.mpg");
    storeMedium(6110000, "fri.mpg");
    QTemporaryDir media;
    QFile(QDir(media.path()).filePath("new.mpg")).open(QIODevice::WriteOnly);
    TMainForm& f = startInSlotMode();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.fllst3->SetDirectory(media.path());
    auto clickSlot = [&](int row) {
        const QRect cell = f.dbg_slot->visualRect(f.ds_time->index(row, 0));
        QTest::mouseClick(f.dbg_slot->viewport(), Qt::LeftButton, {}, cell.center());
    };
    auto highlighted = [&] {
        QList<int> rows;
        for (const QModelIndex& index : f.dbg_slot->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    };

    clickSlot(1);
    ASSERT_EQ(mediaShown(), QStringList{"fri.mpg"});
    f.dblkcbb1->setCurrentIndex(f.dblkcbb1->findText("一周七天"));
    emit f.dblkcbb1->activated(f.dblkcbb1->currentIndex());
    f.ddtp_end->setTime(QTime(10, 0));
    emit f.ddtp_end->editingFinished();
    QTest::mouseClick(f.btn3, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1u); // the code is taken
    clickSlot(0);
    EXPECT_EQ(dialogs.messages().size(), 2u);

    EXPECT_EQ(highlighted(), QList<int>{1});
    EXPECT_EQ(f.dbg_slot->currentIndex().row(), 1);
    EXPECT_EQ(f.tbl_time->current(), 1);
    EXPECT_EQ(f.ddtp_start->time(), QTime(8, 0));
    EXPECT_EQ(mediaShown(), QStringList{"fri.mpg"});
    // A file added first stores the pending edit, which is refused again: nothing is added.
    f.fllst3->SetSelected(0, true);
    f.fllst3->SetItemIndex(0);
    f.fllst3DblClick();
    EXPECT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(mediaShown(), QStringList{"fri.mpg"});
    EXPECT_EQ(QueryColumn(db, "select count(*) from slotrecycle where file='new.mpg'"),
              QStringList{"0"});
    // Deleting all media takes those shown, not those of the code not yet stored.
    f.pmdl_allClick();
    EXPECT_TRUE(mediaShown().isEmpty());
    EXPECT_EQ(QueryColumn(db, "select file from slotrecycle"), QStringList{"daily.mpg"});

    // Put right, the edit is stored and the other slot can be chosen.
    f.ddtp_end->setTime(QTime(11, 0));
    emit f.ddtp_end->editingFinished();
    QTest::mouseClick(f.btn3, Qt::LeftButton);
    clickSlot(0);
    EXPECT_EQ(QueryColumn(db, "select id || week from slot order by id"),
              (QStringList{"100000一周七天", "110000一周七天"}));
    EXPECT_EQ(highlighted(), QList<int>{0});
    EXPECT_EQ(f.tbl_time->current(), 0);
    EXPECT_EQ(mediaShown(), QStringList{"daily.mpg"});
    EXPECT_EQ(dialogs.messages().size(), 3u);
}

TEST_F(RotationPage, ClosingTheWindowInSlotModeClosesTheSlotTablesWhileItIsWhole)
{
    storeSlot(4100000, "星期三", QTime(8, 0), QTime(10, 0));
    TMainForm& f = startInSlotMode();
    ASSERT_TRUE(f.tbl_time->active());
    // Everything the probe looks at is taken before the window starts to go.
    const QObject* window = &f;
    const QComboBox* week = f.dblkcbb1;
    struct Seen {
        bool whole;
        QString week;
    };
    std::vector<Seen> seen;
    QObject probe;
    QObject::connect(f.tbl_time, &DataSet::stateChanged, &probe, [&] {
        seen.push_back({qobject_cast<const TMainForm*>(window) != nullptr, week->currentText()});
    });

    form.reset();
    ASSERT_FALSE(seen.empty());
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.whole);
        // No handler of the window runs on the way out: the slot editors keep their value.
        EXPECT_EQ(s.week, "星期三");
    }
}
