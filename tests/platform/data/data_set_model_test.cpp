// The grid model over a data set: columns, display formats, pending edits held until the
// row is left, insertions dropped when left, refusals reported without leaving the row.
#include "DataSetModel.h"
#include "PlayDatabase.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gmock/gmock.h>

namespace {

class DataSetModelTest : public PlayDatabaseTest {
protected:
    void SetUp() override
    {
        PlayDatabaseTest::SetUp();
        DataSet q;
        q.setConnection(&con);
        q.setCommandText("SELECT index,begintime,playlist,mute,ad,week FROM playad");
        q.open();
        q.appendRecord({80500, "8:05:00", "a.mpg", true, "", "星期一"});
        q.appendRecord({90000, "9:00:00", "b.mpg", false, {}, "星期一"});
        q.appendRecord({100000, "10:00:00", "c.mpg", false, "c caption", "星期二"});
        table.setConnection(&con);
        table.setTableName("playad");
        table.setSort("index");
        table.open();
        GridColumn begin("begintime", "播放时间|播放时刻");
        begin.format = "H:mm:ss";
        begin.readOnly = true;
        GridColumn mute("mute", "静音");
        mute.checkBox = true;
        model.setColumns({{"week", "播放时间|播放日期"},
                          begin,
                          {"playlist", "媒体文件名称"},
                          mute,
                          {"ad", "滚动字幕内容"}});
    }

    QString stored(const QString& field, int code)
    {
        DataSet t;
        t.setConnection(&con);
        t.setTableName("playad");
        t.open();
        EXPECT_TRUE(t.locate("index", code));
        return t.value(field).toString();
    }

    DataSet table;
    DataSetModel model{&table};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(DataSetModelTest, ShowsTheRowsWithTitlesFormatsAndCheckBoxes)
{
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "播放时间|播放时刻");
    EXPECT_EQ(model.headerData(2, Qt::Vertical).toInt(), 3); // record numbers
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "8:05:00");
    EXPECT_EQ(model.data(model.index(0, 3), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.data(model.index(1, 3), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(model.data(model.index(2, 4)).toString(), "c caption");
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 3)) & Qt::ItemIsUserCheckable);

    model.setReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 2), "x.mpg"));

    // The rows follow the set's filter.
    table.setFilter("week='星期二'");
    table.setFiltered(true);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), "c.mpg");
}

TEST_F(DataSetModelTest, AnEditStaysPendingUntilTheRowIsLeft)
{
    QSignalSpy hook(&model, &DataSetModel::valueSet);
    ASSERT_TRUE(model.setData(model.index(1, 4), "new caption"));
    ASSERT_TRUE(model.setData(model.index(1, 3), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(hook.count(), 2);
    EXPECT_EQ(table.state(), DataSet::State::Edit);
    EXPECT_EQ(model.data(model.index(1, 4)).toString(), "new caption");
    EXPECT_EQ(stored("ad", 90000), ""); // not yet stored

    ASSERT_TRUE(model.setCurrentRow(2));
    EXPECT_EQ(table.state(), DataSet::State::Browse);
    EXPECT_EQ(stored("ad", 90000), "new caption");
    EXPECT_EQ(stored("mute", 90000), "True");

    // Editing another row through the grid posts the row left first.
    ASSERT_TRUE(model.setData(model.index(2, 2), "d.mpg"));
    ASSERT_TRUE(model.setData(model.index(0, 2), "e.mpg"));
    EXPECT_EQ(stored("playlist", 100000), "d.mpg");
    table.post();
    EXPECT_EQ(stored("playlist", 80500), "e.mpg");
}

TEST_F(DataSetModelTest, AnInsertionNotPostedIsDroppedWhenTheRowIsLeft)
{
    ASSERT_TRUE(model.insertRows(model.rowCount(), 1));
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.currentRow(), 3);
    ASSERT_TRUE(model.setData(model.index(3, 2), "new.mpg"));
    ASSERT_TRUE(model.setCurrentRow(0));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(table.state(), DataSet::State::Browse);
    EXPECT_EQ(model.currentRow(), 0);
}

TEST_F(DataSetModelTest, ARefusedPostIsReportedAndTheRowStays)
{
    QSignalSpy errors(&model, &DataSetModel::dataError);
    ASSERT_TRUE(model.setCurrentRow(1));
    table.edit();
    table.setValue("index", 80500); // another row's code
    EXPECT_FALSE(model.setCurrentRow(2));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_THAT(errors.at(0).at(0).toString().toStdString(), ::testing::HasSubstr("already has a row with this index"));
    EXPECT_EQ(model.currentRow(), 1);
    EXPECT_EQ(table.state(), DataSet::State::Edit);
    table.cancel();

    // A text too long for its field is refused when the row is posted, on leaving it.
    ASSERT_TRUE(model.setData(model.index(0, 0), QString(300, u'x')));
    EXPECT_FALSE(model.setCurrentRow(1));
    EXPECT_EQ(model.currentRow(), 0);
    EXPECT_EQ(errors.count(), 2);
    table.cancel();

    // A row deleted through the grid leaves the table.
    ASSERT_TRUE(model.removeRows(0, 1));
    EXPECT_EQ(model.rowCount(), 2);
}

// A post that moves the row left in the order: the grid's cursor and values go to the row
// that was meant when the move was asked for, and an editor handing back the text it was
// given writes nothing.
TEST_F(DataSetModelTest, RowsAreMeantByBookmarkAcrossAPostThatMovesOne)
{
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
    table.edit();
    table.setValue("index", 110000); // a.mpg, first, goes last once posted
    ASSERT_TRUE(model.setCurrentRow(2));
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(table.value("playlist").toString(), "c.mpg");
    EXPECT_EQ(model.currentRow(), 1);
    EXPECT_EQ(model.data(model.index(2, 2)).toString(), "a.mpg");

    table.setRecNo(3);
    table.edit();
    table.setValue("index", 70000);                               // a.mpg again, now first
    ASSERT_TRUE(model.setData(model.index(1, 4), "new caption")); // c.mpg, shown second
    EXPECT_EQ(table.value("playlist").toString(), "c.mpg");
    EXPECT_EQ(stored("ad", 100000), "c caption");
    table.post();
    EXPECT_EQ(stored("ad", 100000), "new caption");
    EXPECT_EQ(stored("playlist", 70000), "a.mpg");

    ASSERT_TRUE(model.setData(model.index(1, 4), "")); // b's caption, null
    EXPECT_EQ(table.state(), DataSet::State::Browse);
    DataSet t;
    t.setConnection(&con);
    t.setCommandText("SELECT * FROM playad WHERE ad IS NULL");
    t.open();
    EXPECT_EQ(t.recordCount(), 1);
}

} // namespace
