/*
 * Gives each play mode its label layout as a ModeLabels value, listed in field order.
 */
#include "ModeLabels.h"

ModeLabels ModeLabelsFor(PlayMode playMode)
{
    switch (playMode) {
    case PlayMode::RotationWithInsertions:
        // The insertion modes enable both folders; slot modes use lbl9 text 4 and rotation modes
        // 2.
        return {12, 13, 9, true, true, 2, false, false, false, true, true, true};
    case PlayMode::Rotation:
        return {10, 11, -1, false, false, 2, false, false, true, true, false, true};
    case PlayMode::SlotRotationWithInsertions:
        return {12, 13, 9, true, true, 4, true, false, false, false, true, true};
    case PlayMode::SlotRotation:
        return {10, 11, -1, false, false, 4, true, false, false, false, false, true};
    case PlayMode::TimedList:
    case PlayMode::Unset:
        break;
    }
    // TimedList and Unset both land here: no ID labels and the timed folder only.
    return {10, 11, 2, true, true, 2, true, true, false, false, true, false};
}
