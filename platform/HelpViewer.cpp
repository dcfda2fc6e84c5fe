// xchm reads its file argument as a location "file:<path>#xchm:<page>" and decodes %XX
// escapes in the path; a path holding '#' or '%' therefore has those two characters escaped.
// The page "/" is the help file's home page.
#include "HelpViewer.h"

#include "ProcessStart.h"

#include <QFileInfo>

namespace {

QString EscapedPath(const QString& path)
{
    QString escaped = path;
    escaped.replace(u'%', QStringLiteral("%25"));
    escaped.replace(u'#', QStringLiteral("%23"));
    return escaped;
}

} // namespace

QStringList HelpViewerArguments(const QString& helpFile, const QString& topic)
{
    const QString path = QFileInfo(helpFile).absoluteFilePath();
    const QString page = topic.startsWith(u'/') ? topic : u'/' + topic;
    return {QStringLiteral("file:") + EscapedPath(path) + QStringLiteral("#xchm:") + page};
}

QStringList WebBrowserArguments(const QString& address)
{
    return {address};
}

bool StartHelpViewer(const QString& helpFile, const QString& topic)
{
    return StartProgram(kHelpViewerProgram, HelpViewerArguments(helpFile, topic));
}

bool StartWebBrowser(const QString& address)
{
    return StartProgram(kWebBrowserProgram, WebBrowserArguments(address));
}
