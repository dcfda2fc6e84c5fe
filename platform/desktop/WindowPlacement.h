#pragma once
// Where a window opens: the designs centre the main windows and the first-start chooser on the
// screen, which the window manager does not do by itself, and give other windows their bounds
// on the desktop with the frame's corner as their position.
class QRect;
class QWidget;

// Moves the window so that it opens in the middle of the free area of its screen (the primary
// one until it is shown). Called before the window is first shown, with its size set.
void CentreOnScreen(QWidget* window);

// Gives a window that is not yet shown its size and the place of its frame's top-left corner
// (the title bar's, not the client area's), as a design states them. Every later move of the
// window then places its frame too, also the first one before the window manager has framed
// it: a window given its client area's place instead asks the window manager to keep the
// client area where it is put, so a move to (0, 0) before its first showing leaves the title
// bar above the screen.
void SetDesignBounds(QWidget* window, const QRect& frame);
