#pragma once
// What the ODBC engine needs to reach a server: the driver, where the server listens, the
// catalog and the login. The SQL Server list source of the player writes these as an OLE DB
// connection string ("Provider=SQLOLEDB.1;Password=...;User ID=...;Initial Catalog=play;
// Data Source=server"); here they become an ODBC connection for the driver that speaks to
// SQL Server on this system.
#include <QString>
#include <QStringList>

class ConnectionString;

// An ODBC driver: its name as registered with the driver manager, the library to load when
// no driver of that name is registered, the port its servers listen on by default, and the
// driver's own connection options.
struct OdbcDriver {
    QString name;
    QString library;
    int defaultPort = 0;
    QStringList options; // "Key=Value", passed as they stand
};

// The FreeTDS driver, which speaks to SQL Server.
OdbcDriver FreeTdsDriver();
// The driver used for the SQL Server list source: FreeTDS unless another was set (a test
// points the same path at another server's driver).
OdbcDriver SqlServerDriver();
void SetSqlServerDriver(const OdbcDriver& driver);

struct OdbcSettings {
    OdbcDriver driver;
    QString server; // name or address, as typed
    int port = 0;   // 0: the driver's default
    QString database;
    QString user;
    QString password;
};

// The settings of an SQLOLEDB connection string: Data Source "server", "server,port" or
// "tcp:server,port"; Initial Catalog; User ID; Password. Raises a DataError when it names
// no server or a port that is not a number.
OdbcSettings SqlServerSettings(const ConnectionString& text);

// The ODBC connection text. A value holding ';', '=', a brace or blanks at its ends is put
// in braces, so that a password or a name stays one value and cannot add options of its own.
QString OdbcConnectionText(const OdbcSettings& settings, const QString& driverText);
