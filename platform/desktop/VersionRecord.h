#pragma once
// The version record (major, minor, release, build) that each executable carries, readable
// from any program file's path.
#include <QString>
#include <cstdint>
#include <optional>

struct VersionRecord {
    uint16_t major = 0;
    uint16_t minor = 0;
    uint16_t release = 0;
    uint16_t build = 0;
};

// Nothing for a file that is missing or carries no record.
std::optional<VersionRecord> ReadVersionRecord(const QString& programFile);

// Placed once in an executable by the build (cmake/VersionRecord.cmake).
// VERSION_RECORD(major, minor, release, build) is defined by VersionRecordData.h.
#include "VersionRecordData.h"
