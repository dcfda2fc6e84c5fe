#pragma once
// The three pieces of work the command does to a play-list database. Each throws a Failure
// when it cannot be done; the source is then as it was and no target has been written.
#include "Recovery.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dbcompact {

// A damaged database repaired: the new file its rows were recovered into, and what it holds.
struct Repair {
    std::string file;
    std::vector<RecoveredTable> tables;
    std::vector<SchemaEntry> leftOut; // entries of its list of tables not made in the copy
};

// Checks the database's integrity and compacts a sound one in place. A damaged one is left as
// it is, and what can be read of it is recovered into a new file beside it, which the result
// names. The copies written by the command are self-contained files with a rollback journal,
// which open anywhere, also on read-only media.
std::optional<Repair> CompactInPlace(const std::string& source);

// Writes a compacted copy of a sound database to target; the source is only read.
void CompactInto(const std::string& source, const std::string& target);

// Writes a compacted copy of a play-list database of this system to target with its schema
// brought up to the current one (schemaScript); a file in any other format is refused.
void ConvertInto(const std::string& source, const std::string& target,
                 std::string_view schemaScript);

} // namespace dbcompact
