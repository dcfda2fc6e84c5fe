/*
 * Turns the diagnostic records of an ODBC handle into data and text. OdbcRecords reads the
 * records, OdbcMessage joins their messages into the text of an error, and ClassifyConnectFailure
 * sorts a failed connection by state, native number and message. OdbcHandle allocates a handle
 * under its parent and frees it in its destructor; when allocation fails it raises a DataError
 * that carries the parent's diagnostics.
 */
#include "OdbcDiagnostics.h"

#include "DataError.h"
#include "InterfaceLanguage.h"

#include <QRegularExpression>
#include <sqlext.h>

std::vector<OdbcRecord> OdbcRecords(SQLSMALLINT handleType, SQLHANDLE handle)
{
    std::vector<OdbcRecord> records;
    // A null handle, as held by a default or moved-from OdbcHandle, has no records.
    if (!handle)
        return records;
    // Records are numbered from 1; the loop stops at the first number for which the driver returns
    // no record, normally with SQL_NO_DATA.
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, i, state, &native, message,
                                            SQLSMALLINT(std::size(message)), &length);
        if (!OdbcOk(rc))
            break;
        // length is the full length of the message in characters and can exceed the buffer; only
        // the 1023 characters that fit before the terminating zero are taken.
        const qsizetype shown = std::min<qsizetype>(length, qsizetype(std::size(message)) - 1);
        records.push_back(
            {QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5), int(native),
             QString::fromUtf16(reinterpret_cast<const char16_t*>(message), shown).trimmed()});
    }
    return records;
}

QString OdbcMessage(const std::vector<OdbcRecord>& records)
{
    // Strips the run of bracketed tags at the start of each message, so "[A][B] Login failed"
    // becomes "Login failed".
    static const QRegularExpression prefixes(QStringLiteral("^(\\[[^\\]]*\\])+\\s*"));
    QStringList lines;
    for (const OdbcRecord& r : records) {
        QString text = r.message;
        text.remove(prefixes);
        text = text.simplified();
        // A text that is empty after stripping is left out, and a text repeated across records is
        // listed once.
        if (!text.isEmpty() && !lines.contains(text))
            lines << text;
    }
    return lines.isEmpty() ? LayerText("no reason given by the driver") : lines.join(u'\n');
}

ConnectFailure ClassifyConnectFailure(const std::vector<OdbcRecord>& records)
{
    // The servers' own error numbers and states first (SQL Server: 4060 cannot open the
    // database, 18456 login failed), then the texts of drivers that report every failure
    // of a connection under one state.
    static const QRegularExpression catalog(
        QStringLiteral("database \"[^\"]*\" does not exist|cannot open database"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression login(
        QStringLiteral(
            "authentication failed|login failed|no pg_hba\\.conf entry|role \"[^\"]*\" does not exist"),
        QRegularExpression::CaseInsensitiveOption);
    // The three loops run in this order, so a missing catalog wins over a refused login reported
    // in the same records, and both win over a connection-class state.
    for (const OdbcRecord& r : records)
        if (r.nativeError == 4060 || r.state == u"3D000" || catalog.match(r.message).hasMatch())
            return ConnectFailure::CatalogMissing;
    for (const OdbcRecord& r : records)
        if (r.nativeError == 18456 || r.state.startsWith(u"28")
            || login.match(r.message).hasMatch())
            return ConnectFailure::LoginRefused;
    for (const OdbcRecord& r : records)
        if (r.state.startsWith(u"08") || r.state == u"HYT00")
            return ConnectFailure::Unreachable;
    return ConnectFailure::Other;
}

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : type_(type)
{
    if (!OdbcOk(SQLAllocHandle(type, parent, &handle_))) {
        // A statement's parent is a connection and a connection's parent is an environment, so the
        // diagnostics are read from the parent with that handle type; an environment has no parent
        // to ask.
        const QString why = parent ? OdbcMessage(OdbcRecords(
                                type == SQL_HANDLE_STMT ? SQL_HANDLE_DBC : SQL_HANDLE_ENV, parent))
                                   : LayerText("the driver manager is not available");
        handle_ = nullptr;
        throw DataError(LayerText("Cannot make an ODBC handle: %1").arg(why));
    }
}

OdbcHandle::~OdbcHandle()
{
    // Default and moved-from handles are null and free nothing.
    if (handle_)
        SQLFreeHandle(type_, handle_);
}
