// The registry value mdb: read by Quarsel, written by the build's registration step.
#include "CommandLine.h"
#include "MdbCommand.h"
#include "Registry.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quarsel;

namespace {

// Points the registry at a JSON file in a fresh temporary directory, so each test starts with an
// empty store.
class MdbCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("LUMARRA_REGISTRY_USER", store.toUtf8());
    }
    // Unsets the variable so that later tests in the same process do not inherit this store.
    void TearDown() override { qunsetenv("LUMARRA_REGISTRY_USER"); }

    // Runs the built registration program as a separate process, with the program path as its only
    // argument, and returns its exit code after waiting up to 30 seconds.
    int registerCommand(const QString& program)
    {
        QProcess process;
        process.start(QStringLiteral(TEST_BINARY_DIR "/dbtool/command/register_dbcompact"),
                      {program});
        EXPECT_TRUE(process.waitForFinished(30000));
        return process.exitCode();
    }

    QTemporaryDir dir;
    // Declared after dir, so dir is already constructed when filePath is called.
    QString store = dir.filePath("registry.json");
};

TEST_F(MdbCommandTest, AMissingKeyOrValueReadsEmptyAndNothingIsCreated)
{
    // Reading the value when nothing exists must not create the store file.
    EXPECT_EQ(ReadMdbCommand(), "");
    EXPECT_FALSE(QFile::exists(store));

    Registry registry(RegistryRoot::HKEY_CURRENT_USER);
    // The extensions key exists but holds only a value for txt, so mdb still reads empty.
    ASSERT_TRUE(registry.OpenKey(kExtensionsKey, true));
    ASSERT_TRUE(registry.WriteString("txt", "/usr/bin/editor"));
    EXPECT_EQ(ReadMdbCommand(), "");
}

TEST_F(MdbCommandTest, TheBuildRegistersTheCommandOnceAndQuarselStartsIt)
{
    // Stand-ins for two installed commands, in folders with and without blanks.
    QString first = dir.filePath("play tools/dbcompact");
    QString second = dir.filePath("other/dbcompact");
    for (const QString& file : {first, second}) {
        QDir().mkpath(QFileInfo(file).path());
        // Empty files are enough here, since the registrations below only depend on whether each
        // file is present.
        QFile(file).open(QIODevice::WriteOnly);
    }
    ASSERT_EQ(registerCommand(first), 0);
    // The stored value may be quoted because the first path contains a blank, so it is split
    // before comparing.
    EXPECT_EQ(SplitCommandLine(ReadMdbCommand()), QStringList{first});

    // A command already registered stays ...
    ASSERT_EQ(registerCommand(second), 0);
    EXPECT_EQ(SplitCommandLine(ReadMdbCommand()), QStringList{first});

    // ... until its program is gone.
    QFile::remove(first);
    // Once the registered program is removed, registering the second one replaces it.
    ASSERT_EQ(registerCommand(second), 0);
    EXPECT_EQ(SplitCommandLine(ReadMdbCommand()), QStringList{second});
}

} // namespace
