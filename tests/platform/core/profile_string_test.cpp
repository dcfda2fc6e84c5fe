// The profile-string functions: what a read returns, what a write leaves in the file.
#include "ProfileString.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class ProfileStringTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    std::string get(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

    QStringList entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir_;
};

const QByteArray utf8File = "Orphan=before any section\n"
                            "[Option]\n"
                            "Auto = 1 \n"
                            "Empty=\n"
                            "Blank=   \n"
                            ";Hidden=1\n"
                            "  ; Indented=2\n"
                            "Double=\"  quoted  \"\n"
                            "Single='single'\n"
                            "Half=\"half\n"
                            "Inner=a\"b\"c\n"
                            "Long=abcdef\n"
                            "Chinese=中文\n"
                            "Wide=\u3000全角\u3000\n"
                            "Twice=first\n"
                            "twice=second\n"
                            "\n"
                            "[ Window ]\r\n"
                            "Show=1\r\n"
                            "[Option]\n"
                            "Later=in the second header of the same name\n";

struct ReadCase {
    const char* section;
    const char* key;
    const char* defaultValue;
    int buffer;
    const char* expected;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << '[' << c.section << "] " << c.key << " buffer " << c.buffer;
}

class ProfileStringReadTest : public ProfileStringTest,
                              public ::testing::WithParamInterface<ReadCase> { };

TEST_P(ProfileStringReadTest, ReadsAsTheProfileFunctions)
{
    put("option.ini", utf8File);
    const ReadCase c = GetParam();
    EXPECT_EQ(GetPrivateProfileString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                      QString::fromUtf8(c.defaultValue), c.buffer,
                                      path("option.ini")),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileStringReadTest,
    ::testing::Values(
        ReadCase{"Option", "Auto", "d", 255, "1"},    // blanks trimmed
        ReadCase{"oPTION", "AUTO", "d", 255, "1"},    // names without case
        ReadCase{"Option", "Missing", "d", 255, "d"}, // missing key
        ReadCase{"Nowhere", "Auto", "d", 255, "d"},   // missing section
        ReadCase{"Option", "Empty", "d", 255, ""},    // present but empty
        ReadCase{"Option", "Blank", "d", 255, ""},
        ReadCase{"Option", ";Hidden", "d", 255, "d"}, // comments are no entries
        ReadCase{"Option", "Hidden", "d", 255, "d"}, ReadCase{"Option", "Indented", "d", 255, "d"},
        ReadCase{"Option", "Double", "d", 255, "  quoted  "}, // one pair of quotes dropped
        ReadCase{"Option", "Single", "d", 255, "single"},
        ReadCase{"Option", "Half", "d", 255, "\"half"},
        ReadCase{"Option", "Inner", "d", 255, "a\"b\"c"},
        ReadCase{"Option", "Long", "d", 4, "abc"}, // buffer - 1 bytes
        ReadCase{"Option", "Long", "d", 1, ""}, ReadCase{"Option", "Long", "d", 0, ""},
        ReadCase{"Option", "Chinese", "d", 6, "中"}, // 3 bytes each, never half
        ReadCase{"Option", "Chinese", "d", 7, "中文"},
        ReadCase{"Option", "Wide", "d", 255, "\u3000全角\u3000"}, // full-width blanks are text
        ReadCase{"Option", "Twice", "d", 255, "first"},           // the first entry counts
        ReadCase{"Option", "Orphan", "d", 255, "d"},              // lines before any section
        ReadCase{"Window", "Show", "d", 255, "1"},                // CRLF, blanks in brackets
        ReadCase{"Option", "Later", "d", 255, "d"},               // only the first header
        ReadCase{"Option", "Missing", "default", 4, "def"},       // the default is cut too
        ReadCase{"Option", "Missing", "x  ", 255, "x"}));         // and loses trailing blanks

TEST_F(ProfileStringTest, MissingFileGivesDefaultAndIsNotCreated)
{
    EXPECT_EQ(GetPrivateProfileString("Option", "Auto", "none", 255, path("option.ini")), "none");
    EXPECT_FALSE(QFile::exists(path("option.ini")));
}

