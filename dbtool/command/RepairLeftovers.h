#pragma once
// The temporary files of repairs that were ended before they were done (killed, or the
// machine stopped): the hidden file a repair writes the recovered copy of a database into
// (".play.recovered.mdb.XXXXXX" beside play.mdb, ".play.recovered-2.mdb.XXXXXX", ...) and
// its journal. A repair holds its temporary file (a shared lock on it) for as long as it
// runs; the next run on the same database removes those that nobody holds.
#include <string>

namespace dbcompact {

// Removes the leftovers of earlier repairs of source; what cannot be removed stays.
void RemoveRepairLeftovers(const std::string& source);

// A repair's hold on its temporary file while the object lives.
class HeldTemporary {
public:
    explicit HeldTemporary(const std::string& path);
    ~HeldTemporary();
    HeldTemporary(const HeldTemporary&) = delete;
    HeldTemporary& operator=(const HeldTemporary&) = delete;

    // False when the file at path is no longer the one held (another run removed it first).
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace dbcompact
