// The settings of the SQL Server list source: the player's connection string read into the
// ODBC connection, values that cannot break out of it, and the drivers' reports of a failed
// connection told apart (SQL Server's through FreeTDS, which no test here can reach).
#include "ConnectionString.h"
#include "DataError.h"
#include "OdbcDiagnostics.h"
#include "OdbcSettings.h"

#include <gmock/gmock.h>

namespace {

// Each case appends a Data Source value to an otherwise fixed SQLOLEDB string. The server is the
// text before an optional comma, with a "tcp:" prefix and the spaces around the comma dropped. The
// port is the number after the comma, or 0 when there is none. For example, "tcp:db.example ,
// 1433" gives server "db.example" and port 1433, while "host\\SQLEXPRESS" keeps its backslash part
// in the server.
TEST(OdbcSettingsTest, DataSourceGivesServerAndPort)
{
    const struct {
        const char* source;
        const char* server;
        int port;
    } cases[] = {
        {"server1", "server1", 0},
        {"192.168.1.20,1500", "192.168.1.20", 1500},
        {"tcp:db.example , 1433", "db.example", 1433},
        {"host\\SQLEXPRESS", "host\\SQLEXPRESS", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // The other keys of the same string fill the database, user and password, and the driver
        // name comes out as FreeTDS whatever the source.
        const OdbcSettings s = SqlServerSettings(ConnectionString(
            QStringLiteral("Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=sa;"
                           "Initial Catalog=play;Data Source=")
            + c.source));
        EXPECT_EQ(s.server, c.server);
        EXPECT_EQ(s.port, c.port);
        EXPECT_EQ(s.database, "play");
        EXPECT_EQ(s.user, "sa");
        EXPECT_EQ(s.password, "pw");
        EXPECT_EQ(s.driver.name, "FreeTDS");
    }
    // An empty source, a comma with nothing after it, a port that is not a number and a port of
    // 70000 (above 65535) each throw DataError instead of giving settings.
    for (const char* bad : {"", "host,", "host,port", "host,70000"})
        EXPECT_THROW(SqlServerSettings(ConnectionString(
                         QStringLiteral("Provider=SQLOLEDB.1;Data Source=") + bad)),
                     DataError)
            << bad;
}

// The settings are written as one ODBC option each. With the port left as constructed, the text
// carries Port=1433. A value holding ';', '=' or '}' goes in braces with each '}' doubled, so
// "a;PWD=b}c" becomes "{a;PWD=b}}c}" and cannot add a second PWD option.
TEST(OdbcSettingsTest, ValuesStayOneOptionEach)
{
    OdbcSettings s;
    s.driver = FreeTdsDriver();
    s.server = "server1";
    s.database = "play";
    s.user = "sa";
    s.password = "a;PWD=b}c";
    EXPECT_EQ(
        OdbcConnectionText(s, "FreeTDS"),
        "Driver=FreeTDS;Server=server1;Port=1433;Database=play;UID=sa;PWD={a;PWD=b}}c};ClientCharset=UTF-8");
    // A leading space alone is enough to get braces, while an empty user is written bare as
    // "UID=". The second argument, here a library path, is what follows "Driver=".
    s.port = 1500;
    s.password = " x";
    s.user = "";
    EXPECT_EQ(
        OdbcConnectionText(s, "/usr/lib/odbc/libtdsodbc.so"),
        "Driver=/usr/lib/odbc/libtdsodbc.so;Server=server1;Port=1500;Database=play;UID=;PWD={ x};"
        "ClientCharset=UTF-8");
}

// Each password makes a round trip. ConnectionStringValue quotes it for the stored string: in
// double quotes with inner ones doubled, or in single quotes when it holds a double quote but no
// single quote. SqlServerSettings must read back the exact text, and OdbcConnectionText braces it
// only when needed. For example, "it's" is stored double-quoted yet reaches the driver bare, while
// "=" is stored bare yet braced for the driver.
TEST(OdbcSettingsTest, PasswordsReachTheDriverWhole)
{
    const struct {
        const char* password;
        const char* stored; // as the connection string holds it
        const char* odbc;   // as the driver gets it
    } cases[] = {
        {"pw", "pw", "pw"},
        {"", "", ""},
        {"p;a'ss\"x", "\"p;a'ss\"\"x\"", "{p;a'ss\"x}"},
        {"a;b", "\"a;b\"", "{a;b}"},
        {"it's", "\"it's\"", "it's"},
        {"say \"hi\"", "'say \"hi\"'", "say \"hi\""},
        {"'\"", "\"'\"\"\"", "'\""},
        {" x ", "\" x \"", "{ x }"},
        {"x}};PWD={y", "\"x}};PWD={y\"", "{x}}}};PWD={y}"},
        {"=", "=", "{=}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        const QString password = QString::fromUtf8(c.password);
        EXPECT_EQ(ConnectionStringValue(password), c.stored);
        // The same encoded value fills both Password and User ID. A value read as ending too early
        // or too late would shift the keys after it and fail the user or server check.
        const ConnectionString text(QStringLiteral("Provider=SQLOLEDB.1;Password=")
                                    + ConnectionStringValue(password)
                                    + QStringLiteral(";Persist Security Info=True;User ID=")
                                    + ConnectionStringValue(password)
                                    + QStringLiteral(";Initial Catalog=play;Data Source=server1"));
        const OdbcSettings s = SqlServerSettings(text);
        EXPECT_EQ(s.password, password);
        EXPECT_EQ(s.user, password);
        EXPECT_EQ(s.server, "server1");
        EXPECT_THAT(OdbcConnectionText(s, "FreeTDS").toStdString(),
                    ::testing::HasSubstr(";PWD=" + std::string(c.odbc) + ";ClientCharset="));
    }
    // A quote of the enclosing kind that is not doubled ends the value.
    EXPECT_EQ(ConnectionString("Password='a''b'c;User ID=u").value("Password"), "a'b");
    // After the closing quote, the rest of the value up to the next ';' ("c") is dropped, so User
    // ID is still read as "u".
    EXPECT_EQ(ConnectionString("Password='a''b'c;User ID=u").value("User ID"), "u");
    // The closing quote here is doubled and so read as a quote inside the value, which leaves the
    // value unclosed and the string rejected.
    EXPECT_THROW(ConnectionString("Password=\"a\"\""), DataError);
}

// ClassifyConnectFailure gets every diagnostic record of a failed connect. The state alone cannot
// decide: both SQL Server failures below carry 42000 and both PostgreSQL ones carry 08001. In the
// catalog case the login failure follows the catalog record, yet the result is CatalogMissing. A
// missing driver library gives Other.
TEST(OdbcSettingsTest, FailedConnectionsAreToldApart)
{
    using R = OdbcRecord;
    const struct {
        std::vector<OdbcRecord> records;
        ConnectFailure failure;
    } cases[] = {
        // SQL Server through FreeTDS
        {{R{"08S01", 20009,
            "[FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or does not exist"},
          R{"08001", 0, "[FreeTDS][SQL Server]Unable to connect to data source"}},
         ConnectFailure::Unreachable},
        {{R{"42000", 18456, "[FreeTDS][SQL Server]Login failed for user 'sa'."},
          R{"08001", 0, "[FreeTDS][SQL Server]Unable to connect to data source"}},
         ConnectFailure::LoginRefused},
        {{R{"42000", 4060,
            "[FreeTDS][SQL Server]Cannot open database \"play\" requested by the login. The login failed."},
          R{"42000", 18456, "[FreeTDS][SQL Server]Login failed for user 'sa'."}},
         ConnectFailure::CatalogMissing},
        // PostgreSQL, every failure under one state
        {{R{"08001", 101,
            "connection to server at \"127.0.0.1\", port 5 failed: FATAL:  password authentication failed for user \"p\""}},
         ConnectFailure::LoginRefused},
        {{R{"08001", 101,
            "connection to server at \"127.0.0.1\", port 5 failed: FATAL:  database \"play\" does not exist"}},
         ConnectFailure::CatalogMissing},
        // no driver of that name
        {{R{"01000", 0, "[unixODBC][Driver Manager]Can't open lib 'FreeTDS' : file not found"}},
         ConnectFailure::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records.front().message.toStdString());
        EXPECT_EQ(ClassifyConnectFailure(c.records), c.failure);
    }
    // OdbcMessage strips the leading bracketed tags from each record's message and joins the
    // messages with newlines, in record order.
    EXPECT_EQ(
        OdbcMessage(cases[0].records),
        "Unable to connect: Adaptive Server is unavailable or does not exist\nUnable to connect to data source");
}

} // namespace
