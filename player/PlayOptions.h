#pragma once
// The four option boxes of the list settings (loop the timed list, loop the rotation, loop
// the time slots, random rotation): which of them a play mode enables, and their [Option] Play
// text.
#include "PlayMode.h"

#include <QString>
#include <array>

// The four option boxes in their order: chk1, chk2, chk_time, chk_random.
using OptionBoxStates = std::array<bool, 4>;

// The boxes a play mode enables; all disabled for Unset.
OptionBoxStates OptionBoxesEnabledFor(PlayMode playMode);

// [Option] Play from the boxes that are enabled and checked: "1" or "0", "2" or "0", "3" or
// "0", "4" or "0".
QString PlayOptionsText(const OptionBoxStates& enabledAndChecked);

// Whether the stored [Option] Play value asks for box i (0 to 3): its digit anywhere in it.
bool PlayOptionRequested(const QString& stored, int box);
