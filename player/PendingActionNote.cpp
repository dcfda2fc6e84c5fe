#include "PendingActionNote.h"

#include "LocaleFormat.h"
#include "OptionFile.h"

OptionBoxStates OptionBoxesEnabledFor(int playMode)
{
    switch (playMode) {
    case 1: return {true, false, false, false};
    case 2: return {true, true, false, true};
    case 3: return {false, true, false, true};
    case 4: return {true, true, true, true};
    case 5: return {false, true, true, true};
    default: return {false, false, false, false};
    }
}

QString PlayOptionsText(const OptionBoxStates& on)
{
    QString text;
    for (int i = 0; i < 4; ++i)
        text += on[static_cast<size_t>(i)] ? QChar(u'1' + i) : QChar(u'0');
    return text;
}

bool PlayOptionRequested(const QString& stored, int box)
{
    return stored.contains(QChar(u'1' + box));
}

ModeLabels ModeLabelsFor(int playMode)
{
    switch (playMode) {
    case 2: return {12, 13, 9, true, true, 2, false, false, false, true, true, true};
    case 3: return {10, 11, -1, false, false, 2, false, false, true, true, false, true};
    case 4: return {12, 13, 9, true, true, 4, true, false, false, false, true, true};
    case 5: return {10, 11, -1, false, false, 4, true, false, false, false, false, true};
    default: return {10, 11, 2, true, true, 2, true, true, false, false, true, false};
    }
}

QString SystemActionName(const QString& code, const QStringList& statusTexts)
{
    const std::optional<int> number = OptionNumber(code);
    if (number && *number >= 0 && *number <= 4)
        return statusTexts.value(3 + *number);
    return number ? QString::number(*number) : code;
}

namespace {
// Whether the dated action of date and time texts is still to come at now.
bool DatedActionAhead(const QString& date, const QString& time, const QDateTime& now)
{
    if (date == kEveryDayDate)
        return true;
    const std::optional<QDate> day = StrToDate(date);
    if (!day)
        return false;
    if (*day > now.date())
        return true;
    if (*day < now.date())
        return false;
    const std::optional<QTime> at = StrToTime(time);
    return at && *at > now.time();
}
} // namespace

QString PendingActionNote(const QString& end, const QString& date, const QString& time,
                          const QString& schedule, const QDateTime& now,
                          const QStringList& statusTexts)
{
    if (!end.trimmed().isEmpty())
        return statusTexts.value(9) + SystemActionName(end.trimmed(), statusTexts);
    const QString d = date.trimmed(), t = time.trimmed(), s = schedule.trimmed();
    if (d.isEmpty() || t.isEmpty() || s.isEmpty() || !DatedActionAhead(d, t, now))
        return QString();
    return statusTexts.value(8) + SystemActionName(s, statusTexts);
}

StoredFontStyle ParseFontStyle(const QString& stored)
{
    StoredFontStyle style;
    style.bold = stored.contains(u'1');
    style.italic = stored.contains(u'2');
    style.changes = style.bold || style.italic;
    return style;
}
