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

// text as an SQL literal.
std::string literal(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// An interior page of a table's tree whose cells all lead to the same child page.
QByteArray interiorPageOnto(quint32 child, int pageSize, int cells)
{
    QByteArray page(pageSize, '\0');
    const auto be = [&](qsizetype at, quint32 value, int bytes) {
        for (int i = bytes - 1; i >= 0; --i, value >>= 8)
            page[at + i] = char(value & 0xff);
    };
    const int cellSize = 5; // the child's page number and the key 1
    const int content = pageSize - cells * cellSize;
    page[0] = 0x05;
    be(3, quint32(cells), 2);
    be(5, quint32(content), 2);
    be(8, child, 4);
    for (int i = 0; i < cells; ++i) {
        const int at = content + i * cellSize;
        be(12 + 2 * i, quint32(at), 2);
        be(at, child, 4);
        page[at + 4] = 1;
    }
    return page;
}

// A damaged tree can lead to the same pages over and over: two pages whose 9000 cells each
// lead to the same child make ten rows read some 800 million times. The reading stops at a
// number of rows that the file's size bounds, with what it read by then.
TEST(DbcompactDamaged, ATreeThatLeadsToTheSamePagesOverAndOverEndsInTime)
{
    QTemporaryDir folder;
    const QString db = folder.filePath("play.mdb");
    const int pageSize = 65536;
    exec(db, "PRAGMA page_size = 65536; CREATE TABLE recycle (id INTEGER, file TEXT, ad TEXT);"
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
             "INSERT INTO recycle SELECT i, 'loop' || i || '.avi', NULL FROM n;"
             "CREATE TABLE slotweek (week TEXT); INSERT INTO slotweek VALUES ('一周七天')");
    const quint32 leaf = quint32(
        std::stoul(column(db, "SELECT rootpage FROM sqlite_master WHERE name = 'recycle'").at(0)));
    const quint32 pages = quint32(QFileInfo(db).size() / pageSize);
    exec(db, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = "
                 + std::to_string(pages + 1) + " WHERE name = 'recycle'");
    QByteArray bytes = contents(db);
    bytes += interiorPageOnto(pages + 2, pageSize, 9000);
    bytes += interiorPageOnto(leaf, pageSize, 9000);
    const quint32 count = pages + 2; // the size in pages that the header tells
    for (int i = 0; i < 4; ++i)
        bytes[28 + i] = char(count >> (24 - 8 * i) & 0xff);
    write(db, bytes);

    const Outcome run = runCommand({db, "/compact"});

    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.report.contains("table\trecycle\t10\tpartial\n")) << run.report.toStdString();
    EXPECT_TRUE(run.report.contains("table\tslotweek\t1\twhole\n"));
    EXPECT_EQ(column(folder.filePath("play.recovered.mdb"), "SELECT file FROM recycle WHERE id = 10"),
              std::vector<std::string>{"loop10.avi"});
}

// A file whose header is damaged so that the engine cannot even list its tables is refused as
// damaged, not reported as a file that the machine kept the command from reading or writing.
TEST(DbcompactDamaged, AFileWhoseHeaderIsDamagedIsRefusedAsDamaged)
{
    QTemporaryDir folder;
    const QString db = folder.filePath("play.mdb");
    makePlayList(db, 40);
    QByteArray bytes = contents(db);
    bytes[47] = 9; // a format of the schema that no engine knows
    write(db, bytes);

    const Outcome run = runCommand({db, "/compact"});

    EXPECT_EQ(run.status, 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(db)) << run.errors.toStdString();
    EXPECT_EQ(run.report, "");
    EXPECT_EQ(contents(db), bytes);
    EXPECT_EQ(folderFiles(folder), "play.mdb");
}

