// The viewer and browser argument lists: one argument each, whatever the path or address holds.
// The viewer's environment, and starting it.
#include "HelpViewer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// The expected argument is "file:" plus the absolute, normalised path, then "#xchm:/" and the
// topic with exactly one leading slash. So "/filename.htm" does not become "//filename.htm", an
// empty topic leaves just the slash, ".." segments are resolved, and a relative file is taken from
// the current directory.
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
    // The streamed file and topic identify which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(HelpViewerArguments(c.helpFile, c.topic), QStringList{c.expected})
            << c.helpFile.toStdString() << " " << c.topic.toStdString();
}

TEST(WebBrowserArguments, TheAddressAsItStands)
{
    // An address with spaces, quotes, '&' and ';' comes back unchanged as a single argument, so
    // nothing in it is split or interpreted before the browser receives it.
    for (const QString& address : {QString("http://www.example.com/"),
                                   QString("https://example.com/a b?x=1&y='2'; rm -rf /")})
        EXPECT_EQ(WebBrowserArguments(address), QStringList{address});
    EXPECT_EQ(kHelpViewerProgram, "xchm");
    EXPECT_EQ(kWebBrowserProgram, "xdg-open");
}

// xchm shows ".htm" topics as HTML only with this variable (see HelpViewer.cpp).
TEST(HelpViewerEnvironment, CallersEnvironmentPlusHtmlPagesAsHtml)
{
    // A default-constructed QProcessEnvironment is empty, so exactly three keys afterwards means
    // one variable was added and both of the caller's variables were kept.
    QProcessEnvironment base;
    base.insert("PATH", "/usr/bin");
    base.insert("LANG", "zh_CN.UTF-8");
    const QProcessEnvironment environment = HelpViewerEnvironment(base);
    EXPECT_EQ(environment.value("wx_filesys_no_mimetypesmanager"), "1");
    EXPECT_EQ(environment.value("PATH"), "/usr/bin");
    EXPECT_EQ(environment.value("LANG"), "zh_CN.UTF-8");
    EXPECT_EQ(environment.keys().size(), 3);
}

TEST(StartHelpViewer, ViewerFromThePathGetsTheLocationAndTheEnvironment)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    // A shell script named after the viewer program is put first on PATH, so StartHelpViewer finds
    // and runs it. The script writes the viewer variable and then each argument it received, one
    // per line.
    const QString stub = bin.filePath("xchm");
    {
        QFile script(stub);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Written under another name and renamed, so the test never reads half a note.
        script.write("#!/bin/sh\n"
                     "printf '%s\\n' \"$wx_filesys_no_mimetypesmanager\" \"$@\" > \"$0.part\"\n"
                     "mv \"$0.part\" \"$0.note\"\n");
    }
    QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray previousPath = qgetenv("PATH");
    // The original PATH is put back right after the call, so later tests do not find the script.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + previousPath);
    const bool started = StartHelpViewer("/opt/prog/help.chm", "firstrun.htm");
    qputenv("PATH", previousPath);
    ASSERT_TRUE(started);

    QFile note(stub + ".note");
    // The script runs on its own, so the test polls for its note every 20 ms for up to 20 seconds.
    QDeadlineTimer deadline(20000);
    while (!note.exists() && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    // The first line is the variable's value "1", and the second is the single location argument
    // built by HelpViewerArguments.
    EXPECT_EQ(QString::fromUtf8(note.readAll()), "1\nfile:/opt/prog/help.chm#xchm:/firstrun.htm\n");
}
