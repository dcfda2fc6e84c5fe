#pragma once
// The data sets of the list manager's main window as far as the window itself uses them: the
// connection con1 to play.mdb, the query qry1 and the open state of the tables tbl1 (playad),
// tbl_recycle (recycle), tbl_time (slot) and tbl_tList (slotrecycle). The pages read and write
// rows through their own handlers.
#include <QString>

struct sqlite3;

// The connection string of con1 for the database file play.mdb in a folder.
QString PlayListConnectionString(const QString& programFolder);
// The database file named by "Data Source=" in a connection string.
QString ConnectionDataSource(const QString& connectionString);

class MainTables {
public:
    MainTables() = default;
    ~MainTables();
    MainTables(const MainTables&) = delete;
    MainTables& operator=(const MainTables&) = delete;

    QString ConnectionString;

    // Opens the database named by ConnectionString (nothing when already open). Throws
    // std::runtime_error with the reason when the file is missing or no database.
    void Connect();
    // Closes the tables and the connection.
    void Disconnect();
    bool Connected() const { return db_ != nullptr; }

    // qry1 "select * from playad order by index ASC": whether it returns a row.
    bool PlayadHasRows();

    // tbl1 opened and sorted by "index"; its record count.
    void OpenTbl1SortedByIndex();
    int Tbl1RecordCount();

    bool tbl1Active = false;
    bool tbl_recycleActive = false;
    bool tbl_timeActive = false;
    bool tbl_tListActive = false;

private:
    int countRows(const char* sql);

    sqlite3* db_ = nullptr;
};
