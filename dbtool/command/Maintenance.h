#pragma once
// The three pieces of work the command does to a play-list database. Each throws a Failure
// when it cannot be done; the source is then as it was and no target has been written.
#include <string>
#include <string_view>

namespace dbcompact {

// Checks the database's integrity, then compacts it in place.
void CompactInPlace(const std::string& source);

// Writes a compacted copy of a sound database to target; the source is only read.
void CompactInto(const std::string& source, const std::string& target);

// Writes a compacted copy of a play-list database of this system to target with its schema
// brought up to the current one (schemaScript); a file in any other format is refused.
void ConvertInto(const std::string& source, const std::string& target,
                 std::string_view schemaScript);

} // namespace dbcompact
