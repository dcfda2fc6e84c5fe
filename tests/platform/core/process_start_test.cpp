// Detached starts hand every argument over whole, without a shell; names from the designs
// lose their ".exe"; the "*.exe" dialog mask means files the user may execute.
#include "ProcessStart.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Uses EXPECT rather than ASSERT because gtest's fatal assertions need a function without a return
// value.
QString WriteFile(const QString& path, const QByteArray& content, QFile::Permissions permissions)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    EXPECT_TRUE(file.setPermissions(permissions));
    return path;
}

// Read and execute for everyone and write for the owner, like mode 0755; kPlain is the same
// without execute bits, like 0644.
const QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                       | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                       | QFile::ExeOther;
const QFile::Permissions kPlain =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

// Writes its argument count and then each argument on a line of its own, into the file named
// by the first argument; the rename makes the marker appear complete or not at all.
const QByteArray kReporter =
    "#!/bin/sh\n"
    "out=\"$1\"; shift\n"
    "printf '%s\\n' \"$#\" \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";

} // namespace

TEST(StartProgram, ArgumentsArriveWholeWithoutAShell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = WriteFile(dir.filePath("reporter"), kReporter, kExecutable);
    const QString marker = dir.filePath("marker");
    // The arguments below would create this file if a shell ever interpreted them.
    const QString trap = dir.filePath("trap");
    // Command substitution, separators, a pipe, a glob, quotes, a backslash, an empty string and
    // non-ASCII text must all arrive unchanged as separate arguments.
    const QStringList arguments = {
        "two words",
        "$(touch " + trap + "); touch " + trap + " | cat && echo * > " + trap,
        "`touch " + trap + "` 'single' \"double\" \\back",
        "",
        "中文 参数",
    };

    // The marker path goes first, so the reporter writes there and shifts it out of the argument
    // count.
    ASSERT_TRUE(StartProgram(script, QStringList{marker} + arguments));

    // The program starts detached, so the test polls up to 30 seconds for the marker, which the
    // script's mv makes appear only complete.
    QDeadlineTimer deadline(30000);
    while (!QFile::exists(marker) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the started program left no marker";
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // printf ends every line with a newline, so splitting leaves one empty last element; removing
    // it also checks that the output was complete.
    ASSERT_EQ(lines.takeLast(), QString());
    ASSERT_FALSE(lines.isEmpty());
    // The count must be 5; an empty argument that went missing would lower it.
    EXPECT_EQ(lines.takeFirst(), QString::number(arguments.size()));
    EXPECT_EQ(lines, arguments);
    EXPECT_FALSE(QFile::exists(trap)) << "an argument was run by a shell";
}

TEST(StartProgram, ReportsAProgramThatCannotStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each call below must fail: a missing path, a name not in the search path, a file without
    // execute bits, a folder and an empty name.
    const QString plain = WriteFile(dir.filePath("plain"), "not a program\n", kPlain);
    EXPECT_FALSE(StartProgram(dir.filePath("missing")));
    EXPECT_FALSE(StartProgram("no-such-program-in-the-search-path"));
    EXPECT_FALSE(StartProgram(plain));
    EXPECT_FALSE(StartProgram(dir.path()));
    EXPECT_FALSE(StartProgram(QString()));
}

TEST(ExecutableFileName, DropsOnlyTheExeSuffix)
{
    const struct {
        const char* designName;
        const char* expected;
    } cases[] = {
        {"Brenvik.exe", "Brenvik"},
        {"Quarsel.EXE", "Quarsel"},
        {"Tollander.Exe", "Tollander"},
        {"/opt/x/Brenvik.exe", "/opt/x/Brenvik"},
        {"Brenvik", "Brenvik"},
        {"help.chm", "help.chm"},
        {"Brenvik.exe.bak", "Brenvik.exe.bak"},
        {"Brenvikexe", "Brenvikexe"},
        {".exe", ".exe"},
        {"/opt/x/.exe", "/opt/x/.exe"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExecutableFileName(c.designName), QString(c.expected)) << c.designName;
}

TEST(IsExecutableFile, RegularFilesTheUserMayRun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = WriteFile(dir.filePath("program"), kReporter, kExecutable);
    const QString plain = WriteFile(dir.filePath("plain.exe"), "text\n", kPlain);
    // The link points at an executable file and counts as one; the dangling link points at nothing
    // and does not.
    ASSERT_TRUE(QFile::link(program, dir.filePath("link")));
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("dangling")));

    EXPECT_TRUE(IsExecutableFile(program));
    EXPECT_TRUE(IsExecutableFile(dir.filePath("link")));
    // A name ending in ".exe" is not enough without execute bits.
    EXPECT_FALSE(IsExecutableFile(plain));
    EXPECT_FALSE(IsExecutableFile(dir.path()));
    EXPECT_FALSE(IsExecutableFile(dir.filePath("dangling")));
    EXPECT_FALSE(IsExecutableFile(dir.filePath("missing")));
    EXPECT_FALSE(IsExecutableFile(QString()));
}
