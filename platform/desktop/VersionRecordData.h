#pragma once
// The version record as stored in a program file: a section of its own, ".verrec", holding
// an 8-byte tag followed by major, minor, release and build as little-endian 16-bit numbers.
#define VERSION_RECORD_TAG 'V', 'E', 'R', 'R', 'E', 'C', '0', '1'
#define VERSION_RECORD_LE16(v)                                                                     \
    static_cast<unsigned char>((v)&0xff), static_cast<unsigned char>(((v) >> 8) & 0xff)
#define VERSION_RECORD(major, minor, release, build)                                               \
    extern "C" __attribute__((used, section(".verrec"), aligned(8)))                               \
    const unsigned char program_version_record[16] = {                                             \
        VERSION_RECORD_TAG, VERSION_RECORD_LE16(major), VERSION_RECORD_LE16(minor),                \
        VERSION_RECORD_LE16(release), VERSION_RECORD_LE16(build)};
