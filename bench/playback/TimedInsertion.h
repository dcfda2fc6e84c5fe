#pragma once
// The timed insertion (play mode 2) on a sound card with its own clock, as the audience hears
// and sees it: see TimedInsertion.cpp.
class ClockedSoundCard;

void TimedInsertionBench(int insertions, const ClockedSoundCard& card);