// The schema text of a damaged file is data: each entry of its list of tables creates the one
// table or index it names and nothing else; anything else is left out and named. Text that
// would reach another database leaves that database as it was.
TEST(DbcompactDamaged, SchemaTextOfADamagedFileCreatesItsTablesAndRunsNothingElse)
{
    QTemporaryDir folder;
    const QString other = folder.filePath("other.db");
    exec(other, "CREATE TABLE keep (x); INSERT INTO keep VALUES (1), (2)");
    const QString db = folder.filePath("play.mdb");
    makePlayList(db, 400);
    const std::string recycleRoot =
        column(db, "SELECT rootpage FROM sqlite_master WHERE name = 'recycle'").at(0);
    const std::string attach = "ATTACH " + literal(other.toStdString()) + " AS e";
    const struct {
        const char* type;
        const char* name;
        std::string root, sql;
    } crafted[] = {
        {"table", "attached", "0", attach},
        {"table", "copied", recycleRoot, "CREATE TABLE copied AS SELECT * FROM recycle"},
        {"table", "renamed", recycleRoot, "CREATE TABLE other (id, file, ad)"},
        {"table", "temporary", recycleRoot, "CREATE TEMP TABLE temporary (id, file, ad)"},
        {"index", "twice", "0", "CREATE INDEX twice ON recycle (file); " + attach},
        {"trigger", "wipe", "0",
         "CREATE TRIGGER wipe AFTER INSERT ON recycle BEGIN DELETE FROM playad; END"},
        {"view", "shown", "0", "CREATE VIEW shown AS SELECT file FROM recycle"},
    };
    std::string craft = "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = sql || "
                        + literal("; COMMIT; " + attach + "; DELETE FROM e.keep; BEGIN")
                        + " WHERE name = 'slotweek';";
    for (const auto& c : crafted)
        craft += std::string("INSERT INTO sqlite_master VALUES (") + literal(c.type) + ", "
                 + literal(c.name) + ", 'recycle', " + c.root + ", " + literal(c.sql) + ");";
    exec(db, craft);
    DamageMiddlePage(db);

    const Outcome run = runCommand({db, "/compact"});

    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_EQ(column(other, "SELECT count(*) FROM keep"), std::vector<std::string>{"2"});
    const QString copy = folder.filePath("play.recovered.mdb");
    EXPECT_EQ(column(copy, "SELECT type || ' ' || name FROM sqlite_master "
                           "WHERE name NOT LIKE 'sqlite_%' ORDER BY name"),
              (std::vector<std::string>{"table playad", "table recycle", "table slot",
                                        "table slotrecycle"}));
    EXPECT_EQ(column(copy, "SELECT count(*) FROM recycle"), std::vector<std::string>{"3"});
    EXPECT_TRUE(run.report.contains("left-out\ttable\tslotweek\n")) << run.report.toStdString();
    for (const auto& c : crafted)
        EXPECT_TRUE(run.report.contains(QStringLiteral("left-out\t%1\t%2\n").arg(c.type, c.name)))
            << c.name;
    EXPECT_EQ(folderFiles(folder), "other.db play.mdb play.recovered.mdb");
}

// This system's own play.mdb keeps its triggers: they are made from the schema the command
// carries, not from the damaged file's text, which may say anything under their names.
TEST(DbcompactDamaged, TheTriggersOfThePlayListSchemaComeFromTheCommandsOwnSchema)
{
    QTemporaryDir folder;
    const QString db = MakePlayDatabase(folder.path());
    const QString schema = MakePlayDatabase(folder.path(), "schema.mdb");
    exec(db, "PRAGMA journal_mode = DELETE; INSERT INTO recycle VALUES (1, 'a.mpg', NULL);"
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
             "INSERT INTO playad (\"index\", playlist, mute, ad) "
             "SELECT i, 'clip.mpg', 0, printf('%.200c', '*') FROM n;"
             "PRAGMA writable_schema = ON;"
             "UPDATE sqlite_master SET sql = 'CREATE TRIGGER slot_id_required BEFORE INSERT ON "
             "slot BEGIN DELETE FROM recycle; END' WHERE name = 'slot_id_required'");
    DamageMiddlePage(db);

    const Outcome run = runCommand({db, "/compact"});

    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    const QString copy = folder.filePath("play.recovered.mdb");
    const char* const triggers =
        "SELECT name || ': ' || sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name";
    EXPECT_EQ(column(copy, triggers), column(schema, triggers));
    EXPECT_EQ(column(copy, triggers).size(), 2u);
    EXPECT_FALSE(run.report.contains("left-out")) << run.report.toStdString();
    EXPECT_EQ(column(copy, "SELECT file FROM recycle"), std::vector<std::string>{"a.mpg"});
}

