/*
 * Stores grid rows 1 and up in a vector, one array of six strings per row, and implements the row
 * edits as free functions over it. None of these functions tells a view anything; that is left to
 * PreviewGridModel::Edit. Row() does no bounds check, so each edit clamps its row or loops only
 * within 1 to DataRowCount().
 */
#include "PreviewRows.h"

#include <algorithm>
#include <utility>

void PreviewRows::SetRowCount(int32_t count)
{
    // Grid row 0 has no storage. A count of 5 keeps 4 vector entries, and any count below 2 keeps
    // one.
    rows_.resize(static_cast<size_t>(std::max<int32_t>(count, 2) - 1));
}

QString PreviewRows::Cell(int col, int32_t row) const
{
    if (col < 0 || col >= kPreviewColumns || row < 1 || row >= RowCount())
        return {};
    return Row(row)[static_cast<size_t>(col)];
}

void PreviewRows::SetCell(int col, int32_t row, const QString& text)
{
    if (col < 0 || col >= kPreviewColumns || row < 1 || row >= RowCount())
        return;
    Row(row)[static_cast<size_t>(col)] = text;
}

namespace {

// Columns 1 to 5 of two rows change places; the row numbers stay.
void SwapContent(PreviewRows& rows, int32_t a, int32_t b)
{
    for (int col = kColStart; col < kPreviewColumns; ++col)
        std::swap(rows.Row(a)[static_cast<size_t>(col)], rows.Row(b)[static_cast<size_t>(col)]);
}

} // namespace

int32_t ClampToDataRows(const PreviewRows& rows, int32_t row)
{
    return std::min(row, rows.DataRowCount());
}

RowEditResult DeleteCurrentRow(PreviewRows& rows, int32_t current)
{
    if (rows.DataRowCount() == 1) {
        rows.Row(1) = PreviewRow{};
        return {1, true};
    }
    const int32_t last = rows.DataRowCount();
    // With 4 data rows and current 2, rows 3 and 4 move up to 2 and 3, and the count drops to 3
    // data rows; current stays 2. On the last row nothing moves and only the count drops.
    const int32_t from = std::clamp<int32_t>(current, 1, last);
    for (int32_t r = from; r < last; ++r)
        for (int col = kColStart; col < kPreviewColumns; ++col)
            rows.Row(r)[static_cast<size_t>(col)] = rows.Row(r + 1)[static_cast<size_t>(col)];
    rows.SetRowCount(rows.RowCount() - 1);
    return {ClampToDataRows(rows, current), false};
}

RowEditResult ClearAllRows(PreviewRows& rows, int32_t current)
{
    rows.Row(1) = PreviewRow{};
    rows.SetRowCount(2);
    // A current row of 0 or 1 is kept as it is; any higher row becomes 1.
    return {current > 1 ? 1 : current, true};
}

void SetRowMute(PreviewRows& rows, int32_t row, bool mute)
{
    rows.SetCell(kColMute, row, mute ? kMuteMark : QString());
}

void SetAllMute(PreviewRows& rows, bool mute)
{
    const QString cell = mute ? kMuteMark : QString();
    // Writes through Row() directly, since r stays within the data rows.
    for (int32_t r = 1; r < rows.RowCount(); ++r)
        rows.Row(r)[kColMute] = cell;
}

QString ToggledMuteCell(const QString& cell)
{
    return cell == kMuteMark ? QString() : kMuteMark;
}

std::optional<int32_t> MoveRowByKey(PreviewRows& rows, int32_t current, QChar key)
{
    const int32_t last = rows.DataRowCount();
    const int32_t row = std::clamp<int32_t>(current, 1, last);
    if (key == u'+') {
        if (row == 1)
            return std::nullopt;
        // With current 3 and "+", rows 2 and 3 swap and 2 is returned.
        SwapContent(rows, row - 1, row);
        return row - 1;
    }
    if (key == u'-') {
        if (row == last)
            return std::nullopt;
        SwapContent(rows, row, row + 1);
        return row + 1;
    }
    return std::nullopt;
}
