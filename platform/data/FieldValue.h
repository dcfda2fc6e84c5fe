#pragma once
// One value of a data-set field: null, or a value of one of the field types of the
// play-list tables. Null is told apart from the empty text.
#include <QDateTime>
#include <QString>
#include <QTime>
#include <variant>

enum class FieldType { Integer, Float, Boolean, DateTime, Text };

// A date and time as milliseconds since midnight of the base date, 30 December 1899; a
// time of day alone has date part zero.
struct DateTimeMs {
    qint64 ms = 0;
    friend bool operator==(DateTimeMs a, DateTimeMs b) { return a.ms == b.ms; }
};

inline constexpr qint64 MsPerDay = 86400000;
// The days of the dates that a Date/Time field holds: 1 January 100 to 31 December 9999.
inline constexpr qint64 kFirstDay = -657434;
inline constexpr qint64 kLastDay = 2958465;
// The stored form of a date and time: days since the base date, the time of day as the
// fraction (a date before the base date keeps its time as a positive fraction).
double DaysFromDateTime(DateTimeMs t);
// Days outside the field's dates give its first or last moment; not a number gives the base
// date.
DateTimeMs DateTimeFromDays(double days);
DateTimeMs DateTimeFromQt(const QDateTime& dt); // its date and time as they read
DateTimeMs DateTimeFromTime(const QTime& t);    // a time of day on the base date
// The text of a date and time: the time alone (long time format) when the date part is
// zero, the date alone (short date format) at midnight of another day, else both.
QString DateTimeText(DateTimeMs t);

class FieldValue {
public:
    enum class Kind { Null, Integer, Float, Boolean, DateTime, Text }; // what it holds

    FieldValue() = default; // null
    FieldValue(int v) : v_(qint64(v)) { }
    FieldValue(qint64 v) : v_(v) { }
    FieldValue(double v) : v_(v) { }
    FieldValue(bool v) : v_(v) { }
    FieldValue(DateTimeMs v) : v_(v) { }
    FieldValue(const QTime& t) : v_(DateTimeFromTime(t)) { }
    FieldValue(const QDateTime& dt) : v_(DateTimeFromQt(dt)) { }
    FieldValue(const QString& v) : v_(v) { }
    FieldValue(const char* utf8) : v_(QString::fromUtf8(utf8)) { }

    Kind kind() const { return Kind(v_.index()); }
    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isText() const { return std::holds_alternative<QString>(v_); }

    // Reads. A null reads as 0, false, the empty text or midnight of the base date; a
    // value that cannot be read as asked raises a DataError.
    QString toString() const;
    qint64 toInt() const;
    double toFloat() const;
    bool toBool() const;
    DateTimeMs toDateTimeMs() const;
    QTime toTime() const;         // the time-of-day part
    QDateTime toDateTime() const; // date and time as they read (UTC spec, no zone rule)

    // The value converted for a field of the given type; raises a DataError naming the
    // field when it cannot be.
    FieldValue convertedTo(FieldType type, const QString& fieldName) const;

    friend bool operator==(const FieldValue& a, const FieldValue& b) { return a.v_ == b.v_; }

private:
    std::variant<std::monostate, qint64, double, bool, DateTimeMs, QString> v_;
};
