// Reads the version record from a program file. The record lives in an ELF section of its own,
// ".verrec" (see VersionRecordData.h); the section is found through the section header table,
// so any program file can be read, not only the running one. 32- and 64-bit files of either
// byte order are understood; anything malformed reads as "no record".
#include "VersionRecord.h"

#include <QFile>
#include <array>
#include <cstring>

namespace {

constexpr std::array<char, 8> kTag = {VERSION_RECORD_TAG};
constexpr qint64 kRecordSize = 16;
constexpr char kSectionName[] = ".verrec";
constexpr uint32_t kSectionNoBits = 8;      // SHT_NOBITS: the section has no bytes in the file
constexpr uint16_t kExtendedIndex = 0xffff; // SHN_XINDEX: the real index is in section 0

// Reads fixed-size fields of one byte order out of a byte block, with bounds checks.
class Fields {
public:
    Fields(const QByteArray& bytes, bool littleEndian) : bytes_(bytes), little_(littleEndian) {}

    bool has(qint64 offset, qint64 size) const
    {
        return offset >= 0 && size >= 0 && offset <= bytes_.size() - size;
    }

    uint64_t number(qint64 offset, int size) const
    {
        uint64_t value = 0;
        for (int i = 0; i < size; ++i) {
            const auto byte = static_cast<uint8_t>(bytes_[offset + (little_ ? size - 1 - i : i)]);
            value = (value << 8) | byte;
        }
        return value;
    }

private:
    const QByteArray& bytes_;
    bool little_;
};

// Where the fields of the ELF header and of a section header sit, for one word size.
struct Layout {
    int word;                  // size of an address or offset
    qint64 headerSize;
    qint64 sectionHeaderOffset, sectionHeaderEntrySize, sectionCount, nameTableIndex;
    qint64 nameField, typeField, linkField, offsetField, sizeField;
};

constexpr Layout kElf32 = {4, 52, 32, 46, 48, 50, 0, 4, 24, 16, 20};
constexpr Layout kElf64 = {8, 64, 40, 58, 60, 62, 0, 4, 40, 24, 32};

struct Section {
    uint32_t name = 0;
    uint32_t type = 0;
    uint32_t link = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
};

class ElfFile {
public:
    explicit ElfFile(QFile& file) : file_(file) {}

    std::optional<VersionRecord> versionRecord()
    {
        header_ = file_.read(kElf64.headerSize);
        if (header_.size() < 16 || !header_.startsWith("\x7f" "ELF"))
            return std::nullopt;
        const char wordClass = header_[4];
        const char byteOrder = header_[5];
        if ((wordClass != 1 && wordClass != 2) || (byteOrder != 1 && byteOrder != 2))
            return std::nullopt;
        layout_ = wordClass == 1 ? &kElf32 : &kElf64;
        little_ = byteOrder == 1;
        Fields header(header_, little_);
        if (!header.has(0, layout_->headerSize))
            return std::nullopt;

        tableOffset_ = header.number(layout_->sectionHeaderOffset, layout_->word);
        entrySize_ = header.number(layout_->sectionHeaderEntrySize, 2);
        uint64_t count = header.number(layout_->sectionCount, 2);
        uint64_t nameTable = header.number(layout_->nameTableIndex, 2);
        if (tableOffset_ == 0 || entrySize_ < static_cast<uint64_t>(usedEntrySize()))
            return std::nullopt;

        // Files with very many sections keep the count and the name table index in section 0.
        const auto first = section(0);
        if (!first)
            return std::nullopt;
        if (count == 0)
            count = first->size;
        if (nameTable == kExtendedIndex)
            nameTable = first->link;
        if (nameTable >= count)
            return std::nullopt;
        const auto names = section(nameTable);
        if (!names || names->type == kSectionNoBits)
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
    // The part of a section header read here ends with the link field.
    qint64 usedEntrySize() const { return layout_->linkField + 4; }

    bool readAt(uint64_t offset, qint64 size, QByteArray& out)
    {
        if (offset > static_cast<uint64_t>(file_.size()) || !file_.seek(static_cast<qint64>(offset)))
            return false;
        out = file_.read(size);
        return out.size() == size;
    }

    std::optional<Section> section(uint64_t index)
    {
        if (index > (UINT64_MAX - tableOffset_) / entrySize_)
            return std::nullopt;
        QByteArray entry;
        if (!readAt(tableOffset_ + index * entrySize_, usedEntrySize(), entry))
            return std::nullopt;
        Fields fields(entry, little_);
        Section s;
        s.name = static_cast<uint32_t>(fields.number(layout_->nameField, 4));
        s.type = static_cast<uint32_t>(fields.number(layout_->typeField, 4));
        s.link = static_cast<uint32_t>(fields.number(layout_->linkField, 4));
        s.offset = fields.number(layout_->offsetField, layout_->word);
        s.size = fields.number(layout_->sizeField, layout_->word);
        return s;
    }

    bool isNamed(const Section& names, uint32_t nameOffset)
    {
        constexpr qint64 length = sizeof(kSectionName); // with the terminating zero
        if (nameOffset > names.size || names.size - nameOffset < static_cast<uint64_t>(length))
            return false;
        QByteArray name;
        return readAt(names.offset + nameOffset, length, name)
               && std::memcmp(name.constData(), kSectionName, length) == 0;
    }

    std::optional<VersionRecord> record(const Section& s)
    {
        QByteArray bytes;
        if (s.type == kSectionNoBits || s.size < static_cast<uint64_t>(kRecordSize)
            || !readAt(s.offset, kRecordSize, bytes)
            || std::memcmp(bytes.constData(), kTag.data(), kTag.size()) != 0)
            return std::nullopt;
        // The numbers are little-endian whatever the byte order of the file.
        Fields fields(bytes, true);
        VersionRecord v;
        v.major = static_cast<uint16_t>(fields.number(8, 2));
        v.minor = static_cast<uint16_t>(fields.number(10, 2));
        v.release = static_cast<uint16_t>(fields.number(12, 2));
        v.build = static_cast<uint16_t>(fields.number(14, 2));
        return v;
    }

    QFile& file_;
    QByteArray header_;
    const Layout* layout_ = nullptr;
    bool little_ = true;
    uint64_t tableOffset_ = 0;
    uint64_t entrySize_ = 0;
};

} // namespace

std::optional<VersionRecord> ReadVersionRecord(const QString& programFile)
{
    QFile file(programFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ElfFile(file).versionRecord();
}
