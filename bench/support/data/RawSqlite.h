#pragma once
// The floors of the play-list database: the same work done by plain sqlite3 calls on a
// connection set up as the data layer sets up its own (write-ahead log, synchronous NORMAL,
// the same cache and memory map), so that what the layer adds shows as the ratio between.
#include <QString>
#include <QTime>
#include <vector>

// A row of playad as the list writer stores it.
struct PlayadRow {
    qint64 index = 0;
    QTime begin;
    QString playlist;
    bool mute = false;
    QString week;
};

// Stores the rows into playad of `file`, each by its own INSERT and COMMIT through one
// prepared statement; the milliseconds it took, or -1 with the reason on stderr.
double RawPerRowCommitMs(const QString& file, const std::vector<PlayadRow>& rows);
// The same rows in one transaction: BEGIN, every INSERT, one COMMIT.
double RawOneCommitMs(const QString& file, const std::vector<PlayadRow>& rows);

// Steps once over every row of `query` on `file`, reading nothing; the milliseconds it took
// and the rows stepped in `count`, or -1 with the reason on stderr.
double RawStepMs(const QString& file, const char* query, long* count = nullptr);
