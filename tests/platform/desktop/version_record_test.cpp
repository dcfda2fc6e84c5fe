// The version record is read back from program files: this test program carries one
// (embed_version_record in tests/CMakeLists.txt), other files carry none, and hand-made ELF
// files of both word sizes and byte orders show that the section headers are read right.
#include "VersionRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// How the built file sets out its sections.
struct ElfShape {
    bool extendedNumbering = false; // count and name table index kept in section 0
    int dataType = 1;               // SHT_PROGBITS; 8 is SHT_NOBITS, a section without bytes
};

// Builds an ELF file whose only sections are the name table and one section holding `data`.
class ElfBuilder {
public:
    // is64 picks the 32- or 64-bit header and entry sizes; littleEndian picks the byte order of
    // every field that put writes.
    ElfBuilder(bool is64, bool littleEndian) : is64_(is64), little_(littleEndian) { }

    // Lays out the ELF header, the name table, the data and then the three-entry section table in
    // that order, so each offset follows from the sizes before it.
    QByteArray build(const QByteArray& sectionName, const QByteArray& data, ElfShape shape = {})
    {
        // The names start with an empty string, so .shstrtab sits at index 1 and sectionName at 1
        // + 9 + 1 = 11, the indexes the section entries use.
        const QByteArray names = QByteArray(1, '\0') + ".shstrtab" + '\0' + sectionName + '\0';
        const int headerSize = is64_ ? 64 : 52;
        const int entrySize = is64_ ? 64 : 40;
        const int namesOffset = headerSize;
        const int dataOffset = namesOffset + int(names.size());
        // Example: a 64-bit file with .verrec and a 16-byte record gives 19 bytes of names, data
        // at 83, the table at 99 and a file of 99 + 3 × 64 = 291 bytes.
        const int tableOffset = dataOffset + int(data.size());

        // out_ is reset so that one builder can build several files, as the tests do.
        out_.clear();
        out_ += QByteArray("\x7f"
                           "ELF",
                           4);
        // The class (1 for 32-bit, 2 for 64-bit), the data encoding (1 little, 2 big) and ident
        // version 1 follow the magic.
        put(is64_ ? 2 : 1, 1);
        put(little_ ? 1 : 2, 1);
        put(1, 1);
        // Zero padding brings the identification bytes to 16.
        out_ += QByteArray(9, '\0');
        put(2, 2);      // executable
        put(62, 2);     // machine: any
        put(1, 4);      // version
        put(0, word()); // entry
        put(0, word()); // program headers: none
        // The section header table offset comes next, then the header size, two zero program
        // header fields, the entry size, the section count and the name table index.
        put(tableOffset, word());
        put(0, 4); // flags
        put(headerSize, 2);
        put(0, 2);
        put(0, 2);
        put(entrySize, 2);
        // With extended numbering the two fields hold 0 and 0xffff. The real count and name table
        // index move into section 0's size and link fields.
        put(shape.extendedNumbering ? 0 : 3, 2);      // sections
        put(shape.extendedNumbering ? 0xffff : 1, 2); // the name table is section 1
        out_ += names;
        out_ += data;
        if (shape.extendedNumbering)
            section(0, 0, 0, 3, entrySize, 1);
        else
            section(0, 0, 0, 0, entrySize);
        // Type 3 is a string table; index 11 names the data section.
        section(1, 3, namesOffset, int(names.size()), entrySize);
        section(11, shape.dataType, dataOffset, int(data.size()), entrySize);
        return out_;
    }

private:
    // Address and offset fields are 8 bytes wide in 64-bit files and 4 bytes in 32-bit ones.
    int word() const { return is64_ ? 8 : 4; }

    // Writes the low size bytes of value, least significant first when little-endian: put(0x0102,
    // 2) gives 02 01, or 01 02 when big-endian.
    void put(uint64_t value, int size)
    {
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (little_ ? i : size - 1 - i);
            out_ += char((value >> shift) & 0xff);
        }
    }

    // Writes the name index, type, flags, address, offset, size and link, then zero-fills to
    // entrySize: 28 of 40 bytes are used in 32-bit files, 44 of 64 in 64-bit ones.
    void section(int name, int type, int offset, int size, int entrySize, int link = 0)
    {
        const qsizetype start = out_.size();
        put(name, 4);
        put(type, 4);
        put(0, word()); // flags
        put(0, word()); // address
        put(offset, word());
        put(size, word());
        put(link, 4);
        out_ += QByteArray(entrySize - (out_.size() - start), '\0');
    }

    bool is64_;
    bool little_;
    QByteArray out_;
};

