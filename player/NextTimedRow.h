#pragma once
// When the rows of the timed list fall due. A row's index is its time code (a day code times
// 1000000 plus HHMMSS); the present code P is the clock's HHMMSS, plus today's day code times
// 1000000 for a weekday list. Days of the week count 1 Sunday to 7 Saturday.
#include <QTime>

// The search at start: whole days until the row's next occurrence, 0 to 7. An every-day list
// (P up to 999999) gives 1 for a row before P; a weekday list the days from today to the
// row's day, 7 when that is today and the row is not after P.
int DaysAheadOfRow(int index, int present);

// The wait for the row that follows a timed event: every-day rows wait for today's begin
// time, or tomorrow's when it has passed; weekday rows for their day, a week on when it is
// today and passed. daysShown is the date shown in the labels, as days from today.
struct RowWait {
    double ms = 0;
    int daysShown = 0;
};
RowWait WaitForRow(int index, const QTime& begin, const QTime& now, int dayOfWeek);
