/*
 * Runs the data layer's statements against a server through ODBC. The constructor connects under a
 * login time-out and records which sockets the connection opened. Each public operation goes
 * through bounded, where a deadline shuts those sockets down when the server stops answering, and
 * then calls its *Now counterpart. The *Now methods build SQL, bind parameters in run, and read
 * results into a RowStore in read. keyColumn caches each table's single-column primary key, which
 * is used to give result rows a key and to address one row for update or delete. Dates travel as
 * milliseconds counted from BaseDate.
 */
#include "OdbcEngine.h"

#include "CallDeadline.h"
#include "DataError.h"
#include "InterfaceLanguage.h"

#include <QDir>
#include <QRegularExpression>
#include <sqlext.h>

namespace {

// A server that stops answering holds no call longer than this.
constexpr int ConnectSeconds = 5;
// Applies to each call made through bounded; read extends the deadline for every row it fetches.
constexpr int StatementSeconds = 30;
// DateTimeMs counts milliseconds from midnight of this date, so day 0 is 1899-12-30 and one day of
// MsPerDay later is 1899-12-31.
const QDate BaseDate(1899, 12, 30);

// ODBC wide strings are UTF-16, as QString holds them.
const SQLWCHAR* wide(const QString& text)
{
    return reinterpret_cast<const SQLWCHAR*>(text.utf16());
}

QString fromWide(const SQLWCHAR* text, qsizetype length)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}

// Any type not listed, such as character, binary or GUID columns, is read as text.
FieldType typeOfColumn(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
        return FieldType::Integer;
    case SQL_BIT:
        return FieldType::Boolean;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_DATETIME:
    case SQL_TIMESTAMP:
    case SQL_TIME:
        return FieldType::DateTime;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return FieldType::Float;
    default:
        return FieldType::Text;
    }
}

// Time-only columns are read into a time struct and give milliseconds within day 0, with no date
// part.
bool isTimeOnly(SQLSMALLINT sqlType)
{
    return sqlType == SQL_TYPE_TIME || sqlType == SQL_TIME;
}

// The division is floored for negative values: for t.ms = -1, days goes from 0 to -1 and inDay
// becomes MsPerDay - 1, that is 1899-12-29 23:59:59.999; fraction is in nanoseconds, so 5 ms
// becomes 5000000.
SQL_TIMESTAMP_STRUCT timestampOf(DateTimeMs t)
{
    qint64 days = t.ms / MsPerDay;
    if (t.ms % MsPerDay < 0)
        --days;
    const qint64 inDay = t.ms - days * MsPerDay;
    const QDate date = BaseDate.addDays(days);
    SQL_TIMESTAMP_STRUCT ts{};
    ts.year = SQLSMALLINT(date.year());
    ts.month = SQLUSMALLINT(date.month());
    ts.day = SQLUSMALLINT(date.day());
    ts.hour = SQLUSMALLINT(inDay / 3600000);
    ts.minute = SQLUSMALLINT(inDay / 60000 % 60);
    ts.second = SQLUSMALLINT(inDay / 1000 % 60);
    ts.fraction = SQLUINTEGER(inDay % 1000 * 1000000);
    return ts;
}

// fractionNs is in nanoseconds and is truncated to whole milliseconds.
qint64 msOfTime(qint64 hour, qint64 minute, qint64 second, qint64 fractionNs)
{
    return hour * 3600000 + minute * 60000 + second * 1000 + fractionNs / 1000000;
}

// The driver to name in the connection: its registered name, or its library when no
// driver of that name is registered with the driver manager.
QString driverText(SQLHENV env, const OdbcDriver& driver)
{
    SQLWCHAR name[256];
    SQLWCHAR attributes[1024];
    SQLSMALLINT nameLength = 0, attributesLength = 0;
    // Walks the drivers registered with the driver manager and compares names without regard to
    // case.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (OdbcOk(SQLDriversW(env, direction, name, SQLSMALLINT(std::size(name)), &nameLength,
                              attributes, SQLSMALLINT(std::size(attributes)), &attributesLength))) {
        if (fromWide(name, nameLength).compare(driver.name, Qt::CaseInsensitive) == 0)
            return driver.name;
        direction = SQL_FETCH_NEXT;
    }
    if (driver.library.isEmpty())
        return driver.name;
    // Looks for the library under /usr/lib/<arch>/odbc, then /usr/lib/odbc, then the same two
    // places under /usr/local/lib; the first file found is used.
    for (const QString& folder : {QStringLiteral("/usr/lib"), QStringLiteral("/usr/local/lib")}) {
        for (const QString& arch : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString candidate =
                QStringLiteral("%1/%2/odbc/%3").arg(folder, arch, driver.library);
            if (QFileInfo::exists(candidate))
                return candidate;
        }
        const QString candidate = QStringLiteral("%1/odbc/%2").arg(folder, driver.library);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    // When nothing is found the name is passed on, so the driver manager's own error names the
    // driver.
    return driver.name;
}

} // namespace

