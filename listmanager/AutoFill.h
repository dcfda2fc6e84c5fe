#pragma once
// The computations of the timed-list pages on the rows of a preview grid: reading start times
// and durations, the automatic fill of a list from a pool of rows, the mute rule of the sound
// window, and the recomputation of the start times after a row. Times are milliseconds: a
// time of day lies in 0 .. one day, a duration may be a day or longer, and a start written
// into the grid is the time of day of a sum, in the system's long time format.
#include "PreviewRows.h"

#include <QString>
#include <cstdint>
#include <optional>

inline constexpr qint64 kDayMs = 86400000;

// A start-time cell read as a time of day; nothing when it is not one.
std::optional<qint64> ReadStartTime(const QString& cell);
// A duration cell: a time of day, or hours of any count with minutes and seconds below 60
// ("100:00:00"); nothing otherwise ("00:99:99", "", "abc").
std::optional<qint64> ReadDuration(const QString& cell);
// The time of day of a sum of times, as long time text (24:30:00 gives 0:30:00).
QString StartTimeText(qint64 sum);

// Whether a row starting at t is muted, with sound from soundStart up to, but not including,
// soundEnd; a window that runs past midnight wraps; equal ends mute nothing.
bool IsMutedAt(qint64 t, qint64 soundStart, qint64 soundEnd);

// The text of the conversion failure of a cell that is not a time.
QString NotATimeText(const QString& cell);

struct FillTimes {
    qint64 start = 0;      // list start, a time of day
    qint64 end = 0;        // list end
    qint64 soundStart = 0; // sound window
    qint64 soundEnd = 0;
};

struct FillOutcome {
    // The pool had no positive duration: the fill would never end, so nothing was changed.
    bool refused = false;
    // Starts that could not be computed from the row before (one box each, in order); the
    // fill went on with the row whose start was not written.
    int startsNotComputed = 0;
    // The fill ended on a cell that could not be read as a time: rows written so far stay,
    // the grid is not cut.
    std::optional<QString> conversionError;
    bool completed() const { return !refused && !conversionError; }
};

// Repeats the pool (the data rows the grid holds now) from times.start until times.end is
// reached: every row starts where the row before ends, rows are marked muted outside the
// sound window, and the grid is cut after the last row. A list whose end lies before its
// start runs past midnight, and its end is tested only after midnight.
FillOutcome FillFromPool(PreviewRows& rows, const FillTimes& times);

// Computes the starts of the rows after row from, each from the start and duration of the
// row before; a row whose start cannot be computed keeps its old start. The number of rows
// that could not be computed.
int RecomputeStarts(PreviewRows& rows, int32_t from);
