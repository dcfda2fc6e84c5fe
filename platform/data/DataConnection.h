#pragma once
// A connection to a play-list source, made from a connection string as the programs write
// it: the Jet provider ("Microsoft.Jet.OLEDB.4.0") opens the file named by Data Source;
// the SQL Server provider ("SQLOLEDB.1") reaches the server through ODBC (OdbcEngine).
// Disconnecting closes every data set that uses the connection. A connection whose file was
// replaced (another file renamed to its name) or removed notices it when it is opened again,
// as every page and operation does before it reads or writes, and opens the file that is
// there now.
#include "DataEngine.h"

#include <QObject>
#include <memory>
#include <vector>

class DataSet;

class DataConnection : public QObject {
    Q_OBJECT
public:
    explicit DataConnection(QObject* parent = nullptr);
    ~DataConnection() override;

    QString connectionString() const { return connectionString_; }
    // Takes effect at the next connect.
    void setConnectionString(const QString& text) { connectionString_ = text; }

    // Connects (nothing happens when connected to the source that is still at its name);
    // raises a DataError naming the file or the provider when it cannot.
    void open();
    void close();
    bool connected() const { return engine_ != nullptr; }

    // Runs a statement that returns no rows, as the programs write it, connecting first
    // when needed; the number of rows changed.
    qint64 execute(const QString& sql);
    // The engine of the open connection; raises a DataError when not connected.
    DataEngine& engine();
    PreparedStatement prepare(const QString& sql);
    // A count that moves whenever the source changed (0 when not connected); a data set
    // compares it with the count at its reading.
    quint64 changeCount() { return engine_ ? engine_->changeCount() : 0; }

private:
    friend class DataSet;
    void attach(DataSet* set);
    void detach(DataSet* set);

    QString connectionString_;
    std::unique_ptr<DataEngine> engine_;
    std::vector<DataSet*> sets_;
};
