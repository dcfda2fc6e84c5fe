#include "ListSource.h"

#include "AtomicSave.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString LocalConnectionString()
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
           + QDir::toNativeSeparators(QDir::cleanPath(ProgramFolder()))
           + QStringLiteral("\\play.mdb;Persist Security Info=False");
}

namespace {

// A value that holds a ';', begins with a quote or has blanks at its ends goes in quotes,
// so that a password such as "a;b" stays one value instead of ending the part early.
QString ConnectionValue(const QString& value)
{
    const bool plain = !value.contains(u';') && !value.startsWith(u'"') && !value.startsWith(u'\'')
                       && value.trimmed() == value;
    if (plain)
        return value;
    return value.contains(u'"') ? u'\'' + value + u'\'' : u'"' + value + u'"';
}

} // namespace

QString SqlServerConnectionString(const QString& server, const QString& user,
                                  const QString& password)
{
    return QStringLiteral("Provider=SQLOLEDB.1;Password=") + ConnectionValue(password)
           + QStringLiteral(";Persist Security Info=True;User ID=") + ConnectionValue(user)
           + QStringLiteral(";Initial Catalog=play;Data Source=") + ConnectionValue(server);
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
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The file is readable by the user only before the secret goes in.
    return SaveFileAtomically(path, password.toUtf8(), 0600, nullptr, AtomicSave::Link::Follow);
}
