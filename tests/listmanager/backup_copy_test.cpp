// The back-up copy that a build makes of play.mdb is a self-contained file: put on read-only
// media or in a folder its reader may not write, it opens with every row it was made with.
#include "TimedListFixture.h"

#include "ReadOnlyFolder.h"

class BackupCopy : public TimedListTest { };

TEST_F(BackupCopy, OpensFromAFolderThatMayNotBeWritten)
{
    TMainForm& f = startWith(2);
    fillGrid(f.strngrd1, {"9:00:00", "9:10:00", "9:20:00"});
    dialogs.answerMessage(MessageAnswer::Yes);
    f.btn_amakeClick();
    ASSERT_EQ(playad().size(), 3u);
    const QString backup = folder.path(QStringLiteral("Backup"));
    ASSERT_EQ(QDir(backup).entryList(QDir::Files), QStringList{"2026-3-4.mdb"});

    ReadOnlyFolder readOnly(backup);
    REQUIRE_READ_ONLY(readOnly);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(backup + "/2026-3-4.mdb").constData(), &db,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM playad", -1, &count, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    EXPECT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 2) << "the list before the build";
    sqlite3_finalize(count);
    sqlite3_close(db);
}
