#include "ModeLabels.h"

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
