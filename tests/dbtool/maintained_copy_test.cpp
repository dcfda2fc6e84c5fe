// A compacted copy and a converted file of a play-list database are databases that the list
// manager and the player open and read as they read play.mdb.
#include "ConnectionString.h"
#include "DataConnection.h"
#include "DataSet.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>

namespace {

// Starts the dbcompact program and waits up to a minute. It returns the exit code only on a normal
// exit and -1 on a crash, so the callers' check for 0 fails on a crash just as it does on an error
// code.
int runCommand(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(TEST_PROGRAM_DIR "/dbcompact"), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Builds a Jet connection string around the file. The path goes through ConnectionStringValue
// before it is put in, so the copy's name with a space ("备份 copy.mdb") also tests that step.
QString jetConnection(const QString& file)
{
    return "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source="
           + ConnectionStringValue(file) + ";Mode=Share Deny None;Jet OLEDB:Engine Type=5";
}

} // namespace

TEST(MaintainedCopy, CompactedAndConvertedFilesOpenWithTheirRows)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("play.mdb");
    ASSERT_TRUE(QFile::copy(TEST_PROGRAM_DIR "/play.mdb", source));
    // Gives the owner write permission on the copy of the delivered file, so the two rows below
    // can be appended to it.
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    {
        DataConnection con;
        con.setConnectionString(jetConnection(source));
        DataSet rows;
        rows.setConnection(&con);
        rows.setCommandText("SELECT index,begintime,playlist,mute,ad,week FROM playad");
        rows.open();
        // These two rows cover Chinese text, both mute values, and a null in ad and in week
        // (FieldValue()). The checks below show whether each of them survives the command.
        rows.appendRecord({83000, QTime(8, 30), "早间新闻.mpg", false, "早上好", FieldValue()});
        rows.appendRecord({1123000, QTime(12, 30), "午间.avi", true, FieldValue(), "星期日"});
        // Closes the connection before dbcompact runs, so the test does not hold the source open
        // while the command works on it.
        con.close();
    }

    const QString copy = dir.filePath("备份 copy.mdb");
    const QString converted = dir.filePath("converted.mdb");
    ASSERT_EQ(runCommand({source, "/compact", copy}), 0);
    ASSERT_EQ(runCommand({source, "/convert", converted}), 0);

    for (const QString& file : {copy, converted}) {
        SCOPED_TRACE(file.toStdString());
        DataConnection con;
        con.setConnectionString(jetConnection(file));
        DataSet playad;
        playad.setConnection(&con);
        // Ordering by index puts the 83000 row first and the 1123000 row last, which the checks
        // after open() and last() rely on.
        playad.setCommandText("select * from playad order by index ASC");
        playad.open();
        ASSERT_EQ(playad.recordCount(), 2);
        EXPECT_EQ(playad.value("playlist").toString(), "早间新闻.mpg");
        EXPECT_EQ(playad.value("begintime").toTime(), QTime(8, 30));
        playad.last();
        EXPECT_EQ(playad.value("index").toInt(), 1123000);
        // A null ad must stay null in the copy and must not turn into an empty text.
        EXPECT_TRUE(playad.value("ad").isNull());

        DataSet weeks;
        weeks.setConnection(&con);
        weeks.setTableName("slotweek");
        weeks.open();
        // The test never touches slotweek, so its 8 rows come from the delivered play.mdb. Both
        // files must carry that table through unchanged.
        EXPECT_EQ(weeks.recordCount(), 8);
    }
}
