/*
 * Picks the slot to play, and counts the days to a slot's end, from time codes alone.
 */
#include "SlotChoice.h"

#include "TimeCode.h"

int ChooseSlotId(std::optional<int> daily, std::optional<int> weekly, int moment, int dayOfWeek)
{
    if (!daily && !weekly)
        return 0;
    if (!weekly)
        return *daily;
    if (!daily)
        return *weekly;
    int c = DayCodeOf(*weekly) - dayOfWeek;
    if (c < 0)
        c += 7;
    if (c <= 1 && TimePartOf(*weekly) <= *daily && TimePartOf(moment) >= *daily)
        return *weekly;
    return *daily;
}

int SlotDaysAhead(int slotId, int dayOfWeek, int moment)
{
    if (slotId > 240000) {
        int e = DayCodeOf(slotId) - dayOfWeek;
        if (e < 0)
            e += 7;
        // Today 3, slot 3120000, moment 130003: 3120000 ≤ 3130003, so the slot's end has passed
        // and it lies 7 days ahead.
        if (e == 0 && slotId <= dayOfWeek * 1000000 + moment)
            e = 7;
        return e;
    }
    return slotId < moment ? 1 : 0;
}
