#pragma once
// Colours stored as text, in the class library's form: a colour name such as "clBlack" or
// "clWhite", or a number (decimal, or hexadecimal after "$") holding 0x00BBGGRR.
#include <QColor>
#include <QString>
#include <optional>

std::optional<QColor> StringToColor(const QString& text);
QString ColorToString(const QColor& color);
