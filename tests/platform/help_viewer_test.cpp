// The viewer and browser argument lists: one argument each, whatever the path or address holds.
#include "HelpViewer.h"

#include <QDir>
#include <gtest/gtest.h>

// The topic gets one leading slash, never two, and an empty topic leaves just the slash. The path
// is made absolute and its .. steps are resolved against the current directory. Spaces and
// non-ASCII letters pass through, while '#' and '%' become %23 and %25.
TEST(HelpViewerArguments, FileAndTopicInOneLocation)
{
    const struct {
        QString helpFile;
        QString topic;
        QString expected;
    } cases[] = {
        {"/opt/prog/help.chm", "firstrun.htm", "file:/opt/prog/help.chm#xchm:/firstrun.htm"},
        {"/opt/prog/help.chm", "/filename.htm", "file:/opt/prog/help.chm#xchm:/filename.htm"},
        {"/opt/prog/help.chm", "", "file:/opt/prog/help.chm#xchm:/"},
        {"/opt/my prog/帮助.chm", "firstrun.htm", "file:/opt/my prog/帮助.chm#xchm:/firstrun.htm"},
        // xchm splits at '#' and decodes %XX in the path: both are escaped.
        {"/opt/a#b/100%/help.chm", "firstrun.htm",
         "file:/opt/a%23b/100%25/help.chm#xchm:/firstrun.htm"},
        {"/opt/x/../prog/help.chm", "t.htm", "file:/opt/prog/help.chm#xchm:/t.htm"},
        {"help.chm", "t.htm", "file:" + QDir::current().filePath("help.chm") + "#xchm:/t.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpViewerArguments(c.helpFile, c.topic), QStringList{c.expected})
            << c.helpFile.toStdString() << " " << c.topic.toStdString();
}

// The address is passed as a single argument, unchanged, with its spaces, quotes and semicolons
// kept.
TEST(WebBrowserArguments, TheAddressAsItStands)
{
    for (const QString& address : {QString("http://www.example.com/"),
                                  QString("https://example.com/a b?x=1&y='2'; rm -rf /")})
        EXPECT_EQ(WebBrowserArguments(address), QStringList{address});
    // The program names are checked too, pairing each argument list with its program.
    EXPECT_EQ(kHelpViewerProgram, "xchm");
    EXPECT_EQ(kWebBrowserProgram, "xdg-open");
}
