/*
 * Resolves the program folder, normally the folder of the running program file.
 * ScopedProgramFolder can replace it for a while by swapping a function-local static override and
 * restoring it afterwards.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// Empty: the folder of the running program file.
QString& folderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    // A non-empty override wins; an empty one means the application's own folder.
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QCoreApplication::applicationDirPath();
}

QString ProgramFile()
{
    return QCoreApplication::applicationFilePath();
}

QString ProgramFolderPath(const QString& name)
{
    return QDir(ProgramFolder()).filePath(name);
}

// The previous override is saved so that nested scopes restore in reverse order.
ScopedProgramFolder::ScopedProgramFolder(const QString& folder) : previous_(folderOverride())
{
    folderOverride() = folder;
}

ScopedProgramFolder::~ScopedProgramFolder()
{
    folderOverride() = previous_;
}
