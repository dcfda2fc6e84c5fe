// Reads the version record from a program file. The record lives in an ELF section of its own,
// ".verrec" (see VersionRecordData.h); the section is found through the section header table,
// so any program file can be read, not only the running one. 32- and 64-bit files of either
// byte order are understood; anything malformed reads as "no record".
#include "VersionRecord.h"

#include <QFile>
#include <QtEndian>
#include <array>
#include <cstddef>
#include <cstring>
#include <elf.h>

namespace {

constexpr std::array<char, 8> kTag = {VERSION_RECORD_TAG};
constexpr qint64 kRecordSize = 16;
constexpr char kSectionName[] = ".verrec";

struct Elf32 {
    using Header = Elf32_Ehdr;
    using SectionHeader = Elf32_Shdr;
};

struct Elf64 {
    using Header = Elf64_Ehdr;
    using SectionHeader = Elf64_Shdr;
};

// What is read of a section header, in the word size of the host.
struct Section {
    uint32_t name = 0;
    uint32_t type = 0;
    uint32_t link = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
};

// The headers of an ELF file of one word size; their fields are turned from the byte order of
// the file into that of the host as they are read.
template <class Elf>
class ElfFile {
    using Header = typename Elf::Header;
    using SectionHeader = typename Elf::SectionHeader;

    // The part of a section header read here ends with the link field.
    static constexpr qint64 kUsedEntrySize =
        offsetof(SectionHeader, sh_link) + sizeof(SectionHeader::sh_link);

public:
    ElfFile(QFile& file, bool littleEndian) : file_(file), little_(littleEndian) { }

    std::optional<VersionRecord> versionRecord(const QByteArray& headerBytes)
    {
        if (headerBytes.size() < qsizetype(sizeof(Header)))
            return std::nullopt;
        Header header;
        std::memcpy(&header, headerBytes.constData(), sizeof header);

        tableOffset_ = host(header.e_shoff);
        entrySize_ = host(header.e_shentsize);
        uint64_t count = host(header.e_shnum);
        uint64_t nameTable = host(header.e_shstrndx);
        if (tableOffset_ == 0 || entrySize_ < static_cast<uint64_t>(kUsedEntrySize))
            return std::nullopt;

        // Files with very many sections keep the count and the name table index in section 0.
        const auto first = section(0);
        if (!first)
            return std::nullopt;
        if (count == 0)
            count = first->size;
        if (nameTable == SHN_XINDEX)
            nameTable = first->link;
        if (nameTable >= count)
            return std::nullopt;
        const auto names = section(nameTable);
        if (!names || names->type == SHT_NOBITS)
            return std::nullopt;

        for (uint64_t i = 1; i < count; ++i) {
            const auto candidate = section(i);
            if (!candidate)
                return std::nullopt;
            if (isNamed(*names, candidate->name))
                return record(*candidate);
        }
        return std::nullopt;
    }

private:
    template <typename T>
    T host(T value) const
    {
        return little_ ? qFromLittleEndian(value) : qFromBigEndian(value);
    }

    bool readAt(uint64_t offset, qint64 size, void* out)
    {
        if (offset > static_cast<uint64_t>(file_.size())
            || !file_.seek(static_cast<qint64>(offset)))
            return false;
        return file_.read(static_cast<char*>(out), size) == size;
    }

    std::optional<Section> section(uint64_t index)
    {
        if (index > (UINT64_MAX - tableOffset_) / entrySize_)
            return std::nullopt;
        SectionHeader entry{};
        if (!readAt(tableOffset_ + index * entrySize_, kUsedEntrySize, &entry))
            return std::nullopt;
        Section s;
        s.name = host(entry.sh_name);
        s.type = host(entry.sh_type);
        s.link = host(entry.sh_link);
        s.offset = host(entry.sh_offset);
        s.size = host(entry.sh_size);
        return s;
    }

    bool isNamed(const Section& names, uint32_t nameOffset)
    {
        constexpr qint64 length = sizeof(kSectionName); // with the terminating zero
        if (nameOffset > names.size || names.size - nameOffset < static_cast<uint64_t>(length))
            return false;
        char name[length];
        return readAt(names.offset + nameOffset, length, name)
               && std::memcmp(name, kSectionName, length) == 0;
    }

    std::optional<VersionRecord> record(const Section& s)
    {
        std::array<unsigned char, kRecordSize> bytes;
        if (s.type == SHT_NOBITS || s.size < static_cast<uint64_t>(kRecordSize)
            || !readAt(s.offset, kRecordSize, bytes.data())
            || std::memcmp(bytes.data(), kTag.data(), kTag.size()) != 0)
            return std::nullopt;
        // The numbers are little-endian whatever the byte order of the file.
        const auto number = [&](std::size_t offset) {
            return qFromLittleEndian<uint16_t>(bytes.data() + offset);
        };
        VersionRecord v;
        v.major = number(8);
        v.minor = number(10);
        v.release = number(12);
        v.build = number(14);
        return v;
    }

    QFile& file_;
    bool little_;
    uint64_t tableOffset_ = 0;
    uint64_t entrySize_ = 0;
};

} // namespace

std::optional<VersionRecord> ReadVersionRecord(const QString& programFile)
{
    QFile file(programFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = file.read(sizeof(Elf64_Ehdr));
    if (header.size() < EI_NIDENT || std::memcmp(header.constData(), ELFMAG, SELFMAG) != 0)
        return std::nullopt;
    const char byteOrder = header[EI_DATA];
    if (byteOrder != ELFDATA2LSB && byteOrder != ELFDATA2MSB)
        return std::nullopt;
    const bool little = byteOrder == ELFDATA2LSB;
    switch (header[EI_CLASS]) {
    case ELFCLASS32:
        return ElfFile<Elf32>(file, little).versionRecord(header);
    case ELFCLASS64:
        return ElfFile<Elf64>(file, little).versionRecord(header);
    default:
        return std::nullopt;
    }
}
