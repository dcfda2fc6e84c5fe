#pragma once
// Bringing a play-list database of an older version up to the current schema.
#include "Database.h"
#include <string>
#include <string_view>

namespace dbcompact {

// The current schema, made from its script in a database in memory.
class CurrentSchema {
public:
    explicit CurrentSchema(std::string_view script);
    Database& database() { return db_; }
    // True when the database holds at least one table of the current schema and is not
    // marked as another application's: a play-list database of this system, however old.
    bool recognises(Database& other);

private:
    Database db_;
};

// Adds to target, in one transaction, every table, column, index, view and trigger of the
// current schema that it lacks, fills the tables it gains with the rows the schema delivers,
// and gives it the schema's version numbers. Rows already stored are kept as they are.
void BringSchemaUpToDate(CurrentSchema& schema, Database& target);

} // namespace dbcompact
