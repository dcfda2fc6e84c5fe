#pragma once
// The two connections of a recovery, set up for a file that is outside input: what the
// damaged file holds may be read, never run.
//   The source (the damaged file, opened read-only) reads no value longer than the file
//   itself, lets its schema name no function that a schema may not use, and attaches nothing.
//   The target (the new file) runs defensively and attaches nothing; while the schema is made
//   from the damaged file's text, a statement may do nothing but create one table or one
//   index of the database itself.
#include "Database.h"
#include <cstdint>
#include <string>

namespace dbcompact {

void GuardRecoverySource(Database& source, std::int64_t fileBytes);

// What a statement of a damaged file's schema would do, as the target's guard saw it while
// the statement was prepared.
struct Creation {
    std::string type; // "table" or "index"; empty when it creates neither
    std::string name;
    bool refused = false; // it would do something else besides, or instead
};

class RecoveryTarget {
public:
    explicit RecoveryTarget(Database& target);
    ~RecoveryTarget();
    RecoveryTarget(const RecoveryTarget&) = delete;
    RecoveryTarget& operator=(const RecoveryTarget&) = delete;

    // Prepares the first statement of sql, a damaged file's schema text; null when it does
    // not prepare. tail is what follows that statement.
    sqlite3_stmt* prepareSchemaEntry(const std::string& sql, Creation& creation,
                                     std::string& tail);

    // What the guard watches; the connection's authorizer reads it.
    struct Watch {
        bool schemaText = false;
        Creation seen;
    };

private:
    Database& target_;
    Watch watch_;
};

} // namespace dbcompact