// One bound parameter, kept where the driver reads it until the statement has run.
struct OdbcEngine::Parameter {
    // Each field is a buffer that SQLBindParameter points at and that SQLExecDirectW reads, so the
    // vector of parameters must not grow or move between binding and execution.
    FieldValue value;
    qint64 integer = 0;
    double real = 0;
    unsigned char bit = 0;
    SQL_TIMESTAMP_STRUCT timestamp{};
    QString text;
    SQLLEN indicator = 0;
};

OdbcEngine::OdbcEngine(const OdbcSettings& settings) : settings_(settings)
{
    env_ = OdbcHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    // The ODBC version must be set on the environment before a connection handle can be made from
    // it.
    SQLSetEnvAttr(env_.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    dbc_ = OdbcHandle(SQL_HANDLE_DBC, env_.get());
    SQLSetConnectAttrW(dbc_.get(), SQL_ATTR_LOGIN_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(SQLULEN(ConnectSeconds)), 0);
    const QString text = OdbcConnectionText(settings_, driverText(env_.get(), settings_.driver));
    // A driver that does not keep to the login time-out is cut off a second after it.
    const int port = settings_.port > 0 ? settings_.port : settings_.driver.defaultPort;
    const std::vector<ServerSocket> earlier = SocketsToPort(port);
    SQLRETURN rc;
    bool expired;
    {
        CallDeadline deadline(std::chrono::seconds(ConnectSeconds + 1), [port, &earlier] {
            ShutDownSockets(NewSockets(SocketsToPort(port), earlier));
        });
        rc = SQLDriverConnectW(dbc_.get(), nullptr, const_cast<SQLWCHAR*>(wide(text)), SQL_NTS,
                               nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        // Read while the deadline is still in scope, since it is destroyed at the closing brace.
        expired = deadline.expired();
    }
    if (!OdbcOk(rc)) {
        const std::vector<OdbcRecord> records = dbc_.records();
        QString why = OdbcMessage(records);
        // The driver's text may echo the connection string, so the password is masked before it
        // goes into any error.
        if (!settings_.password.isEmpty())
            why.replace(settings_.password, QStringLiteral("***"));
        const QString& server = settings_.server;
        // Expiry is checked first, because after the sockets are cut the driver's records describe
        // the cut and not the original cause.
        if (expired)
            throw DataError(LayerText("The database server '%1' did not answer within %2 s: %3")
                                .arg(server, QString::number(ConnectSeconds), why));
        switch (ClassifyConnectFailure(records)) {
        case ConnectFailure::Unreachable:
            throw DataError(
                LayerText("Cannot reach the database server '%1': %2").arg(server, why));
        case ConnectFailure::LoginRefused:
            throw DataError(LayerText("The database server '%1' refused the login '%2': %3")
                                .arg(server, settings_.user, why));
        case ConnectFailure::CatalogMissing:
            throw DataError(
                LayerText(
                    "The database server '%1' has no catalog '%2' that the login '%3' may open: %4")
                    .arg(server, settings_.database, settings_.user, why));
        case ConnectFailure::Other:
            break;
        }
        throw DataError(
            LayerText("Cannot connect to the database server '%1' through the ODBC driver '%2': %3")
                .arg(server, settings_.driver.name, why));
    }
    // Kept for bounded, whose deadline shuts these sockets down to end a hung statement.
    sockets_ = NewSockets(SocketsToPort(port), earlier);
    SQLWCHAR dbms[128] = {};
    SQLSMALLINT length = 0;
    // SQLGetInfoW reports the length in bytes, hence the division; sqlServer_ then selects bracket
    // quoting, OUTPUT INSERTED instead of RETURNING, and names kept as given.
    SQLGetInfoW(dbc_.get(), SQL_DBMS_NAME, dbms, sizeof dbms, &length);
    sqlServer_ = fromWide(dbms, length / qsizetype(sizeof(SQLWCHAR)))
                     .contains(QLatin1String("SQL Server"), Qt::CaseInsensitive);
}

OdbcEngine::~OdbcEngine()
{
    if (dbc_.get())
        SQLDisconnect(dbc_.get());
}

QString OdbcEngine::sourceName() const
{
    return QStringLiteral("%1/%2").arg(settings_.server, settings_.database);
}

QSet<QString> OdbcEngine::reservedNames() const
{
    return {QStringLiteral("index"), QStringLiteral("order"), QStringLiteral("end"),
            QStringLiteral("file")};
}

// A closing bracket is doubled, so a]b becomes [a]]b].
QString OdbcEngine::quoteName(const QString& name) const
{
    if (sqlServer_) {
        QString n = name;
        n.replace(u']', QStringLiteral("]]"));
        return u'[' + n + u']';
    }
    // Unquoted names are folded to lower case by these servers; a quoted name keeps that.
    QString n = name.toLower();
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// Always throws; a non-empty context replaces the generic lead-in of the message.
void OdbcEngine::fail(const OdbcHandle& handle, const QString& context) const
{
    const QString why = OdbcMessage(handle.records());
    throw DataError(context.isEmpty()
                        ? LayerText("The database server refused the operation: %1").arg(why)
                        : context + QStringLiteral(": ") + why);
}

OdbcHandle OdbcEngine::statement()
{
    return OdbcHandle(SQL_HANDLE_STMT, dbc_.get());
}

void OdbcEngine::run(OdbcHandle& st, const QString& sql, std::vector<Parameter>& parameters)
{
    // Parameters are bound from number 1 in order; a null keeps the default wide-text types with
    // column size 1 and binds no buffer.
    for (size_t i = 0; i < parameters.size(); ++i) {
        Parameter& p = parameters[i];
        SQLSMALLINT cType = SQL_C_WCHAR, sqlType = SQL_WVARCHAR, digits = 0;
        SQLULEN size = 1;
        SQLPOINTER data = nullptr;
        SQLLEN bytes = 0;
        switch (p.value.kind()) {
        case FieldValue::Kind::Null:
            p.indicator = SQL_NULL_DATA;
            break;
        case FieldValue::Kind::Integer:
            p.integer = p.value.toInt();
            cType = SQL_C_SBIGINT, sqlType = SQL_BIGINT, data = &p.integer;
            break;
        case FieldValue::Kind::Float:
            p.real = p.value.toFloat();
            cType = SQL_C_DOUBLE, sqlType = SQL_DOUBLE, data = &p.real;
            break;
        case FieldValue::Kind::Boolean:
            p.bit = p.value.toBool() ? 1 : 0;
            cType = SQL_C_BIT, sqlType = SQL_BIT, data = &p.bit;
            break;
        case FieldValue::Kind::DateTime:
            p.timestamp = timestampOf(p.value.toDateTimeMs());
            // Size 23 is the length of "yyyy-mm-dd hh:mm:ss.fff", with 3 fractional digits.
            cType = SQL_C_TYPE_TIMESTAMP, sqlType = SQL_TYPE_TIMESTAMP, size = 23, digits = 3;
            data = &p.timestamp;
            break;
        case FieldValue::Kind::Text:
            p.text = p.value.toString();
            // The indicator is in bytes and the column size in characters, so "abc" binds 6 bytes
            // with size 3; the size is at least 1 so that an empty text still has a column size.
            p.indicator = SQLLEN(p.text.size()) * SQLLEN(sizeof(SQLWCHAR));
            size = SQLULEN(std::max<qsizetype>(p.text.size(), 1));
            data = const_cast<ushort*>(p.text.utf16());
            bytes = p.indicator;
            break;
        }
        if (!OdbcOk(SQLBindParameter(st.get(), SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, cType, sqlType,
                                     size, digits, data, bytes, &p.indicator)))
            fail(st, {});
    }
    const SQLRETURN rc = SQLExecDirectW(st.get(), const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS);
    // SQL_NO_DATA is accepted because a searched UPDATE or DELETE that touches no row returns it;
    // updateRowNow then checks the row count itself.
    if (!OdbcOk(rc) && rc != SQL_NO_DATA)
        fail(st, {});
}

qint64 OdbcEngine::executeNow(const QString& sql)
{
    OdbcHandle st = statement();
    std::vector<Parameter> none;
    run(st, sql, none);
    qint64 changed = 0;
    // A batch may give several results; every count of changed rows is summed.
    SQLRETURN more;
    do {
        SQLLEN count = 0;
        // Counts of -1, reported when the number of rows is unknown, are skipped.
        if (OdbcOk(SQLRowCount(st.get(), &count)) && count > 0)
            changed += count;
        more = SQLMoreResults(st.get());
    } while (OdbcOk(more));
    // The loop normally ends on SQL_NO_DATA; any other failure raises.
    if (more != SQL_NO_DATA)
        fail(st, {});
    return changed;
}

// With withKeys, column 1 holds the key column that queryNow or readTableNow put in front, so
// describing starts at column 2.
ResultTable OdbcEngine::read(OdbcHandle& st, bool withKeys)
{
    SQLSMALLINT columns = 0;
    if (!OdbcOk(SQLNumResultCols(st.get(), &columns)))
        fail(st, {});
    struct Column {
        SQLUSMALLINT number;
        SQLSMALLINT sqlType;
    };
    std::vector<Column> shown;
    ResultTable result;
    result.hasRowKeys = withKeys;
    for (SQLUSMALLINT c = withKeys ? 2 : 1; c <= SQLUSMALLINT(columns); ++c) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        if (!OdbcOk(SQLDescribeColW(st.get(), c, name, SQLSMALLINT(std::size(name)), &nameLength,
                                    &sqlType, &size, &digits, &nullable)))
            fail(st, {});
        const QString fieldName =
            fromWide(name, std::min<qsizetype>(nameLength, qsizetype(std::size(name)) - 1));
        // A column named HiddenRowKey is left out of the fields; shown maps each field index f to
        // its ODBC column number.
        if (fieldName.compare(QLatin1String(HiddenRowKey), Qt::CaseInsensitive) == 0)
            continue;
        shown.push_back({c, sqlType});
        result.fields.push_back({fieldName, typeOfColumn(sqlType)});
    }
    result.rows = RowStore(int(shown.size()));

    // Reused for every text cell of every row.
    std::vector<SQLWCHAR> text(512);
    QByteArray utf8;
    SQLRETURN rc;
    while (OdbcOk(rc = SQLFetch(st.get()))) {
        if (deadline_)
            deadline_->extend();
        qint64 key = 0;
        SQLLEN indicator = 0;
        // Column 1 is read before the shown columns, which are read in increasing order, as
        // drivers that allow SQLGetData only in ascending column order require.
        if (withKeys && !OdbcOk(SQLGetData(st.get(), 1, SQL_C_SBIGINT, &key, 0, &indicator)))
            fail(st, {});
        // Without keys every row is added with key 0.
        const int row = result.rows.addRow(key);
        for (size_t f = 0; f < shown.size(); ++f) {
            const SQLUSMALLINT c = shown[f].number;
            const int field = int(f);
            switch (result.fields[f].type) {
            case FieldType::Integer: {
                qint64 v = 0;
                if (!OdbcOk(SQLGetData(st.get(), c, SQL_C_SBIGINT, &v, 0, &indicator)))
                    fail(st, {});
                if (indicator != SQL_NULL_DATA)
                    result.rows.setInteger(row, field, v);
                break;
            }
            case FieldType::Float: {
                double v = 0;
                if (!OdbcOk(SQLGetData(st.get(), c, SQL_C_DOUBLE, &v, 0, &indicator)))
                    fail(st, {});
                if (indicator != SQL_NULL_DATA)
                    result.rows.setFloat(row, field, v);
                break;
            }
            case FieldType::Boolean: {
                unsigned char v = 0;
                if (!OdbcOk(SQLGetData(st.get(), c, SQL_C_BIT, &v, 0, &indicator)))
                    fail(st, {});
                if (indicator != SQL_NULL_DATA)
                    result.rows.setBoolean(row, field, v != 0);
                break;
            }
            case FieldType::DateTime: {
                // A time-only column read as a timestamp would get the driver's own date, so it
                // goes into a time struct instead; its fraction is not carried.
                if (isTimeOnly(shown[f].sqlType)) {
                    SQL_TIME_STRUCT v{};
                    if (!OdbcOk(SQLGetData(st.get(), c, SQL_C_TYPE_TIME, &v, 0, &indicator)))
                        fail(st, {});
                    if (indicator != SQL_NULL_DATA)
                        result.rows.setDateTime(row, field,
                                                msOfTime(v.hour, v.minute, v.second, 0));
                    break;
                }
                SQL_TIMESTAMP_STRUCT v{};
                if (!OdbcOk(SQLGetData(st.get(), c, SQL_C_TYPE_TIMESTAMP, &v, 0, &indicator)))
                    fail(st, {});
                if (indicator != SQL_NULL_DATA) {
                    // The date is counted in days from BaseDate and the time is added in
                    // milliseconds.
                    const qint64 days = BaseDate.daysTo(QDate(v.year, v.month, v.day));
                    result.rows.setDateTime(row, field,
                                            days * MsPerDay
                                                + msOfTime(v.hour, v.minute, v.second, v.fraction));
                }
                break;
            }
            case FieldType::Text: {
                // A long text comes in pieces, each ending in a terminating zero.
                QString value;
                bool null = false;
                for (;;) {
                    const SQLRETURN got =
                        SQLGetData(st.get(), c, SQL_C_WCHAR, text.data(),
                                   SQLLEN(text.size() * sizeof(SQLWCHAR)), &indicator);
                    // No data left for the column means no further pieces are read.
                    if (got == SQL_NO_DATA)
                        break;
                    if (!OdbcOk(got))
                        fail(st, {});
                    if (indicator == SQL_NULL_DATA) {
                        null = true;
                        break;
                    }
                    // Each piece fills at most 511 characters, because the last slot holds the
                    // terminating zero; a 1200-character text arrives as 511, 511 and 178
                    // characters, the last with SQL_SUCCESS.
                    const qsizetype room = qsizetype(text.size()) - 1;
                    const qsizetype length =
                        indicator == SQL_NO_TOTAL
                            ? room
                            : std::min<qsizetype>(indicator / qsizetype(sizeof(SQLWCHAR)), room);
                    value += fromWide(text.data(), length);
                    if (got == SQL_SUCCESS)
                        break;
                }
                if (!null) {
                    utf8 = value.toUtf8();
                    // Texts are stored in the RowStore as UTF-8.
                    result.rows.setText(row, field, utf8.constData(), int(utf8.size()));
                }
                break;
            }
            }
        }
    }
    // Fetching ends with SQL_NO_DATA when the rows run out; any other result is an error.
    if (rc != SQL_NO_DATA)
        fail(st, {});
    return result;
}

QString OdbcEngine::keyColumn(const QString& table)
{
    // The cache is keyed by the lower-case name and also keeps empty answers, so a table without a
    // single-column key is asked about only once.
    const QString lower = table.toLower();
    auto found = keys_.constFind(lower);
    if (found != keys_.constEnd())
        return *found;
    // The table's primary key, when it is one column.
    OdbcHandle st = statement();
    // Servers other than SQL Server store unquoted names in lower case, as quoteName writes them.
    const QString asStored = sqlServer_ ? table : lower;
    QStringList columns;
    if (OdbcOk(SQLPrimaryKeysW(st.get(), nullptr, 0, nullptr, 0,
                               const_cast<SQLWCHAR*>(wide(asStored)), SQL_NTS))) {
        SQLWCHAR name[256];
        SQLLEN indicator = 0;
        // Column 4 of the SQLPrimaryKeys result is COLUMN_NAME; a key of several columns gives
        // several rows and so no key.
        while (OdbcOk(SQLFetch(st.get())))
            if (OdbcOk(SQLGetData(st.get(), 4, SQL_C_WCHAR, name, sizeof name, &indicator))
                && indicator > 0)
                columns << fromWide(
                    name, std::min<qsizetype>(indicator / qsizetype(sizeof(SQLWCHAR)), 255));
    }
    const QString key = columns.size() == 1 ? columns.first() : QString();
    keys_.insert(lower, key);
    return key;
}

ResultTable OdbcEngine::queryNow(const PreparedStatement& statement)
{
    OdbcHandle st = this->statement();
    std::vector<Parameter> none;
    // Only a statement with a base table and a known position of its select list gets the key
    // column in front.
    const QString key = statement.baseTable.isEmpty() || statement.selectListStart < 0
                            ? QString()
                            : keyColumn(statement.baseTable);
    if (key.isEmpty()) {
        run(st, statement.sql, none);
        return read(st, false);
    }
    QString keyed = statement.sql;
    // selectListStart is where the select list begins: with "SELECT a FROM t", start 6 and key k,
    // the text becomes SELECT "k", a FROM t.
    keyed.insert(statement.selectListStart, u' ' + quoteName(key) + u',');
    // Without an order of its own, a table's rows come in the order they were stored.
    static const QRegularExpression orderBy(QStringLiteral("\\border\\s+by\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The pattern is searched anywhere in the text; only when it is absent are trailing semicolons
    // and spaces removed, so that the ORDER BY lands inside the statement.
    if (!orderBy.match(keyed).hasMatch()) {
        while (keyed.endsWith(u';') || (!keyed.isEmpty() && keyed.back().isSpace()))
            keyed.chop(1);
        keyed += QStringLiteral(" ORDER BY ") + quoteName(key);
    }
    run(st, keyed, none);
    return read(st, true);
}

ResultTable OdbcEngine::readTableNow(const QString& table)
{
    OdbcHandle st = statement();
    std::vector<Parameter> none;
    const QString key = keyColumn(table);
    if (key.isEmpty()) {
        run(st, QStringLiteral("SELECT * FROM %1").arg(quoteName(table)), none);
        return read(st, false);
    }
    // The key appears twice: as column 1, which read takes as the row key, and again inside *, as
    // an ordinary field.
    run(st,
        QStringLiteral("SELECT %1, * FROM %2 ORDER BY %1").arg(quoteName(key), quoteName(table)),
        none);
    return read(st, true);
}

qint64 OdbcEngine::insertRowNow(const QString& table, const QStringList& fields,
                                const std::vector<FieldValue>& values)
{
    const QString key = keyColumn(table);
    // fields and values are taken in pairs by index, so values must have at least as many entries
    // as fields.
    std::vector<Parameter> parameters(values.size());
    QString names, marks;
    qint64 givenKey = 0;
    bool keyGiven = false;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        names += (i ? QStringLiteral(",") : QString()) + quoteName(fields[i]);
        marks += i ? QStringLiteral(",?") : QStringLiteral("?");
        parameters[size_t(i)].value = values[size_t(i)];
        if (!key.isEmpty() && fields[i].compare(key, Qt::CaseInsensitive) == 0) {
            keyGiven = true;
            // A key the caller supplies is returned as given, converted to an integer.
            givenKey = values[size_t(i)].toInt();
        }
    }
    // A key that the server numbers is read back from the insertion itself.
    const bool readKey = !key.isEmpty() && !keyGiven;
    // SQL Server puts OUTPUT INSERTED before VALUES, and other servers put RETURNING at the end;
    // with key id and fields a and b on SQL Server the text is INSERT INTO [t] ([a],[b]) OUTPUT
    // INSERTED.[id] VALUES (?,?).
    const QString output =
        readKey && sqlServer_ ? QStringLiteral(" OUTPUT INSERTED.") + quoteName(key) : QString();
    const QString returning =
        readKey && !sqlServer_ ? QStringLiteral(" RETURNING ") + quoteName(key) : QString();
    // With no fields the row takes all the table's defaults.
    const QString sql = fields.isEmpty()
                            ? QStringLiteral("INSERT INTO %1%2 DEFAULT VALUES%3")
                                  .arg(quoteName(table), output, returning)
                            : QStringLiteral("INSERT INTO %1 (%2)%3 VALUES (%4)%5")
                                  .arg(quoteName(table), names, output, marks, returning);
    OdbcHandle st = statement();
    run(st, sql, parameters);
    // A table with no key returns 0, and a given key returns that value.
    if (!readKey)
        return givenKey;
    qint64 newKey = 0;
    SQLLEN indicator = 0;
    // The key returned by OUTPUT or RETURNING is the first column of the statement's one result
    // row.
    if (!OdbcOk(SQLFetch(st.get()))
        || !OdbcOk(SQLGetData(st.get(), 1, SQL_C_SBIGINT, &newKey, 0, &indicator)))
        fail(st, LayerText("The new row of the table '%1' has no key").arg(table));
    return newKey;
}

qint64 OdbcEngine::updateRowNow(const QString& table, qint64 key, const QStringList& fields,
                                const std::vector<FieldValue>& values)
{
    const QString keyName = keyColumn(table);
    if (keyName.isEmpty())
        throw DataError(
            LayerText("The rows of the table '%1' cannot be changed: it has no key").arg(table));
    // The extra last parameter carries the old key for the WHERE clause; the others follow the
    // order of the assignments.
    std::vector<Parameter> parameters(values.size() + 1);
    QString assignments;
    qint64 newKey = key;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        assignments +=
            (i ? QStringLiteral(",") : QString()) + quoteName(fields[i]) + QStringLiteral("=?");
        parameters[size_t(i)].value = values[size_t(i)];
        // When the key column itself is assigned, the new value is returned so that the caller can
        // address the row again.
        if (fields[i].compare(keyName, Qt::CaseInsensitive) == 0)
            newKey = values[size_t(i)].toInt();
    }
    parameters.back().value = key;
    OdbcHandle st = statement();
    run(st,
        QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
            .arg(quoteName(table), assignments, quoteName(keyName)),
        parameters);
    SQLLEN changed = 0;
    // Zero changed rows means no row has the old key any more; when the driver gives no count,
    // nothing is raised.
    if (OdbcOk(SQLRowCount(st.get(), &changed)) && changed == 0)
        throw RowGoneError(
            LayerText("The row to change is no longer in the table '%1'").arg(table));
    return newKey;
}

void OdbcEngine::deleteRowNow(const QString& table, qint64 key)
{
    const QString keyName = keyColumn(table);
    if (keyName.isEmpty())
        throw DataError(
            LayerText("The rows of the table '%1' cannot be deleted one by one: it has no key")
                .arg(table));
    std::vector<Parameter> parameters(1);
    parameters[0].value = key;
    OdbcHandle st = statement();
    run(st, QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(quoteName(table), quoteName(keyName)),
        parameters);
}

template <typename Call>
auto OdbcEngine::bounded(Call call) -> decltype(call())
{
    // Once one call has timed out, every later call on this connection is refused, because its
    // sockets are shut down.
    if (cut_)
        throw DataError(
            LayerText(
                "The connection to the database server '%1' was given up after it stopped answering")
                .arg(settings_.server));
    // Cutting the connection's sockets makes the driver's waiting call return with a failure.
    CallDeadline deadline(std::chrono::seconds(StatementSeconds),
                          [this] { ShutDownSockets(sockets_); });
    // Published so that read can extend the deadline per row; Forget clears the pointer on every
    // way out, since the deadline dies with this frame.
    deadline_ = &deadline;
    struct Forget {
        CallDeadline*& current;
        ~Forget() { current = nullptr; }
    } forget{deadline_};
    try {
        auto result = call();
        // A call that returns after expiry still marks the connection as cut, because its sockets
        // were already shut.
        cut_ = deadline.expired();
        return result;
    } catch (const DataError& e) {
        // A failure raised before the deadline passes is passed on as it is; after it passes, the
        // failure is the effect of the cut and is reworded as a time-out.
        if (!deadline.expired())
            throw;
        cut_ = true;
        throw DataError(LayerText("The database server '%1' did not answer within %2 s: %3")
                            .arg(settings_.server, QString::number(StatementSeconds), e.message()));
    }
}

qint64 OdbcEngine::execute(const QString& sql)
{
    return bounded([&] { return executeNow(sql); });
}

ResultTable OdbcEngine::query(const PreparedStatement& statement)
{
    return bounded([&] { return queryNow(statement); });
}

ResultTable OdbcEngine::readTable(const QString& table)
{
    return bounded([&] { return readTableNow(table); });
}

qint64 OdbcEngine::insertRow(const QString& table, const QStringList& fields,
                             const std::vector<FieldValue>& values)
{
    return bounded([&] { return insertRowNow(table, fields, values); });
}

qint64 OdbcEngine::updateRow(const QString& table, qint64 key, const QStringList& fields,
                             const std::vector<FieldValue>& values)
{
    return bounded([&] { return updateRowNow(table, key, fields, values); });
}

void OdbcEngine::deleteRow(const QString& table, qint64 key)
{
    // bounded keeps the call's result in a variable, so the lambda must return a value and 0
    // serves.
    bounded([&] {
        deleteRowNow(table, key);
        return 0;
    });
}
