#pragma once
// The list-mode controls shared by the automatic and the manual page: the all-week box and the
// weekday boxes keep each other consistent, and the append-mode check compares the boxes with
// the kind of list that play.mdb holds.
class TMainForm;
struct TimedListPage;

// The all-week box became checked or unchecked.
void AllWeekBoxClicked(const TimedListPage& page);
// A weekday box changed.
void WeekdayBoxClicked(const TimedListPage& page);
// Reads the first stored row (by index) of playad through tbl1, which stays open and sorted;
// warns and switches the page to a new list when its boxes do not fit the stored kind of
// list; otherwise tells what appending does, when the append radio itself was clicked.
void CheckAppendMode(TMainForm& form, const TimedListPage& page, bool radioClicked);
