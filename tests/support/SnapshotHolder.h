#pragma once
// Another process that holds a read snapshot of a database, as a player that is reading the
// list holds it: this test program started again, running only the holder's own test, which
// begins a read transaction, reports it and keeps it until the object goes.
#include <QProcess>
#include <QString>

class SnapshotHolder {
public:
    // Returns once the other process holds its snapshot (fails the test when it cannot).
    explicit SnapshotHolder(const QString& database);
    ~SnapshotHolder();
    SnapshotHolder(const SnapshotHolder&) = delete;
    SnapshotHolder& operator=(const SnapshotHolder&) = delete;

    // The rows of playad the snapshot shows.
    int playadRows() const { return rows_; }

private:
    QProcess process_;
    int rows_ = -1;
};
