/*
 * Builds the connection strings for the local database file and for the SQL Server database. It
 * also reads and writes the server password in a file of its own under the user's configuration
 * folder.
 */
#include "ListSource.h"

#include "AtomicSave.h"
#include "ConnectionString.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString LocalConnectionString()
{
    // The program folder is cleaned and given native separators, then the file name is added after
    // a backslash; the whole path goes through ConnectionStringValue.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
           + ConnectionStringValue(QDir::toNativeSeparators(QDir::cleanPath(ProgramFolder()))
                                   + QStringLiteral("\\play.mdb"))
           + QStringLiteral(";Persist Security Info=False");
}

QString SqlServerConnectionString(const QString& server, const QString& user,
                                  const QString& password)
{
    return QStringLiteral("Provider=SQLOLEDB.1;Password=") + ConnectionStringValue(password)
           + QStringLiteral(";Persist Security Info=True;User ID=") + ConnectionStringValue(user)
           + QStringLiteral(";Initial Catalog=play;Data Source=") + ConnectionStringValue(server);
}

QString SqlServerPasswordPath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("lumarra/brenvik-sqlserver-password"));
}

QString ReadSqlServerPassword()
{
    QFile file(SqlServerPasswordPath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

bool WriteSqlServerPassword(const QString& password)
{
    const QString path = SqlServerPasswordPath();
    // The folder is created first, and if that fails the function returns false without writing.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The file is readable by the user only before the secret goes in.
    return SaveFileAtomically(path, password.toUtf8(), 0600, nullptr, AtomicSave::Link::Follow);
}
