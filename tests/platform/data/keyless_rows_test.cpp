// The rows of a table without a key of its own (the rotation list) while another program
// compacts the file, copies another list into it or deletes rows: a change or a deletion
// reaches the row that was read, or nothing is written and the edit is dropped.
#include "DataError.h"
#include "DataSet.h"
#include "DatabaseCopy.h"
#include "InterfaceLanguage.h"
#include "PlayDatabase.h"

#include <QFileInfo>
#include <gmock/gmock.h>

namespace {

// Every recycle row in stored order, as "file:ad" ("-" for a null caption).
QStringList Rows(const QString& file)
{
    return QueryColumn(file, "SELECT file || ':' || coalesce(ad, '-') FROM recycle ORDER BY rowid");
}

class KeylessRows : public PlayDatabaseTest {
protected:
    QString file() const { return dir.filePath("play.mdb"); }
    // The rotation a, b, c, d (with twins: a, b, c, c), b deleted, which leaves a gap in the
    // row numbers; read by the set, which stands on c.
    void readRotation(DataSet& rotation, bool twins = false)
    {
        con.execute("DELETE FROM recycle");
        con.execute(QStringLiteral("INSERT INTO recycle VALUES (1,'a.mpg',NULL),(2,'b.mpg',NULL),"
                                   "(3,'c.mpg',NULL),%1")
                        .arg(twins ? "(3,'c.mpg',NULL)" : "(4,'d.mpg',NULL)"));
        con.execute("DELETE FROM recycle WHERE file='b.mpg'");
        rotation.setConnection(&con);
        rotation.setTableName("recycle");
        rotation.open();
        rotation.setRecNo(2);
        ASSERT_EQ(rotation.value("file").toString(), "c.mpg");
    }
    // What another program does meanwhile: runs statements, or copies in another list file
    // whose rotation is x and y.
    void meanwhile(const char* sql)
    {
        if (sql) {
            ExecSql(file(), sql);
            return;
        }
        const QString other = elsewhere.filePath("other.mdb");
        if (!QFileInfo::exists(other)) {
            MakePlayDatabase(elsewhere.path(), "other.mdb");
            ExecSql(other, "INSERT INTO recycle VALUES (1,'x.mpg',NULL),(2,'y.mpg',NULL)");
        }
        ASSERT_NO_THROW(CopyDatabase(other, file()));
    }
    QTemporaryDir elsewhere;
};

const char* const kCopyIn = nullptr;

TEST_F(KeylessRows, ACaptionReachesTheRowReadOrIsRefusedAndDropped)
{
    SetInterfaceLanguage(0);
    const QString gone = QStringLiteral("要修改的行已不在表“recycle”中");
    // Twins renumbered: the row is there more than once, and the operator must read anew.
    const QString rebuilt = QStringLiteral(
        "读取表“recycle”之后，数据库文件已被重建（例如压缩），表中有不止一行与读取时的那一行相同，"
        "无法确定是哪一行，未写入任何内容。请重新打开该页面，再进行修改。");
    struct Case {
        const char* what;
        bool twins;
        const char* meanwhile;
        QStringList after; // the rows stored afterwards
        bool refused;
    } cases[] = {
        {"nothing changed", false, "", {"a.mpg:-", "c.mpg:hello", "d.mpg:-"}, false},
        {"compacted: the rows renumbered",
         false,
         "VACUUM",
         {"a.mpg:-", "c.mpg:hello", "d.mpg:-"},
         false},
        {"another list copied in", false, kCopyIn, {"x.mpg:-", "y.mpg:-"}, true},
        {"the rows deleted and others added",
         false,
         "DELETE FROM recycle;"
         "INSERT INTO recycle VALUES (1,'p.mpg',NULL),(2,'q.mpg',NULL),(3,'r.mpg',NULL)",
         {"p.mpg:-", "q.mpg:-", "r.mpg:-"},
         true},
        {"the row's caption changed by another program",
         false,
         "UPDATE recycle SET ad='x' WHERE file='c.mpg'",
         {"a.mpg:-", "c.mpg:x", "d.mpg:-"},
         true},
        // Twins are told apart by their row numbers until a compaction renumbers them.
        {"twins, nothing changed", true, "", {"a.mpg:-", "c.mpg:hello", "c.mpg:-"}, false},
        {"twins, compacted", true, "VACUUM", {"a.mpg:-", "c.mpg:-", "c.mpg:-"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataSet rotation;
        readRotation(rotation, c.twins);
        meanwhile(c.meanwhile);
        rotation.edit();
        rotation.setValue("ad", QStringLiteral("hello"));
        if (c.refused) {
            try {
                rotation.post();
                ADD_FAILURE() << "stored";
            } catch (const DataError& e) {
                EXPECT_EQ(e.message(), c.twins ? rebuilt : gone);
            }
            // Dropped: moving on posts nothing again.
            EXPECT_EQ(rotation.state(), DataSet::State::Browse);
            EXPECT_TRUE(rotation.value("ad").isNull());
            EXPECT_NO_THROW(rotation.next());
        } else {
            EXPECT_NO_THROW(rotation.post());
        }
        EXPECT_EQ(Rows(file()), c.after);
    }
}

TEST_F(KeylessRows, ADeletionReachesTheRowReadOrDeletesNothing)
{
    struct Case {
        const char* what;
        const char* meanwhile;
        QStringList after;
        bool refused;
    } cases[] = {
        {"compacted", "VACUUM", {"a.mpg:-", "d.mpg:-"}, false},
        {"another list copied in", kCopyIn, {"x.mpg:-", "y.mpg:-"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataSet rotation;
        readRotation(rotation);
        meanwhile(c.meanwhile);
        if (c.refused)
            EXPECT_THROW(rotation.deleteRecord(), RowGoneError);
        else
            EXPECT_NO_THROW(rotation.deleteRecord());
        EXPECT_EQ(Rows(file()), c.after);
    }
}

} // namespace
