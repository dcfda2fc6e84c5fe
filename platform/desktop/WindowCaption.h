#pragma once
// The caption in a window's title bar as the form holds it. The window system shows the
// program's name in the title bar of a window whose caption is empty; a form whose caption
// is empty on purpose keeps an empty title bar through this.
class QWidget;

// From now on the title bar of the top-level window shows its caption as it is, an empty
// one included, each time the window is shown or its caption changes.
void ShowCaptionAsHeld(QWidget* window);
