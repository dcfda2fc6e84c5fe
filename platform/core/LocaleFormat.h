#pragma once
// The system's date and time formats and the texts the programs make and read with them
// (short date, long time, short time). Production takes them from the user's locale; tests
// pin one with SetLocaleFormats.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

struct LocaleFormats {
    QString shortDate;   // Qt date format, e.g. "yyyy/M/d"
    QString longTime;    // Qt time format, e.g. "H:mm:ss"
    QString shortTime;   // Qt time format, e.g. "H:mm"
    QChar dateSeparator; // '/', '-' or '.'
    QChar timeSeparator; // ':'
};

const LocaleFormats& localeFormats();
void SetLocaleFormats(const LocaleFormats& formats); // tests
LocaleFormats SystemLocaleFormats();                 // read from the locale

QString DateToStr(const QDate& d);          // short date
QString TimeToStr(const QTime& t);          // long time
QString ShortTimeToStr(const QTime& t);     // short time
QString DateTimeToStr(const QDateTime& dt); // short date, a blank, long time
// Reads a time typed or stored as text: hours, minutes and optionally seconds separated by
// the time separator (or ':'), optionally milliseconds after a '.', optionally the locale's
// morning or afternoon marker before or after; blanks around it are ignored. Nothing when
// the text is not a valid time of day.
std::optional<QTime> StrToTime(const QString& text);
// Reads a date in the order of the short date format (day, month and year as numbers
// separated by the date separator, '/', '-' or '.'); a two-digit year lies in 1950..2049.
std::optional<QDate> StrToDate(const QString& text);
// Reads a date, a time, or a date, blanks and a time. A time alone lies on the base date
// 30 December 1899, as a stored time of day does.
std::optional<QDateTime> StrToDateTime(const QString& text);
