#include "AutoFill.h"

#include "InterfaceLanguage.h"
#include "LocaleFormat.h"
#include <QRegularExpression>

namespace {

// A cell read for a test of the loop that is not a time: the fill ends on it.
struct NotATime {
    QString cell;
};

qint64 StartOf(const PreviewRows& rows, int32_t row)
{
    const QString cell = rows.Cell(kColStart, row);
    if (const std::optional<qint64> t = ReadStartTime(cell))
        return *t;
    throw NotATime{cell};
}

qint64 DurationOf(const PreviewRows& rows, int32_t row)
{
    const QString cell = rows.Cell(kColDuration, row);
    if (const std::optional<qint64> t = ReadDuration(cell))
        return *t;
    throw NotATime{cell};
}

// Where row ends: its start plus its duration, not reduced to one day.
qint64 EndOf(const PreviewRows& rows, int32_t row)
{
    return StartOf(rows, row) + DurationOf(rows, row);
}

// The end of the row before, or nothing when either of its cells is not a time.
std::optional<qint64> EndOfRowBefore(const PreviewRows& rows, int32_t row)
{
    const std::optional<qint64> start = ReadStartTime(rows.Cell(kColStart, row - 1));
    const std::optional<qint64> duration = ReadDuration(rows.Cell(kColDuration, row - 1));
    if (!start || !duration)
        return std::nullopt;
    return *start + *duration;
}

// A pool whose every duration reads as zero would repeat for ever. A duration that does not
// read as a time ends the fill when the loop reaches it, so such a pool ends by itself.
bool PoolNeverReachesTheEnd(const PreviewRows& rows)
{
    for (int32_t r = 1; r < rows.RowCount(); ++r)
        if (ReadDuration(rows.Cell(kColDuration, r)).value_or(1) > 0)
            return false;
    return true;
}

class Fill {
public:
    Fill(PreviewRows& rows, const FillTimes& times)
        : rows_(rows), times_(times), pool_(rows.DataRowCount())
    {
    }

    FillOutcome run()
    {
        FillOutcome outcome;
        if (PoolNeverReachesTheEnd(rows_)) {
            outcome.refused = true;
            return outcome;
        }
        try {
            rows_.SetCell(kColStart, 1, StartTimeText(times_.start));
            if (times_.end >= times_.start) {
                while (EndOf(rows_, p_) < times_.end)
                    body();
            } else {
                int wraps = 0;
                for (;;) {
                    if (wraps >= 1 && EndOf(rows_, p_) >= times_.end)
                        break;
                    if (body())
                        ++wraps;
                }
            }
            markMute(p_);
            rows_.SetRowCount(p_ + 1);
        } catch (const NotATime& failure) {
            outcome.conversionError = NotATimeText(failure.cell);
        }
        outcome.startsNotComputed = notComputed_;
        return outcome;
    }

private:
    void markMute(int32_t row)
    {
        const bool muted = IsMutedAt(StartOf(rows_, row), times_.soundStart, times_.soundEnd);
        rows_.SetCell(kColMute, row, muted ? kMuteMark : QString());
    }

    // One step of the fill; whether the new row's start has passed midnight.
    bool body()
    {
        markMute(p_);
        ++p_;
        if (p_ >= rows_.RowCount()) {
            rows_.SetRowCount(p_ + 1);
            PreviewRow& row = rows_.Row(p_);
            const PreviewRow& from = rows_.Row(p_ - pool_);
            row[kColNumber] = QString::number(p_);
            row[kColFile] = from[kColFile];
            row[kColDuration] = from[kColDuration];
        }
        if (const std::optional<qint64> end = EndOfRowBefore(rows_, p_)) {
            rows_.SetCell(kColStart, p_, StartTimeText(*end));
            return *end >= kDayMs;
        }
        ++notComputed_;
        // The row kept whatever start it had; it has passed midnight when it lies before
        // the row above.
        return StartOf(rows_, p_) < StartOf(rows_, p_ - 1);
    }

    PreviewRows& rows_;
    const FillTimes times_;
    const int32_t pool_;
    int32_t p_ = 1;
    int notComputed_ = 0;
};

} // namespace

std::optional<qint64> ReadStartTime(const QString& cell)
{
    if (const std::optional<QTime> t = StrToTime(cell))
        return t->msecsSinceStartOfDay();
    return std::nullopt;
}

std::optional<qint64> ReadDuration(const QString& cell)
{
    if (std::optional<qint64> t = ReadStartTime(cell))
        return t;
    // A day or longer: hours of any count.
    static const QRegularExpression longSpan(
        QStringLiteral(R"(^\s*(\d{1,9}):(\d{1,2}):(\d{1,2})\s*$)"));
    const QRegularExpressionMatch m = longSpan.match(cell);
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 minutes = m.captured(2).toLongLong();
    const qint64 seconds = m.captured(3).toLongLong();
    if (minutes >= 60 || seconds >= 60)
        return std::nullopt;
    return ((m.captured(1).toLongLong() * 60 + minutes) * 60 + seconds) * 1000;
}

QString StartTimeText(qint64 sum)
{
    return TimeToStr(QTime::fromMSecsSinceStartOfDay(static_cast<int>(sum % kDayMs)));
}

bool IsMutedAt(qint64 t, qint64 soundStart, qint64 soundEnd)
{
    if (soundEnd > soundStart)
        return t < soundStart || t >= soundEnd;
    return soundEnd <= t && t < soundStart;
}

QString NotATimeText(const QString& cell)
{
    return LayerText("'%1' is not a valid time").arg(cell);
}

FillOutcome FillFromPool(PreviewRows& rows, const FillTimes& times)
{
    return Fill(rows, times).run();
}

int RecomputeStarts(PreviewRows& rows, int32_t from)
{
    int failures = 0;
    for (int32_t i = std::max<int32_t>(from, 0) + 1; i < rows.RowCount(); ++i) {
        if (const std::optional<qint64> end = EndOfRowBefore(rows, i))
            rows.SetCell(kColStart, i, StartTimeText(*end));
        else
            ++failures;
    }
    return failures;
}
