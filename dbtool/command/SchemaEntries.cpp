/*
 * Builds the copy's schema from a damaged file's list of tables, checking each entry's text before
 * running it. CreateTablesAndIndexes prepares each table entry and then each index entry through
 * the target's prepareSchemaEntry, and runs it only when the prepared statement is a single write
 * creating the object of the entry's type and name. CreateTrustedTriggers takes each trigger's
 * text from the second database rather than from the entry, once the target holds that trigger's
 * table. Entries that fail any check are appended to leftOut.
 */
#include "SchemaEntries.h"

namespace dbcompact {

namespace {

// Whether text holds nothing but blanks and comments.
bool blank(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
        } else if (text.compare(i, 2, "--") == 0) {
            const size_t end = text.find('\n', i);
            i = end == std::string::npos ? text.size() : end + 1;
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
        } else {
            return false;
        }
    }
    return true;
}

bool sameName(const std::string& a, const std::string& b)
{
    return sqlite3_stricmp(a.c_str(), b.c_str()) == 0;
}

// Runs the entry's text when it is one statement that creates the table or index the entry
// names, and nothing else.
bool create(RecoveryTarget& target, const SchemaEntry& entry)
{
    Creation creation;
    std::string tail;
    sqlite3_stmt* statement = target.prepareSchemaEntry(entry.sql, creation, tail);
    bool created = false;
    // The tail after the first statement must be blank, so "CREATE TABLE t(a); DROP TABLE u" is
    // refused; read-only and EXPLAIN statements are refused as well.
    if (statement && !creation.refused && creation.type == entry.type
        && sameName(creation.name, entry.name) && blank(tail) && !sqlite3_stmt_readonly(statement)
        && !sqlite3_stmt_isexplain(statement))
        created = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return created;
}

bool holdsTable(Database& db, const std::string& name)
{
    return !db.rows("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                    "COLLATE NOCASE",
                    {name})
                .empty();
}

} // namespace

std::vector<SchemaEntry> CreateTablesAndIndexes(RecoveryTarget& target,
                                                const std::vector<SchemaEntry>& entries,
                                                std::vector<SchemaEntry>& leftOut)
{
    std::vector<SchemaEntry> tables;
    // Tables pass before indexes so that each index finds its table already made.
    for (const char* type : {"table", "index"})
        for (const SchemaEntry& entry : entries) {
            if (entry.type != type)
                continue;
            if (!create(target, entry))
                leftOut.push_back(entry);
            else if (entry.type == "table")
                tables.push_back(entry);
        }
    return tables;
}

void CreateTrustedTriggers(Database& target, Database& trusted,
                           const std::vector<SchemaEntry>& entries,
                           std::vector<SchemaEntry>& leftOut)
{
    for (const SchemaEntry& entry : entries) {
        if (entry.type == "table" || entry.type == "index")
            continue;
        const auto own = entry.type == "trigger"
            ? trusted.rows("SELECT tbl_name, sql FROM sqlite_master WHERE type = 'trigger' "
                           "AND name = ?1 COLLATE NOCASE AND sql IS NOT NULL",
                           {entry.name})
            : std::vector<std::vector<std::string>>();
        // own[0][0] is the trigger's table; a view, or a trigger the second database lacks, leaves
        // own empty and goes to leftOut.
        if (own.empty() || !holdsTable(target, own[0][0])
            || sqlite3_exec(target.handle(), own[0][1].c_str(), nullptr, nullptr, nullptr)
                != SQLITE_OK)
            leftOut.push_back(entry);
    }
}

} // namespace dbcompact