TEST_F(ProfileStringTest, ReadsCodePage936)
{
    // "[乚x]" ends its first character with the byte of ']'; "中文" is D6 D0 CE C4.
    put("CSimplified.ini", "[\x81\x5Dx]\r\nKey=\xD6\xD0\xCE\xC4\r\n"
                           "[Language]\r\nlanguage=\xBC\xF2\xCC\xE5\xD6\xD0\xCE\xC4\r\n");
    const QString file = path("CSimplified.ini");
    const auto gbk = ProfileEncoding::Gbk;
    EXPECT_EQ(GetPrivateProfileString("乚X", "key", "", 255, file, gbk), "中文");
    EXPECT_EQ(GetPrivateProfileString("Language", "language", "", 255, file, gbk), "简体中文");
    EXPECT_EQ(GetPrivateProfileString("Language", "language", "", 6, file, gbk), "简体");
    EXPECT_EQ(GetPrivateProfileString("Language", "language", "", 5, file, gbk), "简体");
    EXPECT_EQ(GetPrivateProfileString("Language", "language", "", 4, file, gbk), "简");
    EXPECT_EQ(GetPrivateProfileString("Language", "missing", "繁體中文", 5, file, gbk), "繁體");
}

TEST_F(ProfileStringTest, WriteCreatesFileAndSection)
{
    ASSERT_TRUE(WritePrivateProfileString("Language", "language", "1", path("language.ini")));
    EXPECT_EQ(get("language.ini"), "[Language]\nlanguage=1\n");
    ASSERT_TRUE(WritePrivateProfileString("Option", "Date", "2024-01-02", path("language.ini")));
    EXPECT_EQ(get("language.ini"), "[Language]\nlanguage=1\n[Option]\nDate=2024-01-02\n");
    EXPECT_EQ(entries(), QStringList{"language.ini"}); // no temporary file left behind
}

TEST_F(ProfileStringTest, WriteChangesOnlyItsOwnLine)
{
    const QByteArray before = "; settings\r\n"
                              "[Option]\r\n"
                              "  AUTO = 0   ; old\r\n"
                              "Time=12:00\r\n"
                              "\r\n"
                              "[Window]\r\n"
                              "Show=1"; // no line end at the end of the file
    put("option.ini", before);
    const QString file = path("option.ini");

    ASSERT_TRUE(WritePrivateProfileString("option", "auto", "1", file));
    EXPECT_EQ(get("option.ini"),
              QByteArray(before).replace("  AUTO = 0   ; old", "AUTO=1").toStdString());

    ASSERT_TRUE(WritePrivateProfileString("Option", "End", "2", file));
    ASSERT_TRUE(WritePrivateProfileString("Window", "Left", "", file));
    EXPECT_EQ(get("option.ini"), "; settings\r\n"
                                 "[Option]\r\n"
                                 "AUTO=1\r\n"
                                 "Time=12:00\r\n"
                                 "End=2\r\n"
                                 "\r\n"
                                 "[Window]\r\n"
                                 "Show=1\r\n"
                                 "Left=\r\n");
    EXPECT_EQ(GetPrivateProfileString("Window", "Left", "d", 255, file), "");
}

TEST_F(ProfileStringTest, WritesCodePage936)
{
    const QString file = path("CTradition.ini");
    ASSERT_TRUE(
        WritePrivateProfileString("Language", "language", "繁體中文", file, ProfileEncoding::Gbk));
    EXPECT_EQ(get("CTradition.ini"), "[Language]\nlanguage=\xB7\xB1\xF3\x77\xD6\xD0\xCE\xC4\n");
    EXPECT_EQ(GetPrivateProfileString("Language", "language", "", 255, file, ProfileEncoding::Gbk),
              "繁體中文");
}

