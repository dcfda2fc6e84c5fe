/*
 * Chooses an engine from the provider in the connection string, holds it while connected, and
 * keeps the data sets attached to it. Closing closes each of those sets before the engine goes;
 * destruction also clears each set's back pointer, so no set keeps pointing at a deleted
 * connection.
 */
#include "DataConnection.h"

#include "ConnectionString.h"
#include "DataError.h"
#include "DataSet.h"
#include "InterfaceLanguage.h"
#include "OdbcEngine.h"
#include "SqliteEngine.h"

#include <algorithm>

namespace {

std::unique_ptr<DataEngine> openEngine(const ConnectionString& settings)
{
    const QString provider = settings.provider();
    // Provider names compare without case, so "sqloledb.1" works as well as "SQLOLEDB.1".
    if (provider.compare(QLatin1String("Microsoft.Jet.OLEDB.4.0"), Qt::CaseInsensitive) == 0) {
        const QString file = settings.dataSourceFile();
        if (file.isEmpty())
            throw DataError(LayerText("The connection string names no database file"));
        return std::make_unique<SqliteEngine>(file);
    }
    if (provider.compare(QLatin1String("SQLOLEDB.1"), Qt::CaseInsensitive) == 0
        || provider.compare(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive) == 0)
        return std::make_unique<OdbcEngine>(SqlServerSettings(settings));
    throw DataError(LayerText("The provider '%1' is not known").arg(provider));
}

} // namespace

DataConnection::DataConnection(QObject* parent) : QObject(parent)
{
}

DataConnection::~DataConnection()
{
    close();
    // A set that outlives the connection then sees a null connection and skips detaching.
    for (DataSet* set : sets_)
        set->connection_ = nullptr;
}

void DataConnection::open()
{
    if (engine_) {
        // An open connection reopens only when its engine reports the source replaced; the close
        // on the way closes every attached set.
        if (!engine_->sourceReplaced())
            return;
        close();
    }
    engine_ = openEngine(ConnectionString(connectionString_));
}

void DataConnection::close()
{
    if (!engine_)
        return;
    // The loop runs over a copy, so sets attached or detached while the sets close do not disturb
    // it.
    const std::vector<DataSet*> sets = sets_;
    for (DataSet* set : sets)
        set->close();
    engine_.reset();
}

DataEngine& DataConnection::engine()
{
    if (!engine_)
        throw DataError(LayerText("The connection is not open"));
    return *engine_;
}

PreparedStatement DataConnection::prepare(const QString& sql)
{
    DataEngine& e = engine();
    return PrepareStatement(sql, e.reservedNames(),
                            [&e](const QString& name) { return e.quoteName(name); });
}

qint64 DataConnection::execute(const QString& sql)
{
    // Opening first also picks up a replaced source before the statement runs.
    open();
    return engine().execute(prepare(sql).sql);
}

void DataConnection::attach(DataSet* set)
{
    // Attaching a set twice keeps one entry.
    if (std::find(sets_.begin(), sets_.end(), set) == sets_.end())
        sets_.push_back(set);
}

void DataConnection::detach(DataSet* set)
{
    sets_.erase(std::remove(sets_.begin(), sets_.end(), set), sets_.end());
}
