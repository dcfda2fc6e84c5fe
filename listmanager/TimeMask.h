#pragma once
// The start-time edit's mask "!90:00:00;1;_" on a Qt line edit: an hour of two digits whose
// first may stay blank, then minutes and seconds of two required digits each, separated by
// fixed ':' that are part of the text; '_' marks a position not yet typed.
#include <QString>
#include <QTime>
#include <optional>

// The same rules in Qt's mask language (where '9' is a required digit and '0' an optional one).
inline const QString kSetTimeInputMask = QStringLiteral("09:99:99;_");
// The edit's text when nothing is typed.
inline const QString kSetTimeEmptyText = QStringLiteral("  :  :  ");

// The masked text as the form reads it: every position not typed is a blank.
QString MaskedEditText(const QString& displayText);
// Whether a text fills the mask: hour with at least its second digit, minutes and seconds with
// both digits, the separators in place.
bool FillsTimeMask(const QString& text);
// The time of day a masked text names; nothing when the mask is not filled or a part is out of
// range (hour above 23, minutes or seconds above 59).
std::optional<QTime> ParseMaskedTime(const QString& text);
