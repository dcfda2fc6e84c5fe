/*
 * Maps stored numbers to play modes and answers what each mode plays.
 */
#include "PlayMode.h"

PlayMode PlayModeOfNumber(int number)
{
    // The number is truncated to a signed byte before matching, so 257 matches 1 and 256 matches
    // nothing.
    const auto kept = static_cast<int8_t>(number);
    for (const PlayMode mode : kPlayModes)
        if (PlayModeNumber(mode) == kept)
            return mode;
    return PlayMode::Unset;
}

int PlayModeNumber(PlayMode mode)
{
    return static_cast<int>(mode);
}

bool PlaysTimedList(PlayMode mode)
{
    return mode == PlayMode::TimedList || InsertsTimedItems(mode);
}

bool InsertsTimedItems(PlayMode mode)
{
    return mode == PlayMode::RotationWithInsertions || mode == PlayMode::SlotRotationWithInsertions;
}

bool PlaysRotation(PlayMode mode)
{
    // Every mode except Unset and TimedList plays a rotation.
    return mode != PlayMode::Unset && mode != PlayMode::TimedList;
}

bool PlaysSlots(PlayMode mode)
{
    return mode == PlayMode::SlotRotationWithInsertions || mode == PlayMode::SlotRotation;
}
