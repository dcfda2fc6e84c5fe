/*
 * Turns the SQLOLEDB connection string of the SQL Server list source into ODBC settings, and those
 * settings into ODBC connection text. The SQL Server driver lives in one function-local static, so
 * SqlServerDriver and SetSqlServerDriver share it, and each later SqlServerSettings call takes the
 * driver last set. braced keeps every value a single option once the parts are joined with ';'.
 */
#include "OdbcSettings.h"

#include "ConnectionString.h"
#include "DataError.h"
#include "InterfaceLanguage.h"

#include <QRegularExpression>

namespace {

OdbcDriver& driverInUse()
{
    // Built on the first call only; it holds FreeTdsDriver's values until SetSqlServerDriver
    // assigns through the returned reference.
    static OdbcDriver driver = FreeTdsDriver();
    return driver;
}

// A value that could end the option early or begin another goes in braces; a '}' inside
// is doubled.
QString braced(QString value)
{
    // A value is plain when it has no ';', '{', '}' or '=' and no blank at either end: "srv01"
    // stays as it is, "a;b" becomes "{a;b}" and "x}y" becomes "{x}}y}".
    static const QRegularExpression plain(QStringLiteral("^[^;{}=\\s]([^;{}=]*[^;{}=\\s])?$"));
    // An empty value is returned as it stands rather than as "{}".
    if (value.isEmpty() || plain.match(value).hasMatch())
        return value;
    value.replace(u'}', QStringLiteral("}}"));
    return u'{' + value + u'}';
}

} // namespace

OdbcDriver FreeTdsDriver()
{
    return {QStringLiteral("FreeTDS"),
            QStringLiteral("libtdsodbc.so"),
            1433,
            {QStringLiteral("ClientCharset=UTF-8")}};
}

OdbcDriver SqlServerDriver()
{
    return driverInUse();
}

void SetSqlServerDriver(const OdbcDriver& driver)
{
    driverInUse() = driver;
}

OdbcSettings SqlServerSettings(const ConnectionString& text)
{
    OdbcSettings settings;
    settings.driver = SqlServerDriver();
    QString source = text.value(QStringLiteral("Data Source")).trimmed();
    if (source.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive))
        source = source.mid(4);
    const qsizetype comma = source.indexOf(u',');
    if (comma >= 0) {
        bool ok = false;
        settings.port = source.mid(comma + 1).trimmed().toInt(&ok);
        // A port text such as "abc", "0" or "70000" is refused; the message shows the source with
        // its port part still on.
        if (!ok || settings.port <= 0 || settings.port > 65535)
            throw DataError(LayerText("The server '%1' names no valid port").arg(source));
        source = source.left(comma).trimmed();
    }
    if (source.isEmpty())
        throw DataError(LayerText("The connection string names no server"));
    settings.server = source;
    settings.database = text.value(QStringLiteral("Initial Catalog"));
    settings.user = text.value(QStringLiteral("User ID"));
    settings.password = text.value(QStringLiteral("Password"));
    return settings;
}

QString OdbcConnectionText(const OdbcSettings& settings, const QString& driverText)
{
    // A port of 0 falls back to the driver's default, 1433 for FreeTDS; when that is 0 as well, no
    // Port option is written.
    const int port = settings.port > 0 ? settings.port : settings.driver.defaultPort;
    QStringList parts;
    parts << QStringLiteral("Driver=") + braced(driverText)
          << QStringLiteral("Server=") + braced(settings.server);
    if (port > 0)
        parts << QStringLiteral("Port=%1").arg(port);
    parts << QStringLiteral("Database=") + braced(settings.database)
          << QStringLiteral("UID=") + braced(settings.user)
          << QStringLiteral("PWD=") + braced(settings.password);
    // The driver's own options follow the login unbraced, e.g. "ClientCharset=UTF-8".
    parts << settings.driver.options;
    return parts.join(u';');
}
