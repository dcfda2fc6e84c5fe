// The registry layer over its store files and the system-wide autostart entries. Tests run as
// root, who may write anywhere; a folder that cannot be written is simulated by placing the
// autostart folder (or a store) below a regular file, where no folder can ever be made.
#include "AutostartEntry.h"
#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The name used for Run values. Its entry file name is lowercased, as AutostartEntryFileName
// shows.
const QString kValueName = QStringLiteral("VeskorLumarra");

// Each test gets a fresh temporary directory that holds both stores and both autostart folders, so
// no test touches another test's files or the system's files.
class RegistryTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    RegistryLocations locations() const
    {
        // The fields in order are userStore, machineStore, autostartFolder and
        // userAutostartFolder, the names the tests below assign or read.
        return {dir_.filePath("user/registry.json"), dir_.filePath("machine/registry.json"),
                dir_.filePath("autostart"), dir_.filePath("user-autostart")};
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // A regular file; a folder named below it can never be made.
    QString blockedFolder()
    {
        QFile file(path("a-file"));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path("a-file/autostart");
    }

    QByteArray entryText(const QString& valueName) const
    {
        // Reads only the entry in the system autostart folder, and returns an empty array when the
        // file is missing. An empty result after DeleteValue therefore means the file is gone.
        QFile file(QDir(locations().autostartFolder).filePath(AutostartEntryFileName(valueName)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(RegistryTest, StoreValuesRoundTrip)
{
    const QString key = "Software\\Veskor\\Settings";
    // Backslashes, quotes, '=', ';', a newline, brackets and percent signs all have to survive the
    // store unchanged for the round trip below to match.
    const QString awkward = "C:\\新 文件夹\\\"x\"=1;\n[next] %PATH%";
    for (RegistryRoot root : {RegistryRoot::HKEY_CURRENT_USER, RegistryRoot::HKEY_LOCAL_MACHINE}) {
        Registry writer(root, locations());
        // When the open fails, no key is open, so the following WriteString fails as well.
        EXPECT_FALSE(writer.OpenKey(key, false)) << "a missing key is not created";
        EXPECT_FALSE(writer.LastError().isEmpty());
        EXPECT_FALSE(writer.WriteString("v", "x"));
        ASSERT_TRUE(writer.OpenKey(key, true)) << writer.LastError().toStdString();
        EXPECT_FALSE(writer.ReadString("v").has_value());
        EXPECT_FALSE(writer.ValueExists("v"));
        ASSERT_TRUE(writer.WriteString("v", awkward)) << writer.LastError().toStdString();
        ASSERT_TRUE(writer.WriteString("empty", ""));

        // Another instance, another spelling of the same key and names.
        Registry reader(root, locations());
        // Key paths match regardless of case and ignore leading and trailing backslashes, and
        // value names ("V", "EMPTY") also match regardless of case.
        ASSERT_TRUE(reader.OpenKeyReadOnly("\\software\\VESKOR\\settings\\"));
        EXPECT_EQ(reader.ReadString("V"), awkward);
        // An empty string is a stored value: ReadString returns an engaged empty QString and
        // ValueExists is true, unlike for a missing value.
        EXPECT_EQ(reader.ReadString("empty"), QString());
        EXPECT_TRUE(reader.ValueExists("EMPTY"));
        EXPECT_FALSE(reader.WriteString("v", "x")) << "opened for reading only";
        // Creating a key makes its parents openable too, but a prefix that is not a whole segment,
        // such as "Vesk", is not a key.
        EXPECT_TRUE(reader.OpenKeyReadOnly("Software\\Veskor")) << "a key above a created one";
        EXPECT_FALSE(reader.OpenKeyReadOnly("Software\\Vesk"));

        EXPECT_TRUE(writer.DeleteValue("V"));
        ASSERT_TRUE(reader.OpenKeyReadOnly(key));
        EXPECT_FALSE(writer.DeleteValue("v")) << "deleting a missing value fails";
        EXPECT_FALSE(reader.ReadString("v").has_value());
        EXPECT_EQ(reader.ReadString("empty"), QString());
        EXPECT_TRUE(writer.DeleteValue("empty"));
        EXPECT_TRUE(reader.OpenKeyReadOnly(key)) << "the key stays when its values go";
    }
}

TEST_F(RegistryTest, RootsAndWritersDoNotOverwriteEachOther)
{
    // Two instances on the same store interleave their writes, and each instance then reads the
    // value the other wrote, so no write discards the other instance's values.
    Registry first(RegistryRoot::HKEY_CURRENT_USER, locations());
    Registry second(RegistryRoot::HKEY_CURRENT_USER, locations());
    ASSERT_TRUE(first.OpenKey(kExtensionsKey, true));
    ASSERT_TRUE(second.OpenKey(kExtensionsKey, false));
    ASSERT_TRUE(first.WriteString("a", "1"));
    ASSERT_TRUE(second.WriteString("b", "2"));
    ASSERT_TRUE(first.WriteString("c", "3"));
    EXPECT_EQ(second.ReadString("a"), "1");
    EXPECT_EQ(first.ReadString("b"), "2");

    Registry machine(RegistryRoot::HKEY_LOCAL_MACHINE, locations());
    // HKEY_LOCAL_MACHINE reads machineStore, so a key created in the user store does not appear
    // there.
    EXPECT_FALSE(machine.OpenKeyReadOnly(kExtensionsKey)) << "the machine has a store of its own";
}

TEST_F(RegistryTest, MissingOrDamagedStoreReadsAsNothing)
{
    Registry registry(RegistryRoot::HKEY_CURRENT_USER, locations());
    EXPECT_FALSE(registry.ReadString("mdb").has_value()) << "no key open";
    EXPECT_FALSE(registry.OpenKeyReadOnly(kExtensionsKey));

    ASSERT_TRUE(QDir().mkpath(path("user")));
    QFile damaged(locations().userStore);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The file holds truncated JSON. Opening fails with an error that names the file, opening with
    // create is refused too, and the readback below shows the bytes are unchanged.
    damaged.write("{\"Software\\\\Microsoft");
    damaged.close();
    EXPECT_FALSE(registry.OpenKeyReadOnly(kExtensionsKey));
    EXPECT_TRUE(registry.LastError().contains(locations().userStore));
    EXPECT_FALSE(registry.OpenKey(kExtensionsKey, true)) << "a damaged store is not overwritten";
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), "{\"Software\\\\Microsoft");
}

TEST_F(RegistryTest, RunValuesAreAutostartEntries)
{
    const QString program = "/opt/Veskor Lumarra/Brenvik";
    Registry registry(RegistryRoot::HKEY_LOCAL_MACHINE, locations());
    // For the machine root the Run key is served from the autostart folder, with one .desktop file
    // per value, so it opens even when no entry exists.
    ASSERT_TRUE(registry.OpenKeyReadOnly(kRunKey)) << "the Run key always exists";
    EXPECT_FALSE(registry.ReadString(kValueName).has_value());

    ASSERT_TRUE(registry.OpenKey(kRunKey, false)) << registry.LastError().toStdString();
    ASSERT_TRUE(registry.WriteString(kValueName, program)) << registry.LastError().toStdString();
    // Name holds the value name and Exec holds the program, quoted because the path contains a
    // space.
    EXPECT_EQ(entryText(kValueName), "[Desktop Entry]\n"
                                     "Type=Application\n"
                                     "Name=VeskorLumarra\n"
                                     "Exec=\"/opt/Veskor Lumarra/Brenvik\"\n");
    // The mask keeps only the bits for other users, and the result must equal ReadOther exactly.
    EXPECT_EQ(QFile(path("autostart/lumarra-run-veskorlumarra.desktop")).permissions()
                  & (QFile::ReadOther | QFile::WriteOther),
              QFile::ReadOther)
        << "readable by every session, writable by no one else";

    Registry reader(RegistryRoot::HKEY_LOCAL_MACHINE, locations());
    // As with store keys, the Run path and the value name match regardless of case.
    // "veskorlumarra" reaches the same file because the file name is lowercased.
    ASSERT_TRUE(reader.OpenKeyReadOnly("software\\microsoft\\windows\\currentversion\\run"));
    EXPECT_EQ(reader.ReadString("veskorlumarra"), program);
    EXPECT_TRUE(reader.ValueExists(kValueName));
    EXPECT_FALSE(reader.ValueExists("Other"));

    ASSERT_TRUE(registry.WriteString(kValueName, "/opt/new/Brenvik"));
    EXPECT_EQ(reader.ReadString(kValueName), "/opt/new/Brenvik");
    // The delete removes the file. A second delete fails because nothing is left to remove.
    EXPECT_TRUE(registry.DeleteValue(kValueName));
    EXPECT_TRUE(entryText(kValueName).isEmpty());
    EXPECT_FALSE(reader.ReadString(kValueName).has_value());
    EXPECT_FALSE(registry.DeleteValue(kValueName));

    Registry user(RegistryRoot::HKEY_CURRENT_USER, locations());
    // In the user root the Run key is not mapped, and no store key with that path exists, so
    // opening it fails.
    EXPECT_FALSE(user.OpenKeyReadOnly(kRunKey)) << "only the machine's Run key is mapped";
}

TEST_F(RegistryTest, RunKeyRefusedWithoutTheRightToWriteTheFolder)
{
    RegistryLocations blocked = locations();
    // Both autostart folders lie below a regular file, so neither can be created.
    blocked.autostartFolder = blockedFolder();
    blocked.userAutostartFolder = path("a-file/user-autostart");
    Registry registry(RegistryRoot::HKEY_LOCAL_MACHINE, blocked);
    EXPECT_FALSE(registry.OpenKey(kRunKey, false));
    EXPECT_TRUE(registry.LastError().contains(blocked.autostartFolder))
        << registry.LastError().toStdString();
    EXPECT_FALSE(registry.WriteString(kValueName, "/opt/x/Brenvik"));
    EXPECT_FALSE(registry.DeleteValue(kValueName));
    // With writing refused, Run can still be opened for reading, and it finds no entry.
    ASSERT_TRUE(registry.OpenKeyReadOnly(kRunKey)) << "reading needs no rights";
    EXPECT_FALSE(registry.ReadString(kValueName).has_value());

    // The machine store also lies below the file, so creating a store key fails because its folder
    // cannot be made.
    blocked.machineStore = path("a-file/registry.json");
    Registry store(RegistryRoot::HKEY_LOCAL_MACHINE, blocked);
    EXPECT_FALSE(store.OpenKey("Software\\Veskor", true));
    EXPECT_FALSE(store.LastError().isEmpty());
}

TEST_F(RegistryTest, RunValuesOfAUserWhoCannotWriteTheSystemFolder)
{
    RegistryLocations blocked = locations();
    // Only the system folder is blocked here. The entry then goes to the user's autostart folder,
    // reads find it there, and delete removes that file.
    blocked.autostartFolder = blockedFolder();
    const QString userEntry =
        QDir(blocked.userAutostartFolder).filePath(AutostartEntryFileName(kValueName));
    Registry registry(RegistryRoot::HKEY_LOCAL_MACHINE, blocked);
    ASSERT_TRUE(registry.OpenKey(kRunKey, false)) << registry.LastError().toStdString();
    ASSERT_TRUE(registry.WriteString(kValueName, "/opt/x/Brenvik"))
        << registry.LastError().toStdString();
    EXPECT_TRUE(QFile::exists(userEntry)) << "the user's own entry";
    EXPECT_EQ(registry.ReadString(kValueName), "/opt/x/Brenvik");
    EXPECT_TRUE(registry.DeleteValue(kValueName));
    EXPECT_FALSE(QFile::exists(userEntry));
    EXPECT_FALSE(registry.DeleteValue(kValueName));
}

TEST_F(RegistryTest, RunValueOfTheMachineTakesThePlaceOfTheUsersOwn)
{
    const QString userEntry =
        QDir(locations().userAutostartFolder).filePath(AutostartEntryFileName(kValueName));
    QDir().mkpath(locations().userAutostartFolder);
    QFile user(userEntry);
    ASSERT_TRUE(user.open(QIODevice::WriteOnly));
    // The user entry is written first under the same file name the machine Run value would use.
    user.write(AutostartEntryText(kValueName, "/opt/old/Brenvik"));
    user.close();

    Registry registry(RegistryRoot::HKEY_LOCAL_MACHINE, locations());
    ASSERT_TRUE(registry.OpenKey(kRunKey, false));
    EXPECT_EQ(registry.ReadString(kValueName), "/opt/old/Brenvik") << "the user's own entry counts";
    // After the machine-wide write, the user file no longer exists and reads return the new
    // program.
    ASSERT_TRUE(registry.WriteString(kValueName, "/opt/new/Brenvik"));
    EXPECT_FALSE(QFile::exists(userEntry)) << "it would hide the machine-wide entry";
    EXPECT_EQ(registry.ReadString(kValueName), "/opt/new/Brenvik");
}

// Exec is quoted when the program has a space, shell characters, a quote, a leading space, or is
// empty, while non-ASCII text stays bare. '%' is doubled. Inside quotes, '$', '`' and '"' get two
// backslashes before them, a backslash becomes four, and a newline becomes backslash-n. The loop
// also checks that parsing the value, or a whole entry, gives back exactly the program.
TEST(DesktopExecValue, QuotesAndEscapesRoundTrip)
{
    const struct {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/opt/x/Brenvik", "/opt/x/Brenvik"},
        {"/opt/a b/Brenvik", "\"/opt/a b/Brenvik\""},
        {"/opt/中文/Brenvik", "/opt/中文/Brenvik"},
        {"/opt/50%/Brenvik", "/opt/50%%/Brenvik"},
        {"/opt/$HOME/`id`/x", "\"/opt/\\\\$HOME/\\\\`id\\\\`/x\""},
        {"/opt/say \"hi\"/x", "\"/opt/say \\\\\"hi\\\\\"/x\""},
        {"/opt/back\\slash", "\"/opt/back\\\\\\\\slash\""},
        {"/opt/a;b&c|d", "\"/opt/a;b&c|d\""},
        {"/opt/it's", "\"/opt/it's\""},
        {"/opt/new\nline", "\"/opt/new\\nline\""},
        {" /opt/lead", "\" /opt/lead\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) {
        const QString program = QString::fromUtf8(c.program);
        EXPECT_EQ(DesktopExecValue(program), QString::fromUtf8(c.exec)) << c.program;
        EXPECT_EQ(DesktopExecArguments(DesktopExecValue(program)), QStringList{program})
            << c.program;
        EXPECT_EQ(AutostartEntryProgram(AutostartEntryText("Name", program)), program) << c.program;
    }
}

TEST(AutostartEntryProgram, ReadsEntriesWrittenElsewhere)
{
    // Only Exec in the [Desktop Entry] group is read. Comments, Exec[de] and other groups are
    // skipped, spaces around '=' and at the end are trimmed, and quoted words are unquoted and
    // joined with single spaces. An unclosed quote, a missing or empty Exec, or the wrong group
    // gives no program.
    EXPECT_EQ(AutostartEntryProgram("# comment\n[Desktop Entry]\nName=x\nExec = /usr/bin/app --x \n"
                                    "[Desktop Action a]\nExec=/other\n"),
              "/usr/bin/app --x");
    EXPECT_EQ(AutostartEntryProgram("[Desktop Entry]\nExec[de]=/de\nExec=\"/a b\"  arg\n"),
              "/a b arg");
    EXPECT_FALSE(AutostartEntryProgram("[Desktop Entry]\nExec=\"/unclosed\n"));
    EXPECT_FALSE(AutostartEntryProgram("[Desktop Entry]\nName=no exec\n"));
    EXPECT_FALSE(AutostartEntryProgram("[Other]\nExec=/x\n"));
    EXPECT_FALSE(AutostartEntryProgram("[Desktop Entry]\nExec=\n"));
}

TEST(AutostartEntryFileName, OneFilePerNameWhateverItsCase)
{
    // The file name is the fixed prefix plus the lowercased name. '.', '/', ' ', '_' and each byte
    // of non-ASCII text become '_' and two hex digits. Because '_' itself is escaped, "a_2E" and
    // "a." cannot collide.
    EXPECT_EQ(AutostartEntryFileName("VeskorLumarra"), "lumarra-run-veskorlumarra.desktop");
    EXPECT_EQ(AutostartEntryFileName("veskorLUMARRA"), AutostartEntryFileName("VeskorLumarra"));
    EXPECT_EQ(AutostartEntryFileName("../a b_c"), "lumarra-run-_2E_2E_2Fa_20b_5Fc.desktop");
    EXPECT_EQ(AutostartEntryFileName("维"), "lumarra-run-_E7_BB_B4.desktop");
    EXPECT_NE(AutostartEntryFileName("a_2E"), AutostartEntryFileName("a."));
}

TEST_F(RegistryTest, DatabaseCommandWrittenOnlyWhenAbsent)
{
    QString error;
    // The command is written quoted under "mdb" in the user store's extensions key, because its
    // path contains a space.
    ASSERT_TRUE(RegisterDatabaseCommand("/opt/Veskor Lumarra/dbcommand", &error, locations()))
        << error.toStdString();
    Registry registry(RegistryRoot::HKEY_CURRENT_USER, locations());
    ASSERT_TRUE(registry.OpenKey(kExtensionsKey, false));
    EXPECT_EQ(registry.ReadString("mdb"), "\"/opt/Veskor Lumarra/dbcommand\"");

    ASSERT_TRUE(registry.WriteString("mdb", "/usr/bin/other"));
    // An existing non-empty value is kept, and the call still reports success.
    EXPECT_TRUE(RegisterDatabaseCommand("/opt/x/dbcommand", &error, locations()));
    EXPECT_EQ(registry.ReadString("mdb"), "/usr/bin/other") << "an existing command is kept";

    ASSERT_TRUE(registry.WriteString("mdb", ""));
    EXPECT_TRUE(RegisterDatabaseCommand("/opt/x/dbcommand", &error, locations()));
    // The empty value is replaced, and this path has no space, so it is written without quotes.
    EXPECT_EQ(registry.ReadString("mdb"), "/opt/x/dbcommand") << "an empty value counts as absent";

    RegistryLocations blocked = locations();
    // The user store lies below a regular file, so the call fails and fills in the error string.
    blocked.userStore = blockedFolder() + "/registry.json";
    EXPECT_FALSE(RegisterDatabaseCommand("/opt/x/dbcommand", &error, blocked));
    EXPECT_FALSE(error.isEmpty());
}
