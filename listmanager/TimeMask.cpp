/*
 * Turns the start-time edit's display text into a time of day: each '_' placeholder becomes a
 * blank, the fixed layout of eight characters is checked, and then each part is checked against
 * its range.
 */
#include "TimeMask.h"

QString MaskedEditText(const QString& displayText)
{
    QString text = displayText;
    text.replace(u'_', u' ');
    return text;
}

bool FillsTimeMask(const QString& text)
{
    if (text.size() != 8 || text[2] != u':' || text[5] != u':')
        return false;
    const bool hourFirst = text[0] == u' ' || text[0].isDigit();
    auto digit = [&](int i) { return text[i] >= u'0' && text[i] <= u'9'; };
    return hourFirst && digit(1) && digit(3) && digit(4) && digit(6) && digit(7);
}

std::optional<QTime> ParseMaskedTime(const QString& text)
{
    if (!FillsTimeMask(text))
        return std::nullopt;
    // A blank first hour digit is trimmed away, so " 7:05:00" gives hour 7, minute 5 and second 0.
    const int hour = text.left(2).trimmed().toInt();
    const int minute = text.mid(3, 2).toInt();
    const int second = text.mid(6, 2).toInt();
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return QTime(hour, minute, second);
}
