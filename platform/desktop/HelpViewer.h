#pragma once
// The help viewer and the web browser: a topic of a compiled help file (.chm) opens in xchm,
// a web address in the desktop's browser through xdg-open. Both start detached; the argument
// lists are built by the plain functions below.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

inline const QString kHelpViewerProgram = QStringLiteral("xchm");
inline const QString kWebBrowserProgram = QStringLiteral("xdg-open");

// The one argument that makes xchm open `topic` (a page inside the help file, such as
// "firstrun.htm") of `helpFile`: "file:<absolute path>#xchm:/<topic>". An empty topic opens
// the help file at its home page. A relative help file is taken from the current folder.
QStringList HelpViewerArguments(const QString& helpFile, const QString& topic);

// The environment xchm starts with: `base` (the caller's environment) plus
// wx_filesys_no_mimetypesmanager=1. xchm takes a page's type from its name through the
// desktop's MIME database, where "*.htm" is also listed for XHTML; a topic named ".htm" would
// then show as source text. With the variable set, "htm" and "html" pages are HTML.
QProcessEnvironment HelpViewerEnvironment(const QProcessEnvironment& base);

// The address as the one argument of xdg-open.
QStringList WebBrowserArguments(const QString& address);

// Start the viewer or the browser; false when the program could not be started.
bool StartHelpViewer(const QString& helpFile, const QString& topic);
bool StartWebBrowser(const QString& address);
