// The maintenance command on damaged files made as a failing disk or an attacker would make
// them: it always ends, runs nothing stored in the file, and leaves nothing behind.
#include "CommandRun.h"
#include "PlayDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Reading the pages of a database file, enough to find the cells of a table's tree.
class PageBytes {
public:
    explicit PageBytes(QByteArray file) : bytes(std::move(file))
    {
        const int size = byte(16) << 8 | byte(17);
        pageSize = size == 1 ? 65536 : size;
    }
    int byte(qsizetype at) const { return static_cast<unsigned char>(bytes[at]); }
    int be16(qsizetype at) const { return byte(at) << 8 | byte(at + 1); }
    quint32 be32(qsizetype at) const { return quint32(be16(at)) << 16 | quint32(be16(at + 2)); }
    // Where the header of a page's tree node starts (page 1 begins with the file header).
    qsizetype header(quint32 page) const
    {
        return qsizetype(page - 1) * pageSize + (page == 1 ? 100 : 0);
    }
    int cellCount(quint32 page) const { return be16(header(page) + 3); }
    // The place of cell i of a page in the file.
    qsizetype cell(quint32 page, int i) const
    {
        const qsizetype node = header(page);
        const int headerSize = byte(node) == 0x05 ? 12 : 8;
        return qsizetype(page - 1) * pageSize + be16(node + headerSize + 2 * i);
    }
    // The length of the varint at a place.
    int varintLength(qsizetype at) const
    {
        int n = 1;
        while (n < 9 && byte(at + n - 1) & 0x80)
            ++n;
        return n;
    }
    long long varint(qsizetype at) const
    {
        long long value = 0;
        for (int i = 0; i < varintLength(at); ++i)
            value = value << 7 | (byte(at + i) & 0x7f);
        return value;
    }
    // Where the row number of cell i of a leaf page of a table's tree lies.
    qsizetype rowNumberOf(quint32 leaf, int i) const
    {
        const qsizetype at = cell(leaf, i);
        return at + varintLength(at);
    }

    QByteArray bytes;
    int pageSize = 0;
};

void write(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

std::string folderFiles(const QTemporaryDir& folder)
{
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(' ').toStdString();
}

// On a damaged tree the row numbers read can go backwards: the last row of a leaf carries a
// number below those read before it, and the next leaf cannot be read. The recovery goes on
// past the damage and ends (a hang shows as a command still running after a minute, which
// is then killed).
TEST(DbcompactDamaged, RowNumbersGoingBackwardsAreRecoveredPastAndTheRepairEnds)
{
    QTemporaryDir folder;
    const QString db = folder.filePath("play.mdb");
    makePlayList(db, 400);
    const auto root = column(db, "SELECT rootpage FROM sqlite_master WHERE name = 'playad'");
    ASSERT_EQ(root.size(), 1u);
    PageBytes file(contents(db));
    const quint32 rootPage = quint32(std::stoul(root[0]));
    ASSERT_EQ(file.byte(file.header(rootPage)), 0x05); // an interior page over leaves
    ASSERT_GE(file.cellCount(rootPage), 4);
    const quint32 second = file.be32(file.cell(rootPage, 1));
    const quint32 third = file.be32(file.cell(rootPage, 2));

    // What is lost: the rows of the third leaf, and the last row of the second, whose number
    // now clashes with the second row's.
    std::vector<long long> lost;
    const int secondCells = file.cellCount(second);
    const qsizetype renumbered = file.rowNumberOf(second, secondCells - 1);
    ASSERT_EQ(file.varintLength(renumbered), 1);
    lost.push_back(file.varint(renumbered));
    for (int i = 0; i < file.cellCount(third); ++i)
        lost.push_back(file.varint(file.rowNumberOf(third, i)));
    file.bytes[renumbered] = 2;
    file.bytes[file.header(third)] = 0x00; // no kind of page
    write(db, file.bytes);

    std::vector<std::string> expected;
    for (long long row = 1; row <= 400; ++row)
        if (std::find(lost.begin(), lost.end(), row) == lost.end())
            expected.push_back(std::to_string(row));

    const Outcome run = runCommand({db, "/compact"});

    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    const QString copy = folder.filePath("play.recovered.mdb");
    EXPECT_EQ(column(copy, "SELECT rowid FROM playad ORDER BY rowid"), expected);
    EXPECT_EQ(column(copy, "SELECT count(*) FROM slotweek"), std::vector<std::string>{"8"});
    EXPECT_TRUE(run.report.contains(
        QStringLiteral("table\tplayad\t%1\tpartial\n").arg(expected.size())))
        << run.report.toStdString();
    EXPECT_EQ(folderFiles(folder), "play.mdb play.recovered.mdb");
}

} // namespace
