#include "RecoveryConnection.h"
#include <algorithm>
#include <cstring>

namespace dbcompact {

namespace {

bool named(const char* name, const char* expected)
{
    return name && sqlite3_stricmp(name, expected) == 0;
}

// The authorizer of both connections: nothing is ever attached. While schema text of the
// damaged file is prepared on the target, only the creation of one table or one index in the
// main database passes, with what that creation does on its own (its entry in the list of
// tables, the functions of its constraints, the reading of the new table for an index).
int authorize(void* data, int action, const char* first, const char*, const char* database,
              const char*)
{
    if (action == SQLITE_ATTACH || action == SQLITE_DETACH)
        return SQLITE_DENY;
    auto* watch = static_cast<RecoveryTarget::Watch*>(data);
    if (!watch || !watch->schemaText)
        return SQLITE_OK;
    Creation& seen = watch->seen;
    switch (action) {
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
        // The index that a table's UNIQUE or PRIMARY KEY constraint makes is part of the
        // table.
        if (action == SQLITE_CREATE_INDEX && seen.type == "table" && first
            && std::strncmp(first, "sqlite_autoindex_", 17) == 0)
            return SQLITE_OK;
        if (!seen.type.empty() || !named(database, "main"))
            break;
        seen.type = action == SQLITE_CREATE_TABLE ? "table" : "index";
        seen.name = first ? first : "";
        return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
        if (named(first, "sqlite_master") || named(first, "sqlite_schema"))
            return SQLITE_OK;
        break;
    case SQLITE_READ:
    case SQLITE_FUNCTION:
        return SQLITE_OK;
    default:
        break;
    }
    seen.refused = true;
    return SQLITE_DENY;
}

void distrustSchema(Database& db)
{
    sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

} // namespace

void GuardRecoverySource(Database& source, std::int64_t fileBytes)
{
    distrustSchema(source);
    sqlite3_set_authorizer(source.handle(), authorize, nullptr);
    // No value stored in the file can be longer than the file: a damaged length that claims
    // more is read as the damage it is, not followed through gigabytes.
    const std::int64_t longest = std::clamp<std::int64_t>(fileBytes, 1 << 16, 1000000000);
    sqlite3_limit(source.handle(), SQLITE_LIMIT_LENGTH, int(longest));
}

RecoveryTarget::RecoveryTarget(Database& target) : target_(target)
{
    sqlite3_db_config(target.handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    distrustSchema(target);
    sqlite3_set_authorizer(target.handle(), authorize, &watch_);
}

RecoveryTarget::~RecoveryTarget()
{
    sqlite3_set_authorizer(target_.handle(), nullptr, nullptr);
}

sqlite3_stmt* RecoveryTarget::prepareSchemaEntry(const std::string& sql, Creation& creation,
                                                 std::string& tail)
{
    watch_ = {true, {}};
    sqlite3_stmt* statement = nullptr;
    const char* rest = nullptr;
    if (sqlite3_prepare_v2(target_.handle(), sql.c_str(), int(sql.size()), &statement, &rest)
        != SQLITE_OK) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    tail = rest ? std::string(rest, sql.c_str() + sql.size()) : std::string();
    creation = watch_.seen;
    watch_ = {};
    return statement;
}

} // namespace dbcompact
