#pragma once
// Where the play lists come from: the local play.mdb of the program folder or a database on
// SQL Server, as connection strings for the connection con1; and the SQL Server password,
// which is kept out of option.ini in a file of the user's configuration folder that only the
// user may read, as database clients keep theirs.
#include <QString>

// Every value that would not read back as itself (a ';' or a quote in the program folder's
// name, the server or the login) is quoted.
QString LocalConnectionString();
QString SqlServerConnectionString(const QString& server, const QString& user,
                                  const QString& password);

// $XDG_CONFIG_HOME/lumarra/brenvik-sqlserver-password (mode 0600).
QString SqlServerPasswordPath();
// Empty when no password was stored.
QString ReadSqlServerPassword();
// Writes the password readable by the user only; false when it could not be written.
bool WriteSqlServerPassword(const QString& password);
