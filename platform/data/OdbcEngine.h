#pragma once
// The engine behind a list source on a database server, spoken to through ODBC (unixODBC):
// SQL Server through the FreeTDS driver, or any server whose driver the settings name.
//
// Every call is bounded: a connection gets a few seconds, a statement at most 30 s. A server
// that does not answer in that time is cut off; the call raises a DataError saying so, and
// every later call on the engine raises one at once.
//
// Rows are found again by each table's primary key: the code (playad.index, slot.id) where
// it is the key, otherwise a column "rowkey" that the server numbers itself and that the
// data sets never show (the server-side schema under resources/schema). Statements and
// names are quoted in the server's dialect: [name] on SQL Server, "name" elsewhere.
#include "DataEngine.h"
#include "OdbcDiagnostics.h"
#include "OdbcSettings.h"
#include "ServerSockets.h"

#include <QHash>

class CallDeadline;

// The name of the column that keys the tables whose rows have no code of their own.
inline constexpr char HiddenRowKey[] = "rowkey";

class OdbcEngine : public DataEngine {
public:
    // Connects; raises a DataError saying whether the server cannot be reached, refused the
    // login or has no such catalog. No message holds the password.
    explicit OdbcEngine(const OdbcSettings& settings);
    ~OdbcEngine() override;
    OdbcEngine(const OdbcEngine&) = delete;
    OdbcEngine& operator=(const OdbcEngine&) = delete;

    QString sourceName() const override;
    QSet<QString> reservedNames() const override;
    QString quoteName(const QString& name) const override;

    qint64 execute(const QString& sql) override;
    ResultTable query(const PreparedStatement& statement) override;
    ResultTable readTable(const QString& table) override;
    qint64 insertRow(const QString& table, const QStringList& fields,
                     const std::vector<FieldValue>& values) override;
    qint64 updateRow(const QString& table, qint64 key, const QStringList& fields,
                     const std::vector<FieldValue>& values) override;
    void deleteRow(const QString& table, qint64 key) override;

private:
    struct Parameter;
    // Runs call within the statement time, cutting the connection when it runs out.
    template <typename Call>
    auto bounded(Call call) -> decltype(call());
    qint64 executeNow(const QString& sql);
    ResultTable queryNow(const PreparedStatement& statement);
    ResultTable readTableNow(const QString& table);
    qint64 insertRowNow(const QString& table, const QStringList& fields,
                        const std::vector<FieldValue>& values);
    qint64 updateRowNow(const QString& table, qint64 key, const QStringList& fields,
                        const std::vector<FieldValue>& values);
    void deleteRowNow(const QString& table, qint64 key);
    [[noreturn]] void fail(const OdbcHandle& handle, const QString& context) const;
    OdbcHandle statement();
    void run(OdbcHandle& st, const QString& sql, std::vector<Parameter>& parameters);
    ResultTable read(OdbcHandle& st, bool withKeys);
    // The key column of a table, empty when it has none that can find a row.
    QString keyColumn(const QString& table);

    OdbcSettings settings_;
    bool sqlServer_ = false;
    OdbcHandle env_;
    OdbcHandle dbc_;
    QHash<QString, QString> keys_;      // table in lower case -> key column
    std::vector<ServerSocket> sockets_; // the connection's own sockets to the server
    CallDeadline* deadline_ = nullptr;  // the bound of the call that runs
    bool cut_ = false;                  // the server stopped answering and was cut off
};
