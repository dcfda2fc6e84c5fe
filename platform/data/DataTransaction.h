#pragma once
// One transaction on the connection to a play-list file: everything written through the
// connection from its start until commit() reaches the file together, or nothing does. One
// that ends without a commit (a failure on its way out, a closed connection, a killed
// program) is rolled back, so that the file holds what it held before. It takes the file's
// write lock at once, waiting as a writer waits when another program is writing.
class DataConnection;

class DataTransaction {
public:
    // Raises a DataError when the connection is not open or the lock cannot be had.
    explicit DataTransaction(DataConnection& connection);
    ~DataTransaction();
    DataTransaction(const DataTransaction&) = delete;
    DataTransaction& operator=(const DataTransaction&) = delete;

    // Stores what was written; raises a DataError (the transaction rolled back) when the file
    // cannot take it.
    void commit();
    // Undoes what was written, and gives back the room it took in the file's log; nothing
    // happens after a commit or a rollback.
    void rollback();

private:
    DataConnection& connection_;
    bool open_ = false;
};
