/*
 * Turns the system page's stored options into decisions without touching a window: the [Option]
 * Auto digit both ways, the refusal text for end-of-list actions, the timer plan for the dated
 * action, and the logind call of an action code. PlanScheduledAction uses two helpers: Armed waits
 * for the action itself, and Recheck waits one day and only looks again. A default ScheduledArming
 * leaves the timer alone.
 */
#include "SystemActions.h"

#include "LocalMoment.h"
#include "LocaleFormat.h"
#include "OptionFile.h"

QString AutoPlayValue(bool autoPlay, bool fullScreen, bool secondMonitor)
{
    if (!autoPlay)
        return QStringLiteral("0");
    // The combined case must come before the single checks; otherwise full screen with a second
    // monitor would give "3".
    if (fullScreen && secondMonitor)
        return QStringLiteral("4");
    if (fullScreen)
        return QStringLiteral("3");
    if (secondMonitor)
        return QStringLiteral("2");
    return QStringLiteral("1");
}

AutoPlayChoice AutoPlayChoiceOf(const QString& stored)
{
    const QString value = stored.trimmed();
    AutoPlayChoice choice;
    // Any other value, including "0", "1" and the empty text, leaves both flags false.
    choice.secondMonitor = value == QStringLiteral("4") || value == QStringLiteral("2");
    choice.fullScreen = value == QStringLiteral("4") || value == QStringLiteral("3");
    return choice;
}

QString EndActionRefusal(PlayMode playMode, const LoopOptionsOn& on)
{
    if (playMode == PlayMode::TimedList && on.timed)
        return QStringLiteral("如果需要执行本操作，请取消循环定时播放！");
    // The rotation modes return here without looking at timeSlots. TimedList with timed off falls
    // through to the timeSlots check, like every other mode.
    if (playMode == PlayMode::RotationWithInsertions || playMode == PlayMode::Rotation) {
        if (on.rotation)
            return QStringLiteral("如果需要执行本操作，请取消循环轮流播放！");
        if (on.random)
            return QStringLiteral("如果需要执行本操作，请取消轮播内容随机乱序播放！");
        return QString();
    }
    if (on.timeSlots)
        return QStringLiteral("如果需要执行本操作，请取消循环各时段！");
    return QString();
}

int MsUntil(const QTime& from, const QTime& to)
{
    const int span = from.msecsTo(to);
    // A target earlier than the start wraps to the next day. From 23:00 to 01:00, msecsTo gives
    // -79200000, and adding 86400000 gives 7200000 (2 h). Equal times give 0.
    return span >= 0 ? span : span + kRecheckMs;
}

namespace {
std::optional<QTime> StoredTime(const QString& time)
{
    const QString text = time.trimmed();
    // A blank time gives no value without being parsed, so callers can apply their own default or
    // give up.
    if (text.isEmpty())
        return std::nullopt;
    return StrToTime(text);
}

// The action at a time of day, days after now's date.
ScheduledArming Armed(int ms, const QDateTime& now, int days, const QTime& at)
{
    ScheduledArming arming;
    arming.changesTimer = true;
    arming.intervalMs = ms;
    arming.moment = LocalMoment(now.date().addDays(days), at, now);
    arming.armed = true;
    return arming;
}

// A day on, at the present time of day.
ScheduledArming Recheck(const QDateTime& now)
{
    ScheduledArming arming;
    arming.changesTimer = true;
    arming.intervalMs = kRecheckMs;
    arming.moment = LocalMoment(now.date().addDays(1), now.time(), now);
    return arming;
}
} // namespace

ScheduledArming PlanScheduledAction(const QString& date, const QString& time,
                                    const QTime& shownTime, const QDateTime& now)
{
    const QString day = date.trimmed();
    // With no date the result has changesTimer false, so the timer keeps its present setting.
    if (day.isEmpty())
        return {};
    const QTime nowTime = now.time();

    if (day == kEveryDayDate) {
        const QTime at = StoredTime(time).value_or(kLastSecondOfDay);
        // Without a stored time the action falls on 23:59:59. With now at 10:00 and the time at
        // 09:00, the wait is 23 h and the moment is tomorrow at 09:00, because the day offset is
        // 1.
        ScheduledArming arming = Armed(MsUntil(nowTime, at), now, at >= nowTime ? 0 : 1, at);
        arming.showTime = at;
        return arming;
    }

    const std::optional<QDate> when = StrToDate(day);
    if (!when)
        return {};
    const qint64 daysAhead = now.date().daysTo(*when);
    // Two or more days away, only a one-day re-check is planned. armed stays false and showTime
    // stays unset.
    if (daysAhead >= 2)
        return Recheck(now);
    if (daysAhead == 1) {
        const std::optional<QTime> at = StoredTime(time);
        if (!at)
            return {};
        // A time later than the present time of day lies more than a day away, so it gets a
        // re-check. Otherwise, with now at 10:00 and the time at 08:00, the wait is -7200000 +
        // 86400000 = 79200000 (22 h).
        ScheduledArming arming =
            *at > nowTime ? Recheck(now) : Armed(nowTime.msecsTo(*at) + kRecheckMs, now, 1, *at);
        arming.showTime = *at;
        return arming;
    }
    // Today uses the time the page shows, not the stored one. A past date, or a shown time already
    // reached, leaves the timer unchanged.
    if (daysAhead == 0 && shownTime > nowTime)
        return Armed(nowTime.msecsTo(shownTime), now, 0, shownTime);
    return {};
}

std::optional<ShutdownCall> ShutdownCallOf(int code)
{
    switch (code) {
    case 0:
        return ShutdownCall{SystemAction::LogOff, false};
    case 1:
        return ShutdownCall{SystemAction::Restart, false};
    case 2:
        return ShutdownCall{SystemAction::Restart, true};
    case 3:
        return ShutdownCall{SystemAction::PowerOff, false};
    case 4:
        return ShutdownCall{SystemAction::PowerOff, true};
    default:
        return std::nullopt;
    }
}

std::optional<uint8_t> StoredSystemAction(const QString& stored)
{
    const std::optional<int> code = OptionNumber(stored);
    // Only codes 0 to 4 pass, so the cast to uint8_t keeps the value.
    if (!code || !ShutdownCallOf(*code))
        return std::nullopt;
    return uint8_t(*code);
}
