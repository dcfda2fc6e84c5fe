/*
 * Gives benchmarks their environment defaults, their command-line counts, and paths resolved
 * against the source and program folders fixed at build time.
 */
#include "BenchSetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>

void SetEnvironmentDefault(const char* name, const char* value)
{
    // An empty value counts as unset and is replaced too.
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

int CountArgument(int argc, char** argv, int index, int fallback)
{
    // Text that is not a number yields 0 rather than the fallback, e.g. "abc" gives 0.
    return argc > index ? std::atoi(argv[index]) : fallback;
}

QString SourceFile(const QString& path)
{
    return QDir(QStringLiteral(BENCH_SOURCE_DIR)).filePath(path);
}

QString ProgramFile(const QString& path)
{
    return QDir(QStringLiteral(BENCH_PROGRAM_DIR)).filePath(path);
}

QString WritableProgramDatabase(const QString& path)
{
    QFile::copy(ProgramFile(QStringLiteral("play.mdb")), path);
    // The copy keeps the source's permissions, so owner read and write are set here.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}
