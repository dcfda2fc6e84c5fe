#pragma once
// The schema of a damaged database made again in the new file. The schema text stored in a
// damaged file is data like any other value in it: each entry of its list of tables may
// create the one table or index it names, and nothing else. An entry whose text is more than
// one statement, or a statement of another kind, or one that names another object, is left
// out, and so is one that does not run. Views and triggers are not taken from the damaged
// file: the triggers of this system's own schema are made from the schema built into the
// command.
#include "Database.h"
#include "RecoveryConnection.h"
#include <string>
#include <vector>

namespace dbcompact {

// One entry of the list of tables (sqlite_master).
struct SchemaEntry {
    std::string type, name, table, sql;
};

// Creates in target the tables and indexes of entries that pass, tables first; returns the
// entries of tables created, in their order. Those left out are added to leftOut.
std::vector<SchemaEntry> CreateTablesAndIndexes(RecoveryTarget& target,
                                                const std::vector<SchemaEntry>& entries,
                                                std::vector<SchemaEntry>& leftOut);

// Makes in target each trigger of entries that the trusted schema (this system's own, built
// into the command) has under the same name, on a table that target holds, from the trusted
// schema's text; the others, and every view, are added to leftOut.
void CreateTrustedTriggers(Database& target, Database& trusted,
                                   const std::vector<SchemaEntry>& entries,
                                   std::vector<SchemaEntry>& leftOut);

} // namespace dbcompact
