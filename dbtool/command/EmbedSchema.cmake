# Writes the schema script IN into the C++ source OUT as a byte array, so that no character
# of the script can end a literal early.
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUT}.tmp"
"// Generated from resources/schema/play.sql by EmbedSchema.cmake.
#include \"PlaySchema.h\"

namespace dbcompact {
namespace {
const unsigned char script[] = {${bytes} 0};
}

std::string_view PlaySchemaScript()
{
    return {reinterpret_cast<const char*>(script), sizeof(script) - 1};
}
}
")
file(RENAME "${OUT}.tmp" "${OUT}")
