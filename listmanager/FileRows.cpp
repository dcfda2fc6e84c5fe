/*
 * Edits the rows of a preview grid for the list pages' add, insert and repeat, writing row numbers
 * into the number column.
 */
#include "FileRows.h"

int32_t NextFileRow(PreviewRows& rows)
{
    // On an empty grid, row 1 is numbered and returned and the row count is left unchanged.
    if (rows.IsEmpty()) {
        rows.SetCell(kColNumber, 1, QStringLiteral("1"));
        return 1;
    }
    // Data rows start at 1, so the count is the index of the new last row: with rows 0..3, the
    // count 4 becomes the new row 4.
    const int32_t row = rows.RowCount();
    rows.SetRowCount(row + 1);
    rows.SetCell(kColNumber, row, QString::number(row));
    return row;
}

void OpenRowAt(PreviewRows& rows, int32_t at)
{
    const int32_t last = rows.RowCount();
    rows.SetRowCount(last + 1);
    // Rows are copied from the bottom up, so each row is read before it is overwritten.
    for (int32_t r = last; r > at; --r)
        for (int col = kColStart; col < kPreviewColumns; ++col)
            rows.Row(r)[col] = rows.Row(r - 1)[col];
    for (int32_t r = at; r <= last; ++r)
        rows.SetCell(kColNumber, r, QString::number(r));
}

void RepeatRows(PreviewRows& rows, int n)
{
    const int32_t length = rows.DataRowCount();
    const int32_t total = length * n;
    rows.SetRowCount(total + 1);
    // Example: 3 data rows and n = 2 give 7 rows in all, and rows 4..6 copy rows 1..3.
    for (int32_t r = length + 1; r <= total; ++r) {
        const PreviewRow& from = rows.Row(r - length);
        PreviewRow& row = rows.Row(r);
        row[kColNumber] = QString::number(r);
        row[kColFile] = from[kColFile];
        row[kColDuration] = from[kColDuration];
        row[kColCaption] = from[kColCaption];
    }
}
