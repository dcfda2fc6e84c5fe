#pragma once
// Which time slot the player plays, and when it starts and ends. A slot's id is the time code
// of its end: below 240000 an every-day slot, above it a weekday slot (day code times 1000000
// plus HHMMSS). Days of the week count 1 Sunday to 7 Saturday.
#include <QTime>
#include <optional>

// The slot to play now or next, from the first every-day slot ending after the moment
// (`daily`, or the day's first when today's are over) and the first weekday slot ending after
// it within the week (`weekly`, or the week's first), each absent when the table has none of
// its kind. `moment` is the clock's HHMMSS plus 2. Every-day slots keep precedence while one
// of them still ends today; after that a weekday slot of today or tomorrow that ends no later
// in the day than the first every-day slot wins. 0 when there is no slot at all.
int ChooseSlotId(std::optional<int> daily, std::optional<int> weekly, int moment, int dayOfWeek);

// Whole days until the slot's end: a weekday slot counts from today to its day (7 when that is
// today and its end is not after `moment`, the clock's HHMMSS plus 3); an every-day slot
// gives 1 when its end is before `moment`.
int SlotDaysAhead(int slotId, int dayOfWeek, int moment);
