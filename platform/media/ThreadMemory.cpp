#include "ThreadMemory.h"

#include <malloc.h>

// A MIDI stream's synthesizer is set up and fed on whichever streaming thread runs it, and
// it loads its sound font in parallel on a team of threads that each streaming thread keeps.
// Every thread would take an allocator arena of its own, and each arena keeps a sound font's
// worth of freed memory: with a few arenas shared by all threads the memory stays flat
// however many MIDI items play. The limit holds only for arenas made after it is set: the
// window system's, the sound server's and GStreamer's first threads make theirs early (six
// arenas by the first stream, measured), each of which then holds a sound font's worth
// in turn, and the program grew by 17 MB over 2000 items.
void LimitThreadMemory()
{
    mallopt(M_ARENA_MAX, 2);
}
