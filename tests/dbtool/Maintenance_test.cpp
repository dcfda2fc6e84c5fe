// The whole road: Quarsel reads the registered command, and the command it starts (the real
// one from the program folder) writes the compacted copy the operator chose.
#include "Registry.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace quarsel;

namespace {

TEST(QuarselMaintenance, TheRegisteredCommandWritesTheChosenCopy)
{
    QTemporaryDir dir;
    qputenv("LUMARRA_REGISTRY_USER", dir.filePath("registry.json").toUtf8());
    ASSERT_TRUE(RegisterDatabaseCommand(QStringLiteral(TEST_PROGRAM_DIR "/dbcompact")));

    QDir().mkpath(dir.filePath("my data"));
    QString source = dir.filePath("my data/play list.mdb");
    QString target = dir.filePath("my data/备份 \"今天\".mdb");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE recycle (id INTEGER, file TEXT, ad TEXT);"
                           "INSERT INTO recycle VALUES (1, 'a.mpg', NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ScopedScriptedDialogs dialogs;
    TForm1 form;
    EXPECT_TRUE(dialogs.nothingShown());
    dialogs.answerOpenFile({source}).answerSaveFile(target);
    form.Button2Click();
    // The box comes once the command has done its work; the window answers meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages().empty(); }, 60000));
    EXPECT_EQ(dialogs.lastMessage().text, "压缩备份数据库完成");
    ASSERT_TRUE(QFileInfo::exists(target));
    ASSERT_EQ(sqlite3_open_v2(target.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM recycle", -1, &count, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 1);
    sqlite3_finalize(count);
    sqlite3_close(db);
    qunsetenv("LUMARRA_REGISTRY_USER");
}

} // namespace
