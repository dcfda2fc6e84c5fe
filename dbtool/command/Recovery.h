#pragma once
// Recovering what can still be read from a damaged database. The rows are read through
// SQLite, table by table in the order of their row numbers; where a page cannot be read, the
// reading goes on from the next row number that can be reached again. What a damaged page
// held is lost; every other row keeps its row number and its values.
#include "Database.h"
#include <string>
#include <vector>

namespace dbcompact {

struct RecoveredTable {
    std::string name;
    long long rows = 0;
    bool whole = true; // no read of the table failed
};

// Writes into the empty database target the schema of source, every row that can be read
// from its tables, its page size and version numbers, in one transaction; source is only
// read. Raises a Failure when the source's list of tables cannot be read.
std::vector<RecoveredTable> RecoverRows(Database& source, Database& target);

// A name for the recovered copy of source beside it that no file has yet:
// "play.mdb" gives "play.recovered.mdb", then "play.recovered-2.mdb", ...
std::string RecoveredFileName(const std::string& source);

} // namespace dbcompact
