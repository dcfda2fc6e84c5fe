#include "DataTransaction.h"

#include "DataConnection.h"
#include "DataError.h"

DataTransaction::DataTransaction(DataConnection& connection) : connection_(connection)
{
    connection_.engine().execute(QStringLiteral("BEGIN IMMEDIATE"));
    open_ = true;
}

DataTransaction::~DataTransaction()
{
    rollback();
}

void DataTransaction::commit()
{
    if (!open_)
        return;
    try {
        connection_.engine().execute(QStringLiteral("COMMIT"));
    } catch (const DataError&) {
        rollback(); // a commit that failed may leave the transaction open
        throw;
    }
    open_ = false;
}

void DataTransaction::rollback()
{
    if (!open_)
        return;
    open_ = false;
    // A connection closed since has rolled the transaction back itself.
    if (!connection_.connected())
        return;
    try {
        connection_.engine().execute(QStringLiteral("ROLLBACK"));
    } catch (const DataError&) {
        // Nothing left to undo: the engine ended the transaction when the statement failed.
    }
    // What was undone may have filled the disk through the log.
    connection_.engine().releaseLog();
}
