#pragma once
// The instant at which the local clock shows a date and a time of day. Most readings of the
// local clock name one instant; around a daylight-saving change some name none or two:
// - a time in the hour that a spring change skips is passed by the clock at the change itself,
//   so that instant is its moment;
// - a time in the hour that an autumn change repeats comes twice: its moment is the first
//   occurrence not before `notBefore` (so a wait armed ahead of the change ends at the first
//   showing, one armed inside the repeated hour at the next showing), or the later one when
//   both have passed.
// Local time is the process's zone (TZ), as QDateTime reads it.
#include <QDateTime>

QDateTime LocalMoment(const QDate& day, const QTime& at, const QDateTime& notBefore);
