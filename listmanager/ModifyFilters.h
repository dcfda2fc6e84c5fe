#pragma once
// The filter texts of the query page, in the data layer's filter syntax. The texts the operator
// types are put in as they stand: the data layer reads the filter itself and refuses one that
// does not read (a stray single quote), so no typed text ever changes what is read.
#include <QString>
#include <QTime>

// Rows of one weekday: "week='<name>'".
QString WeekdayFilter(const QString& weekName);
// Rows whose media file name holds the text: "playlist LIKE '%<text>%'".
QString FileNameFilter(const QString& text);
// Rows that start in the range, both ends included; or, open-ended, strictly after the start.
// The times are written in the system's long time format.
QString TimeRangeFilter(const QTime& start, const QTime& end, bool openEnded);
