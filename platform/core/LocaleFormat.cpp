// Locale formats: taken from the system locale once, or pinned by a test.
#include "LocaleFormat.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

std::optional<LocaleFormats>& pinned()
{
    static std::optional<LocaleFormats> formats;
    return formats;
}

// Qt's time formats carry a time-zone name ("t") and, for some locales, characters that
// only Qt knows; a stored time of day has neither.
QString plainTimeFormat(QString format)
{
    QString out;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && (c == u't' || c == u'[' || c == u']' || c == u'B'))
            continue;
        out += c;
    }
    return out.simplified();
}

// A date format that names months or days cannot be typed back; such locales (the C
// locale among them) get the numeric ISO order instead.
QString numericDateFormat(const QString& format)
{
    if (format.contains(u"MMM") || format.contains(u"ddd"))
        return QStringLiteral("yyyy-MM-dd");
    return format;
}

QChar firstSeparator(const QString& format, QChar fallback)
{
    for (QChar c : format)
        if (!c.isLetter() && !c.isSpace() && c != u'\'')
            return c;
    return fallback;
}

bool isDigits(const QString& s, int minLength, int maxLength)
{
    if (s.size() < minLength || s.size() > maxLength)
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Takes a morning or afternoon marker off either end of the text: -1 none, 0 morning,
// 1 afternoon.
int takeDayHalf(QString& text)
{
    const QLocale locale;
    const QString marks[2][2] = {{locale.amText(), QStringLiteral("AM")},
                                 {locale.pmText(), QStringLiteral("PM")}};
    for (int half = 0; half < 2; ++half) {
        for (const QString& mark : marks[half]) {
            if (mark.isEmpty())
                continue;
            if (text.endsWith(mark, Qt::CaseInsensitive)) {
                text.chop(mark.size());
                text = text.trimmed();
                return half;
            }
            if (text.startsWith(mark, Qt::CaseInsensitive)) {
                text.remove(0, mark.size());
                text = text.trimmed();
                return half;
            }
        }
    }
    return -1;
}

} // namespace

LocaleFormats SystemLocaleFormats()
{
    const QLocale locale = QLocale::system();
    LocaleFormats f;
    f.shortDate = numericDateFormat(locale.dateFormat(QLocale::ShortFormat));
    f.longTime = plainTimeFormat(locale.timeFormat(QLocale::LongFormat));
    f.shortTime = plainTimeFormat(locale.timeFormat(QLocale::ShortFormat));
    f.dateSeparator = firstSeparator(f.shortDate, u'/');
    f.timeSeparator = firstSeparator(f.longTime, u':');
    return f;
}

const LocaleFormats& localeFormats()
{
    auto& formats = pinned();
    if (!formats)
        formats = SystemLocaleFormats();
    return *formats;
}

void SetLocaleFormats(const LocaleFormats& formats)
{
    pinned() = formats;
}

QString DateToStr(const QDate& d)
{
    return QLocale().toString(d, localeFormats().shortDate);
}

QString TimeToStr(const QTime& t)
{
    return QLocale().toString(t, localeFormats().longTime);
}

QString ShortTimeToStr(const QTime& t)
{
    return QLocale().toString(t, localeFormats().shortTime);
}

QString DateTimeToStr(const QDateTime& dt)
{
    return DateToStr(dt.date()) + u' ' + TimeToStr(dt.time());
}

std::optional<QTime> StrToTime(const QString& text)
{
    QString rest = text.trimmed();
    // Looking for a morning or afternoon marker builds the locale's texts, so it is done
    // only when the text holds something besides digits and separators.
    int half = -1;
    for (QChar c : rest)
        if (c.isLetter() || c.unicode() > 0x7f) {
            half = takeDayHalf(rest);
            break;
        }
    const QChar sep = localeFormats().timeSeparator;
    const QStringView view(rest);
    const QChar fieldSep = view.contains(sep) || sep == u':' ? sep : u':';

    // Up to three fields of one or two digits; the seconds may carry a fraction of one to
    // three digits after a point.
    int fields[3] = {0, 0, 0};
    int count = 0;
    int ms = -1;
    qsizetype i = 0;
    const qsizetype n = view.size();
    while (true) {
        if (count == 3)
            return std::nullopt;
        int digits = 0, value = 0;
        while (i < n && view[i] >= u'0' && view[i] <= u'9' && digits < 3) {
            value = value * 10 + (view[i].unicode() - u'0');
            ++digits;
            ++i;
        }
        if (digits < 1 || digits > 2)
            return std::nullopt;
        fields[count++] = value;
        if (i == n)
            break;
        if (view[i] == u'.' && count == 3) {
            ++i;
            int fraction = 0, places = 0;
            while (i < n && view[i] >= u'0' && view[i] <= u'9' && places < 4) {
                fraction = fraction * 10 + (view[i].unicode() - u'0');
                ++places;
                ++i;
            }
            if (places < 1 || places > 3 || i != n)
                return std::nullopt;
            while (places++ < 3)
                fraction *= 10;
            ms = fraction;
            break;
        }
        if (view[i] != fieldSep)
            return std::nullopt;
        ++i;
    }
    if (count < 2)
        return std::nullopt;

    int hour = fields[0];
    const int minute = fields[1];
    const int second = fields[2];
    if (half >= 0) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (half == 1 ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return QTime(hour, minute, second, ms < 0 ? 0 : ms);
}

std::optional<QDate> StrToDate(const QString& text)
{
    const LocaleFormats& f = localeFormats();
    static const QRegularExpression separators(QStringLiteral("[/.\\-]"));
    QString t = text.trimmed();
    if (f.dateSeparator != u'/' && f.dateSeparator != u'.' && f.dateSeparator != u'-')
        t.replace(f.dateSeparator, u'/');
    const QStringList parts = t.split(separators);
    if (parts.size() != 3)
        return std::nullopt;

    // The order of year, month and day is the order of their first letters in the format.
    const qsizetype posY = f.shortDate.indexOf(u'y');
    const qsizetype posM = f.shortDate.indexOf(u'M');
    const qsizetype posD = f.shortDate.indexOf(u'd');
    int y = 0, m = 0, d = 0;
    int* targets[3] = {&y, &m, &d};
    qsizetype positions[3] = {posY, posM, posD};
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int a, int b) { return positions[a] < positions[b]; });
    bool shortYear = false;
    for (int i = 0; i < 3; ++i) {
        if (!isDigits(parts[i], 1, order[i] == 0 ? 4 : 2))
            return std::nullopt;
        *targets[order[i]] = parts[i].toInt();
        if (order[i] == 0)
            shortYear = parts[i].size() <= 2;
    }
    if (shortYear)
        y += y < 50 ? 2000 : 1900;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// The result is a plain date and time (UTC spec), so that no time-zone rule can move it.
std::optional<QDateTime> StrToDateTime(const QString& text)
{
    const QString t = text.trimmed();
    const QDate baseDate(1899, 12, 30);
    if (auto time = StrToTime(t))
        return QDateTime(baseDate, *time, Qt::UTC);
    if (auto date = StrToDate(t))
        return QDateTime(*date, QTime(0, 0), Qt::UTC);
    const qsizetype blank = t.indexOf(u' ');
    if (blank < 0)
        return std::nullopt;
    auto date = StrToDate(t.left(blank));
    auto time = StrToTime(t.mid(blank + 1));
    if (!date || !time)
        return std::nullopt;
    return QDateTime(*date, *time, Qt::UTC);
}
