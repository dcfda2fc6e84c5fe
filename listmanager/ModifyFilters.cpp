/*
 * Builds the query page's filter strings; text goes inside the quotes unchanged, and times are
 * wrapped in # marks.
 */
#include "ModifyFilters.h"

#include "LocaleFormat.h"

QString WeekdayFilter(const QString& weekName)
{
    return QStringLiteral("week='") + weekName + QStringLiteral("'");
}

QString FileNameFilter(const QString& text)
{
    return QStringLiteral("playlist LIKE '%") + text + QStringLiteral("%'");
}

QString TimeRangeFilter(const QTime& start, const QTime& end, bool openEnded)
{
    if (openEnded)
        return QStringLiteral("begintime>#") + TimeToStr(start) + QStringLiteral("#");
    return QStringLiteral("begintime>=#") + TimeToStr(start) + QStringLiteral("# AND begintime<=#")
           + TimeToStr(end) + QStringLiteral("#");
}
