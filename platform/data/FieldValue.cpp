/*
 * Converts field values between the kinds a field can hold and the text, number and date forms
 * that callers read. Dates and times are kept as milliseconds from the base date. DaysFromDateTime
 * and DateTimeFromDays move them into and out of the stored day-count form, and floorDiv keeps the
 * day and time-of-day split right before the base date. Each read of a FieldValue picks a branch
 * of a visitor by the alternative it holds. Text is parsed by the helpers, which raise DataError
 * on failure, and convertedTo adds the field's name to such an error.
 */
#include "FieldValue.h"

#include "DataError.h"
#include "InterfaceLanguage.h"
#include "LocaleFormat.h"

#include <cmath>

namespace {

const QDate BaseDate(1899, 12, 30);

// Division rounded toward minus infinity, where C++ division rounds toward zero: floorDiv(-1,
// 86400000) gives -1 (truncation 0, remainder nonzero, signs differ), so a moment just before the
// base date falls on the previous day with a positive time of day.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

DateTimeMs parseDateTime(const QString& text)
{
    const auto dt = StrToDateTime(text);
    if (!dt)
        throw DataError(LayerText("'%1' is not a valid date or time").arg(text));
    return DateTimeFromQt(*dt);
}

qint64 parseInt(const QString& text)
{
    bool ok = false;
    // Surrounding blanks are ignored; a fraction such as "1.5", an empty text or a value beyond 64
    // bits fails.
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw DataError(LayerText("'%1' is not a valid integer").arg(text));
    return v;
}

double parseFloat(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        throw DataError(LayerText("'%1' is not a valid number").arg(text));
    return v;
}

bool parseBool(const QString& text)
{
    const QString t = text.trimmed();
    // After trimming, words match in any case, so " YES " is true; -1 counts as true like 1, and
    // any other text, such as "2", fails rather than reading as true.
    for (const char* yes : {"true", "yes", "-1", "1"})
        if (t.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return true;
    for (const char* no : {"false", "no", "0"})
        if (t.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
            return false;
    throw DataError(LayerText("'%1' is not a valid Boolean value").arg(text));
}

} // namespace

double DaysFromDateTime(DateTimeMs t)
{
    // The day is floored, so the fraction lies in [0, 1) and a negative day subtracts it:
    // -108000000 ms (28 December 1899, 18:00) gives days -2, fraction 0.75, result -2.75, which
    // DateTimeFromDays turns back into the same moment.
    const qint64 days = floorDiv(t.ms, MsPerDay);
    const double fraction = double(t.ms - days * MsPerDay) / double(MsPerDay);
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

DateTimeMs DateTimeFromDays(double days)
{
    // A value beyond the range of the field type stands for its first or last moment, so
    // that a damaged cell or an absurd filter value still reads as a date.
    if (std::isnan(days))
        return {};
    // The limits lie one day outside the field's range, so every value on the first or last day,
    // fraction included, passes through unchanged.
    if (days <= double(kFirstDay - 1))
        return {kFirstDay * MsPerDay};
    if (days >= double(kLastDay + 1))
        return {kLastDay * MsPerDay + MsPerDay - 1};
    // The whole days count from the base date in either direction; the fraction is the
    // time of day whatever the sign (-1.25 is 29 December 1899, 06:00).
    const double whole = std::trunc(days);
    // The time comes from the absolute fraction, rounded to the nearest millisecond.
    const qint64 timeMs = std::llround(std::fabs(days - whole) * double(MsPerDay));
    return {qint64(whole) * MsPerDay + timeMs};
}

DateTimeMs DateTimeFromQt(const QDateTime& dt)
{
    // Only the date and clock reading are used; any zone or offset of dt has no effect.
    return {BaseDate.daysTo(dt.date()) * MsPerDay + dt.time().msecsSinceStartOfDay()};
}

DateTimeMs DateTimeFromTime(const QTime& t)
{
    return {t.msecsSinceStartOfDay()};
}

QString DateTimeText(DateTimeMs t)
{
    const qint64 days = floorDiv(t.ms, MsPerDay);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(t.ms - days * MsPerDay));
    // Midnight of the base date (ms 0) also takes this branch and reads as a time, not as a date.
    if (days == 0)
        return TimeToStr(time);
    const QDate date = BaseDate.addDays(days);
    if (time == QTime(0, 0))
        return DateToStr(date);
    return DateToStr(date) + u' ' + TimeToStr(time);
}

QString FieldValue::toString() const
{
    struct Visitor {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(qint64 v) const { return QString::number(v); }
        // Up to 15 significant digits, so 0.1 reads as 0.1 rather than with its binary tail.
        QString operator()(double v) const { return QString::number(v, 'g', 15); }
        QString operator()(bool v) const
        {
            // Fixed English words, which parseBool reads back.
            return v ? QStringLiteral("True") : QStringLiteral("False");
        }
        QString operator()(DateTimeMs v) const { return DateTimeText(v); }
        QString operator()(const QString& v) const { return v; }
    };
    return std::visit(Visitor{}, v_);
}

qint64 FieldValue::toInt() const
{
    struct Visitor {
        qint64 operator()(std::monostate) const { return 0; }
        qint64 operator()(qint64 v) const { return v; }
        // Rounded half away from zero: 2.5 gives 3, -2.5 gives -3.
        qint64 operator()(double v) const { return std::llround(v); }
        qint64 operator()(bool v) const { return v ? 1 : 0; }
        qint64 operator()(DateTimeMs v) const
        {
            // A date has no integer reading, although toFloat gives its day count.
            throw DataError(LayerText("'%1' is not a valid integer").arg(DateTimeText(v)));
        }
        qint64 operator()(const QString& v) const { return parseInt(v); }
    };
    return std::visit(Visitor{}, v_);
}

double FieldValue::toFloat() const
{
    struct Visitor {
        double operator()(std::monostate) const { return 0; }
        double operator()(qint64 v) const { return double(v); }
        double operator()(double v) const { return v; }
        double operator()(bool v) const { return v ? 1 : 0; }
        double operator()(DateTimeMs v) const { return DaysFromDateTime(v); }
        double operator()(const QString& v) const { return parseFloat(v); }
    };
    return std::visit(Visitor{}, v_);
}

bool FieldValue::toBool() const
{
    struct Visitor {
        bool operator()(std::monostate) const { return false; }
        bool operator()(qint64 v) const { return v != 0; }
        // Any nonzero value is true, fractions such as 0.5 included.
        bool operator()(double v) const { return v != 0; }
        bool operator()(bool v) const { return v; }
        bool operator()(DateTimeMs v) const
        {
            throw DataError(LayerText("'%1' is not a valid Boolean value").arg(DateTimeText(v)));
        }
        bool operator()(const QString& v) const { return parseBool(v); }
    };
    return std::visit(Visitor{}, v_);
}

DateTimeMs FieldValue::toDateTimeMs() const
{
    struct Visitor {
        DateTimeMs operator()(std::monostate) const { return {}; }
        DateTimeMs operator()(qint64 v) const { return DateTimeFromDays(double(v)); }
        DateTimeMs operator()(double v) const { return DateTimeFromDays(v); }
        DateTimeMs operator()(bool v) const
        {
            throw DataError(
                LayerText("'%1' is not a valid date or time").arg(v ? "True" : "False"));
        }
        DateTimeMs operator()(DateTimeMs v) const { return v; }
        DateTimeMs operator()(const QString& v) const { return parseDateTime(v); }
    };
    return std::visit(Visitor{}, v_);
}

QTime FieldValue::toTime() const
{
    const qint64 ms = toDateTimeMs().ms;
    // Floor modulo keeps the time of day positive before the base date: ms -108000000 gives 18:00.
    return QTime::fromMSecsSinceStartOfDay(int(ms - floorDiv(ms, MsPerDay) * MsPerDay));
}

QDateTime FieldValue::toDateTime() const
{
    const qint64 ms = toDateTimeMs().ms;
    const qint64 days = floorDiv(ms, MsPerDay);
    // Qt::UTC keeps the date and clock reading from being shifted by a local zone or
    // daylight-saving rule.
    return QDateTime(BaseDate.addDays(days),
                     QTime::fromMSecsSinceStartOfDay(int(ms - days * MsPerDay)), Qt::UTC);
}

FieldValue FieldValue::convertedTo(FieldType type, const QString& fieldName) const
{
    // A null stays null for every target type instead of becoming 0, false or empty text.
    if (isNull())
        return {};
    try {
        switch (type) {
        case FieldType::Integer:
            return toInt();
        case FieldType::Float:
            return toFloat();
        case FieldType::Boolean:
            return toBool();
        case FieldType::DateTime:
            return toDateTimeMs();
        case FieldType::Text:
            return toString();
        }
    } catch (const DataError& e) {
        // The message gains the field name in front, e.g. "Field 'Year': 'abc' is not a valid
        // integer".
        throw DataError(LayerText("Field '%1': %2").arg(fieldName, e.message()));
    }
    return *this;
}
