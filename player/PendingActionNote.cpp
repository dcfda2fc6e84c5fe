/*
 * Builds the start-up note from stored option texts. Action codes become FStatusText names, and a
 * dated action counts only while its date and time lie ahead of now.
 */
#include "PendingActionNote.h"

#include "LocaleFormat.h"
#include "OptionFile.h"
#include "SystemActions.h"

QString SystemActionName(const QString& code, const QStringList& statusTexts)
{
    const std::optional<int> number = OptionNumber(code);
    // Code "2" gives entry 5. QStringList::value yields an empty string when the list is shorter.
    if (number && *number >= 0 && *number <= 4)
        return statusTexts.value(3 + *number);
    // A non-numeric code comes back as its own text; a number is reprinted, so "+7" becomes "7".
    return number ? QString::number(*number) : code;
}

namespace {
// Whether the dated action of date and time texts is still to come at now.
bool DatedActionAhead(const QString& date, const QString& time, const QDateTime& now)
{
    // The daily date counts as ahead at any time of day.
    if (date == kEveryDayDate)
        return true;
    const std::optional<QDate> day = StrToDate(date);
    if (!day)
        return false;
    if (*day > now.date())
        return true;
    if (*day < now.date())
        return false;
    // On today's date only the time decides. A time that does not parse, or is not later than now,
    // gives false.
    const std::optional<QTime> at = StrToTime(time);
    return at && *at > now.time();
}
} // namespace

QString PendingActionNote(const QString& end, const QString& date, const QString& time,
                          const QString& schedule, const QDateTime& now,
                          const QStringList& statusTexts)
{
    // The End action takes precedence; the dated fields are not read then.
    if (StoredSystemAction(end))
        return statusTexts.value(9) + SystemActionName(end.trimmed(), statusTexts);
    const QString d = date.trimmed(), t = time.trimmed(), s = schedule.trimmed();
    if (d.isEmpty() || t.isEmpty() || !StoredSystemAction(s) || !DatedActionAhead(d, t, now))
        return QString();
    return statusTexts.value(8) + SystemActionName(s, statusTexts);
}
