#pragma once
// A caption strip lies at the bottom or the top of the area it shares with a panel above or
// below it (the play window's video panel, the preview's screen): the two sit in a vertical
// box layout, and the strip's place in it is its alignment.
#include <QColor>

class QWidget;

void AlignStrip(QWidget* strip, bool top);
bool StripAtTop(const QWidget* strip);

// The background colour of a panel.
QColor PanelColor(const QWidget* panel);
void SetPanelColor(QWidget* panel, const QColor& color);

class QLabel;
// The text colour of a caption label, kept in its style sheet (its background stays clear).
QColor LabelColor(const QLabel* label);
void SetLabelColor(QLabel* label, const QColor& color);
