#pragma once
// Recovering what can still be read from a damaged database into a new one: its tables and
// indexes as the damaged file describes them (SchemaEntries.h), and every row of them that
// can still be read (TableRows.h). The damaged file is outside input: what it stores is read
// as data and never run.
#include "Database.h"
#include "SchemaEntries.h"
#include "TableRows.h"
#include <string>
#include <vector>

namespace dbcompact {

struct Recovery {
    std::vector<RecoveredTable> tables;
    std::vector<SchemaEntry> leftOut; // entries of the list of tables not made in the copy
};

// Writes into the empty database target the tables and indexes of source, every row that
// can be read from its tables, the triggers of the trusted schema that it names, its page size
// and version numbers, in one transaction; source is only read. Raises a Failure when the
// source's list of tables cannot be read.
Recovery RecoverRows(Database& source, Database& target, Database& trusted);

// A name for the recovered copy of source beside it that no file has yet:
// "play.mdb" gives "play.recovered.mdb", then "play.recovered-2.mdb", ...
std::string RecoveredFileName(const std::string& source);

} // namespace dbcompact