const QByteArray kRecord("VERREC01\x06\x00\x04\x00\x02\x00\xba\x04", 16); // 6.4.2.1210

// A failed open is reported by EXPECT without stopping the test, and the path is returned either
// way. QFile's WriteOnly truncates, so a reused name overwrites the earlier file.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
}

} // namespace

TEST(ReadVersionRecord, ReadsTheRecordOfThisProgram)
{
    // Reads the running test program itself; the four numbers must match what the build embeds in
    // it.
    const auto record = ReadVersionRecord(QCoreApplication::applicationFilePath());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->major, 2);
    EXPECT_EQ(record->minor, 5);
    EXPECT_EQ(record->release, 0);
    EXPECT_EQ(record->build, 17);
}

TEST(ReadVersionRecord, FilesWithoutARecordGiveNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A missing path and a directory both give nothing.
    EXPECT_FALSE(ReadVersionRecord(dir.filePath("missing")).has_value());
    EXPECT_FALSE(ReadVersionRecord(dir.path()).has_value());
    // Text that begins with the tag is still refused: the record must sit in a section of an ELF
    // file.
    EXPECT_FALSE(ReadVersionRecord(WriteFile(dir, "text", "VERREC01 a text file\n")).has_value());
    EXPECT_FALSE(ReadVersionRecord(WriteFile(dir, "empty", "")).has_value());
    EXPECT_FALSE(ReadVersionRecord("/bin/sh").has_value()) << "a program built elsewhere";
}

// Each of the four formats must read back the record under both numbering schemes. Each must also
// refuse an altered tag, a record one byte short, a section name one character longer or shorter,
// and a section marked as having no bytes.
TEST(ReadVersionRecord, EveryWordSizeAndByteOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (bool is64 : {false, true}) {
        for (bool little : {true, false}) {
            SCOPED_TRACE(testing::Message() << (is64 ? "64" : "32") << (little ? " LE" : " BE"));
            ElfBuilder elf(is64, little);
            const auto record =
                ReadVersionRecord(WriteFile(dir, "good", elf.build(".verrec", kRecord)));
            ASSERT_TRUE(record.has_value());
            EXPECT_EQ(record->major, 6);
            EXPECT_EQ(record->minor, 4);
            EXPECT_EQ(record->release, 2);
            EXPECT_EQ(record->build, 1210);
            const auto extended = ReadVersionRecord(WriteFile(
                dir, "extended", elf.build(".verrec", kRecord, {.extendedNumbering = true})));
            ASSERT_TRUE(extended.has_value());
            EXPECT_EQ(extended->build, 1210);

            QByteArray wrongTag = kRecord;
            // Alters one byte within the first eight.
            wrongTag[7] = '2';
            EXPECT_FALSE(ReadVersionRecord(WriteFile(dir, "tag", elf.build(".verrec", wrongTag))));
            EXPECT_FALSE(
                ReadVersionRecord(WriteFile(dir, "short", elf.build(".verrec", kRecord.left(15)))));
            EXPECT_FALSE(
                ReadVersionRecord(WriteFile(dir, "other", elf.build(".verrecx", kRecord))));
            EXPECT_FALSE(ReadVersionRecord(WriteFile(dir, "prefix", elf.build(".verre", kRecord))));
            EXPECT_FALSE(ReadVersionRecord(
                WriteFile(dir, "nobits", elf.build(".verrec", kRecord, {.dataType = 8}))));
        }
    }
}

TEST(ReadVersionRecord, CutFilesGiveNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A 64-bit little-endian file of 291 bytes, as worked out in build.
    const QByteArray whole = ElfBuilder(true, true).build(".verrec", kRecord);
    // The uncut file must read, so each failure below comes from the cut alone. The loop then
    // tries every prefix from 0 to 270 bytes.
    ASSERT_TRUE(ReadVersionRecord(WriteFile(dir, "whole", whole)).has_value());
    // The last 20 bytes are the unused tail of the record's section header.
    for (qsizetype length = 0; length < whole.size() - 20; ++length)
        EXPECT_FALSE(ReadVersionRecord(WriteFile(dir, "cut", whole.left(length)))) << length;
}
