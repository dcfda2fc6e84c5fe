/*
 * Rules for a new rotation slot: the order of its times, its code from MakeTimeCode, and the media
 * count caption.
 */
#include "SlotEditing.h"

#include "TimeCode.h"

bool NewSlotTimesAccepted(const QTime& start, const QTime& end)
{
    return end > start;
}

int NewSlotCode(int weekItemIndex, const QTime& end)
{
    return MakeTimeCode(weekItemIndex, end);
}

QString OrderListCountText(int rows)
{
    return QStringLiteral("媒体文件共计：%1个").arg(rows);
}
