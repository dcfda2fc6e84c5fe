/*
 * Classifies an exception from the play-list writer into a WriteFailure and renders it as the text
 * of the failure box. DescribeWriteFailure reads the error and the start cell of the grid row.
 * CauseText picks a sentence by kind, and WriteFailedText wraps it with the fixed header and the
 * note that the old list is unchanged.
 */
#include "WriteFailure.h"

#include "DataError.h"
#include "LocaleFormat.h"
#include "TimeCode.h"

#include <QDir>

namespace {

// The time code of a grid row's start, or -1 when the start is not a time.
int StartCode(const PreviewRows& rows, int32_t r, int dayCode)
{
    const std::optional<QDateTime> start = StrToDateTime(rows.Cell(kColStart, r));
    return start ? MakeTimeCode(dayCode, start->time()) : -1;
}

// "每天" for an every-day list, else the day's name.
QString DayText(int dayCode)
{
    // Day code 0 is the every-day list; any other code indexes WeekName directly.
    return dayCode == 0 ? QStringLiteral("每天") : WeekName[static_cast<size_t>(dayCode)];
}

QString CauseText(const WriteFailure& failure)
{
    switch (failure.kind) {
    case WriteFailure::Kind::NotATime:
        return QStringLiteral("第 %1 行的起播时刻“%2”不是有效的时间，请修改起播时刻！")
            .arg(failure.row)
            .arg(failure.start);
    case WriteFailure::Kind::RepeatedStart:
        // When an earlier grid row has the same start, that row is named; otherwise the clash is
        // with a row already stored for that day.
        if (failure.earlierRow > 0)
            return QStringLiteral("第 %1 行的起播时刻 %2 与第 %3 行相同，请修改起播时刻！")
                .arg(failure.row)
                .arg(failure.start)
                .arg(failure.earlierRow);
        return QStringLiteral("第 %1 行的起播时刻 %2（%3）与列表中已有的节目重叠，请修改起播时刻！")
            .arg(failure.row)
            .arg(failure.start, DayText(failure.dayCode));
    case WriteFailure::Kind::DiskFull:
        return QStringLiteral("硬盘已满，无法写入 %1。请确认硬盘未满并可写入！")
            .arg(QDir::toNativeSeparators(failure.detail));
    case WriteFailure::Kind::Other:
        break;
    }
    return QStringLiteral("数据库错误：%1").arg(failure.detail);
}

} // namespace

WriteFailure DescribeWriteFailure(const std::exception& error, const PreviewRows& rows, int32_t r,
                                  int dayCode, const QString& file)
{
    WriteFailure failure;
    failure.row = r;
    failure.dayCode = dayCode;
    const auto* data = dynamic_cast<const DataError*>(&error);
    failure.detail = data ? data->message() : QString::fromLocal8Bit(error.what());
    // A full disk outranks the row: the detail becomes the database file and no row is examined.
    if (data && data->cause() == DataError::Cause::DiskFull) {
        failure.kind = WriteFailure::Kind::DiskFull;
        failure.detail = file;
        return failure;
    }
    // Without a row, the kind stays Other and the box shows the error text.
    if (r <= 0)
        return failure;
    failure.start = rows.Cell(kColStart, r);
    const int code = StartCode(rows, r, dayCode);
    if (code < 0) {
        failure.kind = WriteFailure::Kind::NotATime;
    } else if (data && data->cause() == DataError::Cause::DuplicateKey) {
        failure.kind = WriteFailure::Kind::RepeatedStart;
        // Scans from row 1 and stops at the first match: starts of 8:00:00 on rows 3 and 5,
        // failing at row 5, give earlierRow 3.
        for (int32_t earlier = 1; earlier < r && failure.earlierRow == 0; ++earlier) {
            if (StartCode(rows, earlier, dayCode) == code)
                failure.earlierRow = earlier;
        }
    }
    return failure;
}

QString WriteFailedText(const WriteFailure& failure)
{
    return QStringLiteral("创建播放列表失败！\n\n") + CauseText(failure)
           + QStringLiteral("\n\n原有的播放列表未作改动。");
}
