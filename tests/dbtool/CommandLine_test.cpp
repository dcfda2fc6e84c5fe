// The command lines Quarsel builds, and their split into arguments.
#include "CommandLine.h"
#include <gtest/gtest.h>

using namespace quarsel;

// Argument lists in failure output, one bracketed argument each.
[[maybe_unused]] static void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("] [")).toStdString() << ']';
}

namespace {

// The command part goes in exactly as given, whether bare or already quoted; each path is wrapped
// in double quotes, with the switch unquoted between source and target.
TEST(CommandLine, PlainPathsStandInDoubleQuotesAsTheyAre)
{
    EXPECT_EQ(MaintenanceCommandLine("/opt/x/dbcompact", "/data/my play.mdb", kCompactSwitch),
              "/opt/x/dbcompact \"/data/my play.mdb\" /compact");
    EXPECT_EQ(MaintenanceCommandLine("\"/opt/my tools/dbcompact\"", "/a b/play.mdb", kCompactSwitch,
                                     "/备份 目录/copy 1.mdb"),
              "\"/opt/my tools/dbcompact\" \"/a b/play.mdb\" /compact \"/备份 目录/copy 1.mdb\"");
    EXPECT_EQ(MaintenanceCommandLine("C:\\Office\\MSA.EXE", "C:\\My Data\\play.mdb", kConvertSwitch,
                                     "D:\\new.mdb"),
              "C:\\Office\\MSA.EXE \"C:\\My Data\\play.mdb\" /convert \"D:\\new.mdb\"");
}

// The round trip is checked for two commands and for every path, paired both with a fixed target
// and with itself: splitting the built line must give back the command's arguments, the source,
// the switch and the target, unchanged.
TEST(CommandLine, EveryPathComesBackWhole)
{
    const QString paths[] = {
        "/data/play.mdb",
        "/data/my  play list/play.mdb",
        "/data/\t制表 符/播放 列表.mdb",
        "/data/say \"hi\"/x.mdb",
        "/data/\"\"/\".mdb",
        "/data/back\\slash\\/a\\\\\"b.mdb",
        "/data/ends with backslash\\",
        "/data/ends with two\\\\",
        "'single' quotes & $(no shell) ; `x`.mdb",
        "",
    };
    // The second command is already a quoted line; inside the quotes each \" becomes a literal
    // quote, so it splits into the program and --flag.
    const QString commands[] = {"/opt/q/dbcompact", "\"/opt/my \\\"tools\\\"/dbcompact\" --flag"};
    const QStringList commandArguments[] = {{"/opt/q/dbcompact"},
                                            {"/opt/my \"tools\"/dbcompact", "--flag"}};
    for (int c = 0; c < 2; ++c)
        for (const QString& source : paths)
            for (const QString& target : {QString("/t/x y.mdb"), source}) {
                // An empty target is replaced by "/t" in both the call and the expected list, so
                // the empty path is tested only as a source.
                QString line = MaintenanceCommandLine(commands[c], source, kConvertSwitch,
                                                      target.isEmpty() ? "/t" : target);
                QStringList expected = commandArguments[c];
                expected << source << "/convert" << (target.isEmpty() ? "/t" : target);
                EXPECT_EQ(SplitCommandLine(line), expected) << line.toStdString();
            }
}

TEST(CommandLine, SplitFollowsTheQuotingRules)
{
    struct Case {
        QString line;
        QStringList arguments;
    };
    // Traced rules: a quote only toggles quoting, so "a b"c gives a bc; "" inside quotes gives one
    // quote; backslashes count only before a quote, where 2n of them give n backslashes and open a
    // quote, while 2n+1 give n backslashes and a literal quote; an unclosed quote runs to the end
    // of the line.
    const Case cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"a  b\tc", {"a", "b", "c"}},
        {"\"a b\"c d", {"a bc", "d"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\" x", {"", "x"}},
        {"\"a \"\"quoted\"\" word\"", {"a \"quoted\" word"}},
        {"a\\\\b \\c", {"a\\\\b", "\\c"}},
        {"\\\"x", {"\"x"}},
        {"\\\\\"x y\"", {"\\x y"}},
        {"\\\\\\\"x", {"\\\"x"}},
        {"\"unclosed quote", {"unclosed quote"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line.toStdString();
}

} // namespace
