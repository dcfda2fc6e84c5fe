/*
 * Starts this same test program again as a child that opens the database, reads the playad row
 * count inside an open transaction, prints it after a marker and then blocks on its input. The
 * constructor waits for that line and parses the count. The destructor closes the child's input,
 * so the child commits and exits, and kills it if it lingers. The child's test skips whenever the
 * variable is unset, so in an ordinary run it does nothing.
 */
#include "SnapshotHolder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <sqlite3.h>
#include <string>

namespace {

// This variable carries the database path to the child and also tells the child test that it is
// the holder.
const char* const DatabaseVariable = "SNAPSHOT_HOLDER_DATABASE";
// The parent searches the accumulated output for this marker, because gtest prints its own lines
// before it.
const QByteArray HeldMark = "snapshot held: ";

} // namespace

// Runs only in the started holder.
TEST(SnapshotHolderChild, HoldsAReadSnapshotUntilItsInputEnds)
{
    const char* file = std::getenv(DatabaseVariable);
    if (!file)
        GTEST_SKIP() << "runs only as the process that SnapshotHolder starts";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file, &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // A plain BEGIN starts the read only at the first step of a query, so the snapshot is held
    // from this SELECT on.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM playad", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // std::endl flushes, so the parent sees the line while the child keeps running.
    std::cout << HeldMark.constData() << sqlite3_column_int(st, 0) << std::endl;
    sqlite3_finalize(st);
    std::string line;
    // This blocks until the parent closes the child's input, and the transaction stays open
    // meanwhile.
    while (std::getline(std::cin, line)) { }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

SnapshotHolder::SnapshotHolder(const QString& database)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(DatabaseVariable), database);
    process_.setProcessEnvironment(environment);
    // The test's own folder may be a scratch folder that a test removes before the holder ends.
    process_.setWorkingDirectory(QStringLiteral(TEST_BINARY_DIR));
    process_.start(QStringLiteral("/proc/self/exe"),
                   {QStringLiteral("--gtest_filter=SnapshotHolderChild.*")});
    const QDeadlineTimer deadline(60000);
    QByteArray output;
    while (!deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
        process_.waitForReadyRead(100);
        output += process_.readAllStandardOutput();
        const qsizetype at = output.indexOf(HeldMark);
        // Parsing waits for the newline, so a count split across reads is never taken in part. For
        // example, with "snapshot held: 3\n" it starts 15 characters past the marker and gives 3.
        const qsizetype end = at < 0 ? -1 : output.indexOf('\n', at);
        if (end >= 0) {
            rows_ = output.mid(at + HeldMark.size(), end - at - HeldMark.size()).trimmed().toInt();
            return;
        }
    }
    // The loop also ends when the child exits early, for example on an assertion failure, and
    // rows_ then stays -1.
    ADD_FAILURE() << "the snapshot holder did not start: " << output.toStdString();
}

SnapshotHolder::~SnapshotHolder()
{
    // Closing the input ends the child's getline loop, which lets it commit and exit.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(60000))
        process_.kill();
    process_.waitForFinished(10000);
}
