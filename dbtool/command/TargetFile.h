#pragma once
// A target written under a temporary name in the target's own folder and renamed over the
// target only when complete, so that the target is never seen half-written. A temporary file
// that was not committed is removed. Failures end the command with its own messages.
#include "AtomicSave.h"
#include <string>

namespace dbcompact {

class TargetFile {
public:
    // Creates an empty temporary file beside target, with the permissions of any new file.
    explicit TargetFile(const std::string& target);

    const std::string& temporaryPath() const { return temporary_; }
    // Flushes the temporary file to disk and renames it to the target.
    void commit();

private:
    std::string target_;
    AtomicSave save_;
    std::string temporary_;
};

} // namespace dbcompact
