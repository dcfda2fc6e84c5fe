#pragma once
// The SQL script that creates the current schema of play.mdb (tables, indexes and the rows
// delivered with it), embedded at build time.
#include <string_view>

namespace dbcompact {
std::string_view PlaySchemaScript();
}