// A table that cannot be read row by row (one without row numbers) is passed over and named;
// the other tables are recovered.
TEST(DbcompactDamaged, ATableWithoutRowNumbersIsPassedOverAndNamed)
{
    QTemporaryDir folder;
    const QString db = folder.filePath("play.mdb");
    makePlayList(db, 400);
    exec(db, "CREATE TABLE extra (k TEXT PRIMARY KEY, v) WITHOUT ROWID;"
             "INSERT INTO extra VALUES ('a', 1), ('b', 2)");
    DamageMiddlePage(db);

    const Outcome run = runCommand({db, "/compact"});

    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.report.contains("table\textra\t0\tpartial\nunread\textra\n"))
        << run.report.toStdString();
    EXPECT_TRUE(run.report.contains("table\trecycle\t3\twhole\n"));
    EXPECT_TRUE(run.report.contains("table\tslotweek\t8\twhole\n"));
    const QString copy = folder.filePath("play.recovered.mdb");
    EXPECT_GT(std::stoi(column(copy, "SELECT count(*) FROM playad").at(0)), 300);
}

// A repair killed midway leaves its temporary file and journal; the next run removes those of
// every earlier repair of the same file, but none that a running repair holds, nor files of
// other names.
TEST(DbcompactDamaged, TheNextRunRemovesWhatAKilledRepairLeft)
{
    QTemporaryDir folder;
    const QString db = folder.filePath("play.mdb");
    makePlayList(db, 30000);
    DamageMiddlePage(db);

    QProcess killed;
    killed.start(QStringLiteral(TEST_PROGRAM_DIR "/dbcompact"), {db, "/compact"});
    const auto temporaries = [&] {
        return QDir(folder.path())
            .entryList({".play.recovered.mdb.*"}, QDir::Files | QDir::Hidden);
    };
    QElapsedTimer waited;
    waited.start();
    while (temporaries().isEmpty() && killed.state() != QProcess::NotRunning
           && waited.elapsed() < 60000)
        QThread::usleep(200);
    killed.kill();
    killed.waitForFinished();
    ASSERT_FALSE(temporaries().isEmpty()) << "the run ended before it could be killed";

    // Left by earlier runs under the names of later copies, a journal whose file is gone, a
    // temporary file of a repair that runs now (it holds it), and files of other names.
    const QStringList left = {".play.recovered-2.mdb.Ab3dE9", ".play.recovered-2.mdb.Ab3dE9-journal",
                              ".play.recovered.mdb.Zz0Zz0-journal"};
    const QStringList kept = {".play.recovered.mdb.Held00", ".other.recovered.mdb.Ab3dE9",
                              ".play.mdb.Ab3dE9", "play.recovered.mdb.Ab3dE9"};
    for (const QString& name : left + kept)
        write(folder.filePath(name), "x");
    const int held = ::open(QFile::encodeName(folder.filePath(".play.recovered.mdb.Held00")),
                            O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_SH), 0);

    const Outcome run = runCommand({db, "/compact"});
    ::close(held);

    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    QStringList expected = kept + QStringList{"play.mdb", "play.recovered.mdb"};
    expected.sort();
    EXPECT_EQ(folderFiles(folder), expected.join(' ').toStdString());
}

} // namespace
