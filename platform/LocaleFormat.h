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
LocaleFormats SystemLocaleFormats();                  // read from the locale

QString DateToStr(const QDate& d);        // short date
QString TimeToStr(const QTime& t);        // long time
QString ShortTimeToStr(const QTime& t);   // short time
QString DateTimeToStr(const QDateTime& dt); // short date, a blank, long time
// Reads a time typed or stored as text: hours, minutes and optionally seconds separated by
// the time separator (or ':'); nothing when the text is not a valid time of day.
std::optional<QTime> StrToTime(const QString& text);
std::optional<QDate> StrToDate(const QString& text);
