/*
 * Builds the connection string that names play.mdb, takes the file path back out of it, and opens
 * that file with SQLite for the main window's tables. Connect does nothing when already open, and
 * it reads sqlite_master at once so that a file that is no database fails there. PlayadHasRows and
 * OpenTbl1SortedByIndex connect first, then run one count query through countRows. Disconnect,
 * which the destructor also calls, clears the four active flags and closes the handle.
 */
#include "MainTables.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

QString PlayListConnectionString(const QString& programFolder)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=")
           + QDir(programFolder).filePath(QStringLiteral("play.mdb"))
           + QStringLiteral(
               ";Mode=Share Deny None;Extended Properties=;Persist Security Info=False;"
               "Jet OLEDB:System database=;Jet OLEDB:Registry Path=;Jet OLEDB:Database Password=;"
               "Jet OLEDB:Engine Type=5;Jet OLEDB:Database Locking Mode=1;"
               "Jet OLEDB:Global Partial Bulk Ops=2;Jet OLEDB:Global Bulk Transactions=1;"
               "Jet OLEDB:New Database Password=;Jet OLEDB:Create System Database=False;"
               "Jet OLEDB:Encrypt Database=False;Jet OLEDB:Don't Copy Locale on Compact=False;"
               "Jet OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False");
}

QString ConnectionDataSource(const QString& connectionString)
{
    for (const QString& part : connectionString.split(u';')) {
        const qsizetype eq = part.indexOf(u'=');
        // The first part whose key, ignoring case and spaces, is "Data Source" wins: " data source
        // = C:/x/play.mdb" gives "C:/x/play.mdb". eq > 0 skips parts with no '=' or an empty key.
        if (eq > 0 && part.left(eq).trimmed().compare(QStringLiteral("Data Source"),
                                                     Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    // Connect treats this empty result as a missing file.
    return {};
}

MainTables::~MainTables()
{
    Disconnect();
}

void MainTables::Connect()
{
    if (db_ != nullptr)
        return;
    const QString file = ConnectionDataSource(ConnectionString);
    if (file.isEmpty() || !QFile::exists(file))
        throw std::runtime_error(
            QStringLiteral("找不到文件“%1”。").arg(QDir::toNativeSeparators(file)).toStdString());
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is never made.
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db,
                                   SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still hand back a handle that carries the message; otherwise the text
        // of rc is used. sqlite3_close accepts a null handle.
        const std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw std::runtime_error(reason);
    }
    sqlite3_busy_timeout(db, 5000);
    // db_ is set before the check, because countRows throws while it is null.
    db_ = db;
    // A file that is no database fails on its first read, so read now.
    try {
        countRows("select count(*) from sqlite_master");
    } catch (...) {
        // This resets db_, so a later Connect tries again.
        Disconnect();
        throw;
    }
}

void MainTables::Disconnect()
{
    tbl1Active = tbl_recycleActive = tbl_timeActive = tbl_tListActive = false;
    if (db_ != nullptr) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

int MainTables::countRows(const char* sql)
{
    if (db_ == nullptr)
        throw std::runtime_error("连接已关闭。");
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    int count = 0;
    // Only the first row is read; a query with no row gives 0.
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    // The statement is finalized before the throw so that it is not leaked; sqlite3_errmsg still
    // reports the step's error.
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db_));
    return count;
}

bool MainTables::PlayadHasRows()
{
    Connect();
    // The inner limit stops at the first row, so the count is 0 or 1.
    return countRows("select count(*) from (select 1 from playad limit 1)") > 0;
}

void MainTables::OpenTbl1SortedByIndex()
{
    Connect();
    // The count is dropped; the call only makes a failing table read throw before tbl1Active is
    // set.
    countRows("select count(*) from playad");
    tbl1Active = true;
}

int MainTables::Tbl1RecordCount()
{
    // While tbl1 is not open this returns 0 without touching the database.
    return tbl1Active ? countRows("select count(*) from playad") : 0;
}
