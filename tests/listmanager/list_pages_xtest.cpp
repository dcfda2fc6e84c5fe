// The rotation page in slot mode and the query page with stored rows, and the print preview
// of the query grid, on a real X display: screenshots under build/screenshots/ to look at,
// and the slot grid whole on a small screen.
#include "MainFormFixture.h"
#include "PlayListRows.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "GridPages.h"
#include "GridPreviewDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

// Fixture that fills play.mdb with slot, recycle and Wednesday rows before each test and saves
// grabs of windows into a screenshots folder under the build tree.
class ListPagesScreen : public MainFormTest {
protected:
    // Starts from an empty database in language choice "0", then inserts every row with one SQL
    // batch, so both tests open the window over the same stored data.
    void SetUp() override
    {
        writeDatabase(0);
        writeLanguageChoice("0");
        const QString db = folder.path(QStringLiteral("play.mdb"));
        QByteArray sql;
        const char* weeks[] = {"星期一", "星期三", "星期五"};
        for (int i = 0; i < 3; ++i) {
            // day runs 2, 4, 6 alongside 星期一, 星期三, 星期五; the index is day * 1000000 + 100000, e.g.
            // 2100000 for the first slot.
            const int day = 2 + 2 * i;
            sql += "insert into slot values(" + QByteArray::number(day * 1000000 + 100000) + ","
                   + DayFraction(8, 0, 0) + "," + DayFraction(10, 0, 0) + ",'" + weeks[i] + "');";
        }
        // Four recycle rows, morning0.mpg to morning3.mpg, all under 2100000, the first slot's
        // index; only the second (i == 1) carries a text.
        for (int i = 0; i < 4; ++i)
            sql += "insert into slotrecycle values(2100000,'morning" + QByteArray::number(i)
                   + ".mpg','" + (i == 1 ? QByteArray("早上好，欢迎光临") : QByteArray()) + "');";
        // Twelve Wednesday rows, one per hour from 8:00 to 19:00, with index 4000000 + h * 10000,
        // e.g. h = 8 gives 4080000; rows 0, 3, 6, 9 get flag 1 and rows 0, 4, 8 get a text.
        for (int i = 0; i < 12; ++i) {
            const int h = 8 + i;
            sql += "insert into playad values(" + QByteArray::number(4000000 + h * 10000) + ","
                   + DayFraction(h, 0, 0) + ",'clip" + QByteArray::number(i) + ".mpg',"
                   + (i % 3 == 0 ? "1" : "0") + ",'"
                   + (i % 4 == 0 ? QByteArray("今日特价商品，欢迎选购") : QByteArray())
                   + "','星期三');";
        }
        ExecSql(db, sql);
        shots = QStringLiteral(TEST_BINARY_DIR "/screenshots");
        // mkpath creates the folder when it is missing, so the saves do not fail on a fresh build
        // tree.
        QDir().mkpath(shots);
    }
    void save(QWidget* w, const QString& name)
    {
        // The short wait lets pending events paint before the grab, so the picture shows the
        // widget's latest state.
        QTest::qWait(100);
        // A failed save fails the test but lets the remaining steps run.
        EXPECT_TRUE(w->grab().save(shots + "/" + name));
    }

    QString shots;
};

TEST_F(ListPagesScreen, RotationAndQueryPagesWithDataAndThePrintPreview)
{
    TMainForm& f = start();
    f.resize(1280, 800);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Slot mode is set before the rotation page is shown, so the page opens over the three slot
    // rows from SetUp.
    f.chk_slot->setChecked(true);
    showPage(f.ts_order);
    EXPECT_EQ(f.tbl_time->recordCount(), 3);
    save(&f, "order_slots.png");
    f.chk_slot->setChecked(false);
    // The handler is called after the box is unchecked, so the page has taken the change before
    // the next grab.
    f.chk_slotClick();
    save(&f, "order_plain.png");

    showPage(f.ts_modify);
    EXPECT_EQ(f.tbl1->recordCount(), 12);
    // The same title is clicked again right after the grab, and btn_mTimeClick is called once on
    // each side of its grab, so those states last only for their screenshots.
    f.dbg1TitleBtnClick(1);
    save(&f, "modify_sorted.png");
    f.dbg1TitleBtnClick(1);
    f.btn_mTimeClick();
    save(&f, "modify_editing.png");
    f.btn_mTimeClick();

    bool previewShown = false;
    // The fixture hands the modal dialog to this callback; twelve rows fit on one page. The
    // preview is shown at a fixed size and waited for before the grab, then closed.
    answerModal = [&](QDialog& dialog) {
        auto* preview = qobject_cast<GridPreviewDialog*>(&dialog);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->Pages().PageCount(), 1);
        preview->resize(1000, 760);
        preview->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
        QTest::qWait(300);
        save(preview, "modify_print_preview.png");
        previewShown = true;
        preview->close();
    };
    f.btn6Click();
    // previewShown proves the callback ran, and modalShown.back() names the dialog's class.
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(modalShown.back(), "GridPreviewDialog");
}

// On a 1024x768 screen the slot grid shows its three columns whole, without a scroll bar.
TEST_F(ListPagesScreen, TheSlotGridFitsASmallScreen)
{
    TMainForm& f = start();
    f.resize(1024, 740);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.chk_slot->setChecked(true);
    showPage(f.ts_order);
    save(&f, "order_slots_1024.png");
    EXPECT_FALSE(f.dbg_slot->horizontalScrollBar()->isVisible());
    const QHeaderView* titles = f.dbg_slot->horizontalHeader();
    // The right edge of the third column must lie inside the viewport, so all three columns are
    // whole.
    EXPECT_LE(titles->sectionViewportPosition(2) + titles->sectionSize(2),
              f.dbg_slot->viewport()->width());
    for (int column = 0; column < 3; ++column) {
        const int text = f.dbg_slot->fontMetrics().horizontalAdvance(
            f.ds_time->index(0, column).data().toString());
        // Each first-row cell must fit its column with 6 pixels to spare: 80 pixels of text needs
        // a section of 86 or more.
        EXPECT_LE(text + 6, titles->sectionSize(column)) << column;
    }
}
