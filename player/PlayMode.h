#pragma once
// The play mode of the list settings: which lists the player plays and how. [Option] PlayKind
// stores it as its number, 1 to 5; PlayModeOfNumber and PlayModeNumber are the only ways
// between the two.
#include <array>
#include <cstdint>

enum class PlayMode : int8_t {
    Unset = 0,                      // no mode read, or a stored number that names none
    TimedList = 1,                  // every item at its time: the timed list alone
    RotationWithInsertions = 2,     // the rotation in turn, the timed items inserted
    Rotation = 3,                   // the rotation in turn alone
    SlotRotationWithInsertions = 4, // the rotation of each time slot, the timed items inserted
    SlotRotation = 5,               // the rotation of each time slot alone
};

// The five modes, in the order of their numbers.
inline constexpr std::array<PlayMode, 5> kPlayModes = {
    PlayMode::TimedList, PlayMode::RotationWithInsertions, PlayMode::Rotation,
    PlayMode::SlotRotationWithInsertions, PlayMode::SlotRotation};

// The mode of a stored number. The number is kept in a signed byte, as the form keeps it
// (257 reads as 1); one that names no mode gives Unset.
PlayMode PlayModeOfNumber(int number);
// The number a mode is stored as (0 for Unset).
int PlayModeNumber(PlayMode mode);

// What a mode plays: the timed list (modes 1, 2, 4), timed insertions into the rotation
// (2, 4), a rotation (2 to 5), the rotation by time slots (4, 5).
bool PlaysTimedList(PlayMode mode);
bool InsertsTimedItems(PlayMode mode);
bool PlaysRotation(PlayMode mode);
bool PlaysSlots(PlayMode mode);
