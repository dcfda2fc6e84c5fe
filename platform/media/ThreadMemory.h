#pragma once

// Keeps the allocator to a few arenas shared by all threads, so that the memory of a program
// that plays many MIDI items stays flat. Call it first thing in main(), before any thread
// starts: a thread that allocated before it keeps an arena of its own.
void LimitThreadMemory();
