#pragma once
// Where the play window goes on the two monitors: the second monitor is taken to be the
// desktop area right of the primary screen.

// The play window's left edge: 0 on the primary monitor, else the primary screen's width + 1.
inline int PlayWindowLeftFor(bool primaryMonitor, int primaryScreenWidth)
{
    return primaryMonitor ? 0 : primaryScreenWidth + 1;
}

// The width of the primary screen.
int PrimaryScreenWidth();
