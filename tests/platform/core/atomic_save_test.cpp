// Atomic saves: the new content in place with the permissions asked for, or the old file as it
// was; never a temporary file left beside it.
#include "AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Gives a marker text instead of empty bytes when the file cannot be opened, so a missing file
// never passes a comparison with empty content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The mode is set with chmod after writing, so the file ends with exactly the given mode and not
// one shaped by the umask.
void WriteAll(const QString& path, const QByteArray& content, mode_t mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits, so 0640 compares equal to a regular file's mode; a failed stat gives 0.
mode_t ModeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Every name in the folder, hidden ones included.
QStringList Names(const QString& folder)
{
    // Hidden is included so that a dot-named temporary file beside the target would also show up
    // in the comparisons.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

TEST(AtomicSave, NewContentGetsThePermissionsAsked)
{
    // oldFile says whether a file of mode 0640 exists before the save; permissions is either
    // KeepPermissions or an explicit mode; expected is the mode the saved file must end with.
    struct Case {
        const char* what;
        bool oldFile;
        int permissions;
        mode_t expected;
    };
    // For example, the first case starts from "old" at 0640, saves with KeepPermissions and
    // expects 0640 again, while the third saves the same file with 0600 and expects 0600.
    const Case cases[] = {
        {"a replaced file keeps its permissions", true, AtomicSave::KeepPermissions, 0640},
        {"a new file gets those of any new file", false, AtomicSave::KeepPermissions,
         NewFilePermissions()},
        {"given permissions win over the old file's", true, 0600, 0600},
        {"given permissions for a new file", false, 0644, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case keeps the name check below free of files left by earlier
        // cases.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.ini"));
        if (c.oldFile)
            WriteAll(path, "old", 0640);
        QString error;
        ASSERT_TRUE(SaveFileAtomically(path, "new content\n", c.permissions, &error))
            << qPrintable(error);
        EXPECT_EQ(ReadAll(path), "new content\n");
        EXPECT_EQ(ModeOf(path), c.expected);
        // Only the target name remains, so a successful save leaves no temporary file beside it.
        EXPECT_EQ(Names(dir.path()), QStringList{QStringLiteral("list.ini")});
    }
}

// Failures that hold for root too: a folder where the file should be, a missing folder.
TEST(AtomicSave, FailedSaveLeavesTheOldStateAndNoTemporary)
{
    QTemporaryDir dir;
    const QString folderTarget = dir.filePath(QStringLiteral("taken"));
    // The target is a non-empty folder, so replacing it with a file cannot succeed, even as root.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    WriteAll(folderTarget + QStringLiteral("/inside"), "kept", 0644);

    QString error;
    EXPECT_FALSE(SaveFileAtomically(folderTarget, "new", AtomicSave::KeepPermissions, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(folderTarget).isDir());
    EXPECT_EQ(ReadAll(folderTarget + QStringLiteral("/inside")), "kept");
    // Nothing new appears in the parent folder after the failure.
    EXPECT_EQ(Names(dir.path()), QStringList{QStringLiteral("taken")});

    // The parent folder does not exist, so the save fails at its Create step with ENOENT and does
    // not make the folder.
    AtomicSave inMissingFolder(dir.filePath(QStringLiteral("missing/list.ini")));
    EXPECT_FALSE(inMissingFolder.isOpen());
    EXPECT_FALSE(inMissingFolder.commit());
    EXPECT_EQ(inMissingFolder.failedStep(), AtomicSave::Step::Create);
    EXPECT_EQ(inMissingFolder.errorNumber(), ENOENT);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));

    // The temporary file can be opened because the parent exists; only the final Replace step over
    // the folder fails.
    AtomicSave replacingFolder(folderTarget);
    ASSERT_TRUE(replacingFolder.isOpen());
    EXPECT_FALSE(replacingFolder.commit());
    EXPECT_EQ(replacingFolder.failedStep(), AtomicSave::Step::Replace);
}

// A save that is given up, e.g. because its writer failed, leaves the old file alone.
TEST(AtomicSave, UncommittedSaveIsRemoved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("play.mdb"));
    WriteAll(path, "old", 0644);
    {
        // The save leaves this scope without commit, so its destruction must remove the temporary
        // file.
        AtomicSave save(path);
        ASSERT_TRUE(save.isOpen());
        ASSERT_TRUE(save.write("half of the new"));
        EXPECT_TRUE(QFileInfo::exists(save.temporaryPath()));
        // The temporary file lies in the target's own folder, so the replace stays inside one file
        // system.
        EXPECT_EQ(QFileInfo(save.temporaryPath()).absolutePath(), QFileInfo(path).absolutePath());
    }
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(Names(dir.path()), QStringList{QStringLiteral("play.mdb")});
}

TEST(AtomicSave, SymbolicLinkIsReplacedOrFollowed)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.ini"));
    const QString link = dir.filePath(QStringLiteral("link.ini"));
    WriteAll(real, "old", 0644);
    ASSERT_TRUE(QFile::link(real, link));

    // With Link::Follow the content goes to the file the link points at, and the link itself
    // stays.
    ASSERT_TRUE(SaveFileAtomically(link, "followed", AtomicSave::KeepPermissions, nullptr,
                                   AtomicSave::Link::Follow));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(real), "followed");

    // By default the link itself is replaced by a regular file, and the file it pointed at keeps
    // "followed".
    ASSERT_TRUE(SaveFileAtomically(link, "replaced"));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(link), "replaced");
    EXPECT_EQ(ReadAll(real), "followed");
}
