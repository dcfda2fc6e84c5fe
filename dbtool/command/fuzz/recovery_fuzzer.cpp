// libFuzzer entry: the input is the whole of a play.mdb, which is compacted or, damaged,
// repaired into a new file beside it. A refusal or a failure of the command is an answer;
// a crash, a sanitizer report or an input that takes longer than libFuzzer's -timeout is a
// fault.
#include "Failure.h"
#include "Maintenance.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A folder of its own for the run, removed at exit.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/dbcompact-fuzz.XXXXXX";
        if (char* made = ::mkdtemp(pattern.data()))
            path_ = made;
        else
            std::abort();
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }
    // Empties the folder for the next input.
    void clear() const
    {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

private:
    std::string path_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder folder;
    const std::string file = folder.path() + "/play.mdb";
    if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
        const bool written = std::fwrite(data, 1, size, out) == size;
        if (std::fclose(out) == 0 && written) {
            try {
                dbcompact::CompactInPlace(file);
            } catch (const dbcompact::Failure&) {
            }
        }
    }
    folder.clear();
    return 0;
}
