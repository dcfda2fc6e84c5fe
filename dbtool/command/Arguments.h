#pragma once
// The command line the command accepts, as the maintenance tool builds it:
//   <source> /compact             compact and repair in place
//   <source> /compact <target>    compacted copy
//   <source> /convert <target>    copy in the current format
// Switches are read without regard to case.
#include <optional>
#include <string>
#include <vector>

namespace dbcompact {

enum class Work { CompactInPlace, CompactInto, Convert };

struct Request {
    Work work = Work::CompactInPlace;
    std::string source;
    std::string target;
};

// Nothing when the arguments (without the program name) are not one of the forms above.
std::optional<Request> ParseArguments(const std::vector<std::string>& arguments);

extern const char* const kUsage;

} // namespace dbcompact
