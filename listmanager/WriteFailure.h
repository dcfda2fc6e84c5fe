#pragma once
// Why a run of the play-list writer failed, told in the writer's failure box: which grid row
// it was storing and what stopped it (a start that is not a time, a start that repeats, a
// full disk, another refusal of the database). The run stores nothing when it fails, so the
// box also says that the list is as it was.
#include "PreviewRows.h"

#include <QString>
#include <exception>

struct WriteFailure {
    enum class Kind { NotATime, RepeatedStart, DiskFull, Other };
    Kind kind = Kind::Other;
    int32_t row = 0;        // the grid row being stored; 0 when no row was
    int dayCode = 0;        // its day code
    QString start;          // its start-time cell
    int32_t earlierRow = 0; // a repeated start: the grid row before it with the same start, or
                            // 0 when the start was in the table already
    QString detail;         // the database file when the disk is full, else the error's text
};

// The failure that error means while row r (0: none) of rows was being stored for the day
// code into the database file.
WriteFailure DescribeWriteFailure(const std::exception& error, const PreviewRows& rows, int32_t r,
                                  int dayCode, const QString& file);

// The text of the failure box.
QString WriteFailedText(const WriteFailure& failure);
