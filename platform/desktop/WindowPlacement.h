#pragma once
// Where a window opens: the designs centre the main windows and the first-start chooser on the
// screen, which the window manager does not do by itself.
class QWidget;

// Moves the window so that it opens in the middle of the free area of its screen (the primary
// one until it is shown). Called before the window is first shown, with its size set.
void CentreOnScreen(QWidget* window);
