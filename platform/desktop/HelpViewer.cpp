// xchm reads its file argument as a location "file:<path>#xchm:<page>" and decodes %XX
// escapes in the path; a path holding '#' or '%' therefore has those two characters escaped.
// The page "/" is the help file's home page.
//
// xchm names a page's type by its extension through wxWidgets, which reads the desktop MIME
// database (/usr/share/mime/globs, nothing else). That file lists "*.htm" for text/html and
// for application/xhtml+xml, and the XHTML entry wins; xchm's HTML view shows any page that is
// not text/html as plain text, so every ".htm" topic appeared as its source. wxWidgets skips
// the database when the option "filesys.no-mimetypesmanager" is set, which it also reads from
// the environment as wx_filesys_no_mimetypesmanager, and then takes "htm" and "html" as
// text/html (and the usual image extensions as images).
#include "HelpViewer.h"

#include "ProcessStart.h"

#include <QFileInfo>
#include <QProcess>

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

QProcessEnvironment HelpViewerEnvironment(const QProcessEnvironment& base)
{
    QProcessEnvironment environment = base;
    environment.insert(QStringLiteral("wx_filesys_no_mimetypesmanager"), QStringLiteral("1"));
    return environment;
}

QStringList WebBrowserArguments(const QString& address)
{
    return {address};
}

bool StartHelpViewer(const QString& helpFile, const QString& topic)
{
    QProcess viewer;
    viewer.setProgram(kHelpViewerProgram);
    viewer.setArguments(HelpViewerArguments(helpFile, topic));
    viewer.setProcessEnvironment(HelpViewerEnvironment(QProcessEnvironment::systemEnvironment()));
    return viewer.startDetached();
}

bool StartWebBrowser(const QString& address)
{
    return StartProgram(kWebBrowserProgram, WebBrowserArguments(address));
}