TEST_F(ProfileStringTest, FailedWriteLeavesTheOldFile)
{
    const QByteArray before = "[Option]\nAuto=0\n";
    put("option.ini", before);
    const QString file = path("option.ini");

    // No form in code page 936.
    EXPECT_FALSE(WritePrivateProfileString("Option", "Auto", "😀", file, ProfileEncoding::Gbk));
    // A line break would start another entry.
    EXPECT_FALSE(WritePrivateProfileString("Option", "Auto", "1\nEnd=2", file));
    EXPECT_FALSE(WritePrivateProfileString("Option\n", "Auto", "1", file));
    EXPECT_EQ(get("option.ini"), before.toStdString());

    // The temporary file beside a name of 250 bytes cannot be made (names end at 255).
    const QString longName = QString(246, u'x') + ".ini";
    put(longName, before);
    EXPECT_FALSE(WritePrivateProfileString("Option", "Auto", "1", path(longName)));
    EXPECT_EQ(get(longName), before.toStdString());

    EXPECT_FALSE(WritePrivateProfileString("Option", "Auto", "1", path("no/such/folder.ini")));
    EXPECT_EQ(entries(), (QStringList{"option.ini", longName}));
}

// A named pipe at the name of a settings or language file (one on a share that never answers
// behaves alike) gives the default at once and is not replaced by a write; a folder likewise.
TEST_F(ProfileStringTest, APipeOrAFolderAtTheNameGivesTheDefaultAtOnce)
{
    const QString pipe = path("option.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.ini"));
    for (const QString& name : {pipe, path("folder.ini")}) {
        SCOPED_TRACE(name.toStdString());
        auto calls = std::async(std::launch::async, [&] {
            const QString read = GetPrivateProfileString("Option", "Auto", "none", 255, name);
            return std::make_pair(read, WritePrivateProfileString("Option", "Auto", "1", name));
        });
        const bool answered = calls.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        // A caller held up in the pipe's open is let go by writers that come and go.
        for (int rescue = 0; !answered && rescue < 60; ++rescue) {
            const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            if (calls.wait_for(std::chrono::seconds(1)) == std::future_status::ready)
                break;
        }
        EXPECT_TRUE(answered) << "the calls waited on the file";
        const auto [read, written] = calls.get();
        EXPECT_EQ(read, "none");
        EXPECT_FALSE(written);
    }
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was not replaced";
}

// A file is parsed once per change: every way a file can change between two reads, also
// within one tick of the file system's clock and with its times set back, is seen.
TEST_F(ProfileStringTest, EveryChangeIsSeenAtTheNextRead)
{
    const QString file = path("option.ini");
    auto read = [&] { return GetPrivateProfileString("S", "K", "", 8, file); };
    auto setTimes = [&](const QString& name, const struct stat& from) {
        const timespec times[2] = {from.st_atim, from.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path(name)).constData(), times, 0), 0);
    };

    // Rewritten in place at once, the same size each time.
    for (char digit = '0'; digit <= '9'; ++digit) {
        put("option.ini", QByteArray("[S]\nK=") + digit + '\n');
        EXPECT_EQ(read(), QString(QChar::fromLatin1(digit)));
    }
    // Our own write, then another program's of the same size.
    ASSERT_TRUE(WritePrivateProfileString("S", "K", "a", file));
    EXPECT_EQ(read(), "a");
    put("option.ini", "[S]\nK=b\n");
    EXPECT_EQ(read(), "b");

    // Older than a tick, then changed in place with its old times put back.
    QThread::msleep(300);
    EXPECT_EQ(read(), "b");
    struct stat before;
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
    put("option.ini", "[S]\nK=c\n");
    setTimes("option.ini", before);
    EXPECT_EQ(read(), "c");

    // Replaced by another file of the same size and times.
    QThread::msleep(300);
    EXPECT_EQ(read(), "c");
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
    put("other.ini", "[S]\nK=d\n");
    setTimes("other.ini", before);
    ASSERT_EQ(::rename(QFile::encodeName(path("other.ini")).constData(),
                       QFile::encodeName(file).constData()),
              0);
    EXPECT_EQ(read(), "d");

    // Gone, and back.
    QFile::remove(file);
    EXPECT_EQ(read(), "");
    put("option.ini", "[s]\nk=e\n");
    EXPECT_EQ(read(), "e");
}

TEST_F(ProfileStringTest, WriteKeepsTheFileMode)
{
    put("option.ini", "[Option]\n");
    QFile::setPermissions(path("option.ini"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(WritePrivateProfileString("Option", "Auto", "1", path("option.ini")));
    const auto user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    EXPECT_EQ(QFile::permissions(path("option.ini")) & ~user,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

} // namespace
