#pragma once
// Helpers of the tests of the maintenance command: the command run as Quarsel runs it, and
// play-list databases made and read with SQLite directly.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

struct Outcome {
    int status = -1;
    QString errors;
    QString report; // the standard output, for the maintenance tool
};

inline Outcome runCommand(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(TEST_PROGRAM_DIR "/dbcompact"), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError()),
            QString::fromUtf8(process.readAllStandardOutput())};
}

inline void exec(const QString& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of every row of a query, as text; empty when the file does not open.
inline std::vector<std::string> column(const QString& file, const std::string& sql)
{
    std::vector<std::string> values;
    sqlite3* db = nullptr;
    // Read-write (never creating), so that closing a write-ahead-log file removes its side files.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW) {
                auto text = sqlite3_column_text(statement, 0);
                values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return values;
}

inline QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline const char* const kPlayTables = R"sql(
    CREATE TABLE playad ("index" INTEGER NOT NULL UNIQUE, begintime TEXT NOT NULL,
                         playlist TEXT NOT NULL, mute INTEGER NOT NULL, ad TEXT, week TEXT);
    CREATE TABLE recycle (id INTEGER NOT NULL, file TEXT NOT NULL, ad TEXT);
    CREATE TABLE slot (id INTEGER NOT NULL UNIQUE, start TEXT NOT NULL, "end" TEXT NOT NULL,
                       week TEXT NOT NULL);
    CREATE TABLE slotrecycle ("order" INTEGER NOT NULL, file TEXT NOT NULL, ad TEXT);
    CREATE TABLE slotweek (week TEXT);
)sql";

// A play-list database with `rows` timed items (every second from midnight), each with a
// caption long enough to fill pages, and a rotation list of three rows.
inline void makePlayList(const QString& file, int rows)
{
    exec(file, std::string(kPlayTables) + R"sql(
        INSERT INTO slotweek VALUES ('一周七天'), ('星期日'), ('星期一'), ('星期二'),
                                    ('星期三'), ('星期四'), ('星期五'), ('星期六');
        INSERT INTO recycle VALUES (1, 'a b.mpg', NULL), (2, '片头.avi', '欢迎'), (3, 'c.mp3', '');
        WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < )sql"
                   + std::to_string(rows) + R"sql()
        INSERT INTO playad SELECT i / 3600 * 10000 + i / 60 % 60 * 100 + i % 60,
                                  printf('%d:%02d:%02d', i / 3600, i / 60 % 60, i % 60),
                                  'clip' || i || '.mpg', i % 2, printf('%.200c', '*'), NULL
                           FROM n;
    )sql");
}

