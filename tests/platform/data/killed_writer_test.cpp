// A writer killed in the middle of a list: the file opens intact and holds every row whose
// append had returned. A reader that reads while the writer appends sees whole rows only.
//
// The writer is this test program started again, running only the child test below.
#include "DataError.h"
#include "DataSet.h"
#include "PlayDatabase.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <set>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const DirVariable = "KILLED_WRITER_DIR";
const char* const PipeVariable = "KILLED_WRITER_PIPE";

std::vector<FieldValue> rowFor(int code)
{
    return {code, QTime(0, 0).addSecs(code % 86400), QStringLiteral("clip%1.mpg").arg(code),
            code % 2 == 0, QStringLiteral("caption %1").arg(code)};
}

// Every row read must be whole: its texts belong to its code.
void expectWholeRows(DataSet& q, std::set<int>* codes)
{
    for (q.first(); !q.eof(); q.next()) {
        const int code = int(q.value("index").toInt());
        ASSERT_EQ(q.value("playlist").toString(), QStringLiteral("clip%1.mpg").arg(code));
        ASSERT_EQ(q.value("ad").toString(), QStringLiteral("caption %1").arg(code));
        ASSERT_EQ(q.value("begintime").toTime(), QTime(0, 0).addSecs(code % 86400));
        if (codes)
            codes->insert(code);
    }
}

// Runs only in the started writer: appends rows until it is killed, reporting each code
// on the pipe once its append has returned.
TEST(KilledWriterChild, AppendsRowsUntilKilled)
{
    const char* dir = std::getenv(DirVariable);
    if (!dir)
        GTEST_SKIP() << "runs only as the writer of KilledWriter";
    const int fd = std::atoi(std::getenv(PipeVariable));
    PinLocaleFormats();
    DataConnection con;
    con.setConnectionString(ListManagerConnectionString(QString::fromUtf8(dir)));
    DataSet q;
    q.setConnection(&con);
    q.setCommandText("SELECT index,begintime,playlist,mute,ad,week FROM playad");
    q.open();
    for (int code = 0;; ++code) {
        q.appendRecord(rowFor(code));
        ASSERT_EQ(write(fd, &code, sizeof code), ssize_t(sizeof code));
    }
}

TEST(KilledWriter, EveryAppendedRowSurvivesAndReadersSeeWholeRows)
{
    PinLocaleFormats();
    QTemporaryDir dir;
    MakePlayDatabase(dir.path());
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);

    const QByteArray dirValue = dir.path().toUtf8();
    const QByteArray pipeValue = QByteArray::number(fds[1]);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        setenv(DirVariable, dirValue.constData(), 1);
        setenv(PipeVariable, pipeValue.constData(), 1);
        execl("/proc/self/exe", "killed_writer", "--gtest_filter=KilledWriterChild.*",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(child, 0);
    close(fds[1]);

    // Read while the writer appends, then kill it in the middle of its work.
    DataConnection reader;
    reader.setConnectionString(PlayerConnectionString(dir.path()));
    std::set<int> acknowledged;
    int reads = 0;
    while (acknowledged.size() < 400) {
        pollfd p{fds[0], POLLIN, 0};
        ASSERT_GT(poll(&p, 1, 60000), 0) << "the writer stopped reporting";
        int code;
        ASSERT_EQ(read(fds[0], &code, sizeof code), ssize_t(sizeof code)) << "the writer ended";
        acknowledged.insert(code);
        if (acknowledged.size() % 100 == 0) {
            DataSet q;
            q.setConnection(&reader);
            q.setCommandText("select * from playad order by index ASC");
            q.open();
            expectWholeRows(q, nullptr);
            ++reads;
        }
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    int code;
    while (read(fds[0], &code, sizeof code) == ssize_t(sizeof code))
        acknowledged.insert(code);
    close(fds[0]);
    reader.close();
    EXPECT_EQ(reads, 4);

    // The file opens intact and holds every row whose append had returned.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.filePath("play.mdb").toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(db);

    DataConnection after;
    after.setConnectionString(PlayerConnectionString(dir.path()));
    DataSet q;
    q.setConnection(&after);
    q.setCommandText("select * from playad order by index ASC");
    q.open();
    std::set<int> stored;
    expectWholeRows(q, &stored);
    for (int c : acknowledged)
        EXPECT_TRUE(stored.count(c)) << "row " << c << " was lost";
    // At most the one row whose append was under way when the kill came is stored unreported.
    EXPECT_LE(stored.size(), acknowledged.size() + 1);
}

} // namespace
