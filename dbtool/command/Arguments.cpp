/*
 * Reads the command's arguments into a Request. ParseArguments checks the count, then the target,
 * then the switch. sameSwitch lowercases a copy of the text before comparing, so /COMPACT and
 * /Compact both match.
 */
#include "Arguments.h"
#include <algorithm>
#include <cctype>

namespace dbcompact {

const char* const kUsage =
    "usage: dbcompact <source> /compact             compact and repair the database in place\n"
    "       dbcompact <source> /compact <target>    write a compacted copy to target\n"
    "       dbcompact <source> /convert <target>    write a copy in the current format to target\n";

namespace {

bool sameSwitch(std::string text, const char* name)
{
    // The cast to unsigned char keeps tolower defined for bytes above 127; the text is a copy, so
    // the caller's argument is unchanged.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == name;
}

} // namespace

std::optional<Request> ParseArguments(const std::vector<std::string>& arguments)
{
    // Two or three arguments, program name excluded, and a non-empty source; e.g. {"a.mdb"} alone,
    // or four items, gives nothing.
    if (arguments.size() < 2 || arguments.size() > 3 || arguments[0].empty())
        return std::nullopt;
    Request request;
    request.source = arguments[0];
    bool hasTarget = arguments.size() == 3;
    if (hasTarget) {
        if (arguments[2].empty())
            return std::nullopt;
        request.target = arguments[2];
    }
    // /compact is accepted with or without a target. /convert without one falls through to the
    // refusal, e.g. {"a.mdb", "/convert"} gives nothing.
    if (sameSwitch(arguments[1], "/compact"))
        request.work = hasTarget ? Work::CompactInto : Work::CompactInPlace;
    else if (sameSwitch(arguments[1], "/convert") && hasTarget)
        request.work = Work::Convert;
    else
        return std::nullopt;
    return request;
}

} // namespace dbcompact
