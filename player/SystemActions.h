#pragma once
// The rules of the system page that need no window: the [Option] Auto value and what it asks
// for, which loop option refuses an end-of-list action, how the dated action arms the timer,
// and which logind call a system action code makes.
#include "PlayMode.h"
#include "SystemShutdown.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

// [Option] Auto from the boxes of the system page: "0" without auto-play, else "1" to "4".
QString AutoPlayValue(bool autoPlay, bool fullScreen, bool secondMonitor);

// What a stored [Option] Auto asks of the auto-play (blanks around the digit allowed).
struct AutoPlayChoice {
    bool secondMonitor = false; // "2" or "4"
    bool fullScreen = false;    // "3" or "4"
};
AutoPlayChoice AutoPlayChoiceOf(const QString& stored);

// The loop options of the play-control panel, each enabled and checked.
struct LoopOptionsOn {
    bool timed = false;     // chk1
    bool rotation = false;  // chk2
    bool random = false;    // chk_random
    bool timeSlots = false; // chk_time
};
// The text that refuses an end-of-list action in a play mode while one of its loop options is
// on; empty when the action may be set.
QString EndActionRefusal(PlayMode playMode, const LoopOptionsOn& on);

// How the dated action sets the timer. [Option] Date and Time as stored (trimmed here),
// shownTime the time the page shows (dtp2), now the present moment.
// The timer is armed for a moment of local time: the action's date and time, or for a
// re-check the present time of day tomorrow; intervalMs is the same wait as a span of the
// clock's times of day.
struct ScheduledArming {
    std::optional<QTime> showTime; // the time the page shows from now on, when it changes
    bool changesTimer = false;     // false: the timer is left as it is
    int intervalMs = 0;            // the timer's interval when it changes
    QDateTime moment;              // when the timer fires, when it changes
    bool armed = false;            // the interval runs to the action itself, not a re-check
};
inline constexpr int kRecheckMs = 86400000;
inline const QTime kLastSecondOfDay = QTime(23, 59, 59);
ScheduledArming PlanScheduledAction(const QString& date, const QString& time,
                                    const QTime& shownTime, const QDateTime& now);

// Whole milliseconds from one time of day to another, the next day when it is earlier.
int MsUntil(const QTime& from, const QTime& to);

// The logind call of a system action code (0 log off, 1 restart, 2 forced restart, 3 power
// off, 4 forced power off); nothing for any other code.
struct ShutdownCall {
    SystemAction action;
    bool force;
};
std::optional<ShutdownCall> ShutdownCallOf(int code);

// The code of a stored [Option] End or Schedule (blanks around it allowed) when it is one of
// the five actions; nothing for an empty text or any other value, which means no action.
std::optional<uint8_t> StoredSystemAction(const QString& stored);
