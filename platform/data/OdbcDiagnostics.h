#pragma once
// ODBC handles held for their lifetime, the driver's diagnostic records as text, and what a
// failed connection means for the operator: a server that cannot be reached, a login that
// the server refuses, or a catalog that is missing.
#include <QString>
#include <utility>
#include <vector>

#include <sql.h>

struct OdbcRecord {
    QString state;       // SQLSTATE, five characters
    int nativeError = 0; // the server's own error number
    QString message;
};

std::vector<OdbcRecord> OdbcRecords(SQLSMALLINT handleType, SQLHANDLE handle);
// The records' messages, one a line, without the driver manager's and driver's bracketed
// prefixes repeated.
QString OdbcMessage(const std::vector<OdbcRecord>& records);

enum class ConnectFailure { Unreachable, LoginRefused, CatalogMissing, Other };
ConnectFailure ClassifyConnectFailure(const std::vector<OdbcRecord>& records);

// One ODBC handle, freed with its owner.
class OdbcHandle {
public:
    OdbcHandle() = default;
    OdbcHandle(SQLSMALLINT type, SQLHANDLE parent);
    ~OdbcHandle();
    OdbcHandle(const OdbcHandle&) = delete;
    OdbcHandle& operator=(const OdbcHandle&) = delete;
    OdbcHandle(OdbcHandle&& other) noexcept : type_(other.type_), handle_(other.handle_)
    {
        other.handle_ = nullptr;
    }
    OdbcHandle& operator=(OdbcHandle&& other) noexcept
    {
        std::swap(type_, other.type_);
        std::swap(handle_, other.handle_);
        return *this;
    }

    SQLHANDLE get() const { return handle_; }
    SQLSMALLINT type() const { return type_; }
    std::vector<OdbcRecord> records() const { return OdbcRecords(type_, handle_); }

private:
    SQLSMALLINT type_ = 0;
    SQLHANDLE handle_ = nullptr;
};

inline bool OdbcOk(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}
