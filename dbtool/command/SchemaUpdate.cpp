/*
 * Brings an older database up to a schema held in an in-memory reference database. CurrentSchema
 * runs the script into its own connection and judges another file as one of its own by
 * application_id and shared table names. BringSchemaUpToDate walks the reference's sqlite_master
 * in creation order within one transaction on the target. It creates missing tables and fills them
 * with the reference's rows, adds missing columns to existing tables, then adds missing indexes,
 * views and triggers, and sets the version numbers last. Names are compared in lower case
 * throughout.
 */
#include "SchemaUpdate.h"
#include <algorithm>
#include <cctype>
#include <set>

namespace dbcompact {

namespace {

std::string lower(std::string text)
{
    // Each byte goes through unsigned char, so bytes above 0x7f never reach tolower as negative
    // values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Names of the objects of one kind, in lower case (SQLite compares names so).
std::set<std::string> objectNames(Database& db, const std::string& type)
{
    std::set<std::string> names;
    // Internal objects such as sqlite_sequence are left out.
    for (auto& row : db.rows("SELECT name FROM sqlite_master WHERE type = ?1 "
                             "AND name NOT LIKE 'sqlite_%'",
                             {type}))
        names.insert(lower(row[0]));
    return names;
}

std::set<std::string> columnNames(Database& db, const std::string& table)
{
    std::set<std::string> names;
    for (auto& row : db.rows("SELECT name FROM pragma_table_info(?1)", {table}))
        names.insert(lower(row[0]));
    return names;
}

// A column added to an existing table takes its type and default; NOT NULL is left off when
// the schema gives no default, since the rows already stored would have no value for it.
std::string columnDefinition(const std::string& name, const std::string& type, bool notNull,
                             const std::string& defaultValue)
{
    std::string definition = QuotedName(name);
    if (!type.empty())
        definition += " " + type;
    // With name plays, type INTEGER, notnull 1 and default 0 the result is the quoted name then "
    // INTEGER NOT NULL DEFAULT 0"; with no default it is the quoted name then " INTEGER".
    if (!defaultValue.empty()) {
        if (notNull)
            definition += " NOT NULL";
        definition += " DEFAULT " + defaultValue;
    }
    return definition;
}

void addMissingColumns(Database& reference, Database& target, const std::string& table)
{
    std::set<std::string> present = columnNames(target, table);
    // ifnull turns a missing default into the empty string, which columnDefinition reads as no
    // default.
    for (auto& column : reference.rows(
             "SELECT name, type, \"notnull\", ifnull(dflt_value, '') FROM pragma_table_info(?1)",
             {table})) {
        if (present.count(lower(column[0])))
            continue;
        target.execute("ALTER TABLE " + QuotedName(table) + " ADD COLUMN "
                       + columnDefinition(column[0], column[1], column[2] == "1", column[3]));
    }
}

// Copies the rows that the schema delivers in a table (such as the week names) into the
// table just created in the target.
void copyDeliveredRows(Database& reference, Database& target, const std::string& table)
{
    auto columns = reference.rows("SELECT name FROM pragma_table_info(?1)", {table});
    // A table the reference does not hold has no columns, and nothing is copied.
    if (columns.empty())
        return;
    std::string names, marks;
    for (size_t i = 0; i < columns.size(); ++i) {
        names += (i ? ", " : "") + QuotedName(columns[i][0]);
        // For three columns marks becomes "?1, ?2, ?3".
        marks += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    std::string insert =
        "INSERT INTO " + QuotedName(table) + " (" + names + ") VALUES (" + marks + ")";
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    if (sqlite3_prepare_v2(
            reference.handle(),
            ("SELECT " + names + " FROM " + QuotedName(table) + " ORDER BY rowid").c_str(), -1,
            &read, nullptr)
        != SQLITE_OK)
        reference.fail("cannot read the rows of " + table);
    if (sqlite3_prepare_v2(target.handle(), insert.c_str(), -1, &write, nullptr) != SQLITE_OK) {
        sqlite3_finalize(read);
        target.fail("cannot add rows to " + table);
    }
    int rc;
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(read); ++c)
            sqlite3_bind_value(write, c + 1, sqlite3_column_value(read, c));
        int written = sqlite3_step(write);
        // Resetting before the check readies the statement for the next row; its bound values stay
        // until the next row replaces them.
        sqlite3_reset(write);
        if (written != SQLITE_DONE) {
            sqlite3_finalize(read);
            sqlite3_finalize(write);
            target.fail("cannot add rows to " + table);
        }
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    // The loop also ends on a read error, which shows here as a code other than SQLITE_DONE.
    if (rc != SQLITE_DONE)
        reference.fail("cannot read the rows of " + table);
}

} // namespace

CurrentSchema::CurrentSchema(std::string_view script)
{
    db_.execute(std::string(script));
}

bool CurrentSchema::recognises(Database& other)
{
    // A file marked as belonging to another application is not ours, whatever its tables.
    long long ours = PragmaNumber(db_, "application_id");
    long long marked = PragmaNumber(other, "application_id");
    // Zero means unmarked, so an unmarked file is judged by its tables alone.
    if (marked != 0 && marked != ours)
        return false;
    std::set<std::string> theirs = objectNames(other, "table");
    for (auto& table : objectNames(db_, "table"))
        if (theirs.count(table))
            return true;
    return false;
}

void BringSchemaUpToDate(CurrentSchema& schema, Database& target)
{
    Database& reference = schema.database();
    // IMMEDIATE takes the write lock at the start, so no other writer can change the target
    // between reading its names and altering it.
    target.execute("BEGIN IMMEDIATE");
    try {
        std::set<std::string> tables = objectNames(target, "table");
        // rowid order follows the order in which the script created the tables.
        for (auto& row : reference.rows("SELECT name, sql FROM sqlite_master WHERE type = 'table' "
                                        "AND name NOT LIKE 'sqlite_%' ORDER BY rowid")) {
            if (tables.count(lower(row[0]))) {
                addMissingColumns(reference, target, row[0]);
            } else {
                target.execute(row[1]);
                copyDeliveredRows(reference, target, row[0]);
            }
        }
        // These come after all tables so that each finds the tables and columns it refers to.
        for (const char* type : {"index", "view", "trigger"}) {
            std::set<std::string> present = objectNames(target, type);
            // sql IS NOT NULL skips the indexes SQLite makes itself for UNIQUE and PRIMARY KEY
            // constraints.
            for (auto& row : reference.rows("SELECT name, sql FROM sqlite_master WHERE type = ?1 "
                                            "AND sql IS NOT NULL ORDER BY rowid",
                                            {type}))
                if (!present.count(lower(row[0])))
                    target.execute(row[1]);
        }
        // The version numbers are integers read from our own schema, never outside text.
        // A file that already carries a higher version keeps it.
        long long version = PragmaNumber(reference, "user_version");
        // With a reference version of 5, a target at 7 keeps 7 and a target at 3 is set to 5.
        if (version > PragmaNumber(target, "user_version"))
            target.execute("PRAGMA user_version = " + std::to_string(version));
        long long application = PragmaNumber(reference, "application_id");
        if (application != 0)
            target.execute("PRAGMA application_id = " + std::to_string(application));
        target.execute("COMMIT");
    } catch (...) {
        // ROLLBACK goes through sqlite3_exec so that its own failure is ignored and the first
        // error is the one rethrown.
        sqlite3_exec(target.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace dbcompact
