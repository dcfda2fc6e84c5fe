// Starting programs detached. QProcess::startDetached hands the arguments to the new program
// as they are (no shell parses them) and reports a program that cannot be run.
#include "ProcessStart.h"

#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <unistd.h>

QString ExecutableFileName(const QString& designName)
{
    // Only a name with something before the suffix loses it: a file called ".exe" stays.
    static const QString suffix = QStringLiteral(".exe");
    const qsizetype nameStart =
        std::max(designName.lastIndexOf(u'/'), designName.lastIndexOf(u'\\')) + 1;
    if (designName.size() - nameStart > suffix.size()
        && designName.endsWith(suffix, Qt::CaseInsensitive))
        return designName.left(designName.size() - suffix.size());
    return designName;
}

bool StartProgram(const QString& program, const QStringList& arguments)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

bool IsExecutableFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    return ::access(QFile::encodeName(path).constData(), X_OK) == 0;
}
