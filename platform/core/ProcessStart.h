#pragma once
// Starting another program, detached, from an argument list, never through a shell.
#include <QString>
#include <QStringList>

// A program file named "X.exe" in the designs is the executable "X" here; other names stay.
QString ExecutableFileName(const QString& designName);

// Starts the program and returns at once; false when it could not be started.
bool StartProgram(const QString& program, const QStringList& arguments = {});

// What an open dialog's "*.exe" mask stands for here: a regular file (after following links)
// that the current user may execute.
bool IsExecutableFile(const QString& path);
