#pragma once
// Copying what can still be read of one table of a damaged database. The rows are read
// through SQLite in the order of their row numbers; where a page cannot be read, the reading
// goes on from the next row number after every one read so far from which it can go on.
// The reading only ever moves forward, so it ends, and a table whose damage would have it
// read more rows than the file can hold is given up at that point: what is read by then is
// kept. What a damaged page held is lost; every other row keeps its row number and values.
#include "Database.h"
#include <cstdint>
#include <string>

namespace dbcompact {

struct RecoveredTable {
    std::string name;
    long long rows = 0;
    bool whole = true;    // no read of the table failed
    bool readable = true; // it can be read row by row (it has row numbers); none of its
                          // rows are recovered when it cannot
};

// Copies the rows of table that can be read from source into the same table of target.
// rowBudget bounds the rows read, counting every row read again: a number that the file's
// size bounds, so that the time taken grows with the file and no further.
RecoveredTable CopyReadableRows(Database& source, Database& target, const std::string& table,
                                std::int64_t rowBudget);

} // namespace dbcompact
