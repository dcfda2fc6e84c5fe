#pragma once
// The row edits of the list pages' add, insert and repeat on the rows of a preview grid.
#include "PreviewRows.h"

// The row that an added file goes to: row 1 of an empty grid, else a new last row carrying
// its number in column 0.
int32_t NextFileRow(PreviewRows& rows);

// Makes room at row at (1 .. last): a row is added at the end, rows at .. last move one row
// down whole (columns 1 to 5), and the rows from at on get their numbers. Row at still holds
// a copy of the row it pushed down.
void OpenRowAt(PreviewRows& rows, int32_t at);

// The list followed by itself until it holds n times its rows: each new row gets its number
// and the file name, duration and caption of the row one list length above; its start and
// mute mark stay empty.
void RepeatRows(PreviewRows& rows, int n);
