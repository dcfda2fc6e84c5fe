#pragma once
// The rows of a preview grid (strngrd1 on the automatic page, strngrd2 on the manual page) as
// plain data, and the row edits of the grid's pop-up menu and keys. Rows are numbered as the
// grid shows them: row 0 holds the titles, data rows are 1 to RowCount() - 1, and every row
// number is a 32-bit integer. The empty grid has RowCount() 2 with row 1 blank.
#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr int kPreviewColumns = 6;
// Columns: 0 row number, 1 start time, 2 file name, 3 duration, 4 mute mark, 5 caption.
inline constexpr int kColNumber = 0;
inline constexpr int kColStart = 1;
inline constexpr int kColFile = 2;
inline constexpr int kColDuration = 3;
inline constexpr int kColMute = 4;
inline constexpr int kColCaption = 5;

// The mark of a muted row: three blanks and a check mark.
inline const QString kMuteMark = QStringLiteral("   √");

using PreviewRow = std::array<QString, kPreviewColumns>;

class PreviewRows {
public:
    PreviewRows() : rows_(1) { }

    int32_t RowCount() const { return static_cast<int32_t>(rows_.size()) + 1; }
    int32_t DataRowCount() const { return RowCount() - 1; }
    // Below 2 counts as 2. New rows start with all cells empty; removed rows lose their cells.
    void SetRowCount(int32_t count);

    // Data rows only (1 to RowCount() - 1); other rows read as empty and ignore writes.
    QString Cell(int col, int32_t row) const;
    void SetCell(int col, int32_t row, const QString& text);
    const PreviewRow& Row(int32_t row) const { return rows_[static_cast<size_t>(row - 1)]; }
    PreviewRow& Row(int32_t row) { return rows_[static_cast<size_t>(row - 1)]; }

    // Empty exactly when the file name of row 1 is empty.
    bool IsEmpty() const { return rows_.front()[kColFile].isEmpty(); }

private:
    std::vector<PreviewRow> rows_; // rows_[r - 1] is data row r
};

// What a row edit leaves: the remembered current row, and whether the grid became empty (the
// pop-up items and the page buttons are then disabled).
struct RowEditResult {
    int32_t currentRow = 1;
    bool becameEmpty = false;
};

// Removes row current (columns 1 to 5 of the rows below move up; column 0 keeps its numbers).
// With one data row, that row is blanked instead.
RowEditResult DeleteCurrentRow(PreviewRows& rows, int32_t current);
// Blanks row 1 and removes every other row.
RowEditResult ClearAllRows(PreviewRows& rows, int32_t current);
// Sets (mute) or clears the mark of one row or of every data row.
void SetRowMute(PreviewRows& rows, int32_t row, bool mute);
void SetAllMute(PreviewRows& rows, bool mute);
// The mute cell after a cell selection: the mark is cleared, any other text becomes the mark.
QString ToggledMuteCell(const QString& cell);

// The row move of the keys "+" (up) and "-" (down): swaps columns 1 to 5 of the current row
// and its neighbour and returns the new current row; nothing for any other key, for "+" on
// row 1 and "-" on the last row. A current row of 0 (no cell chosen yet) moves row 1.
std::optional<int32_t> MoveRowByKey(PreviewRows& rows, int32_t current, QChar key);

// A remembered row that no longer exists becomes the last data row.
int32_t ClampToDataRows(const PreviewRows& rows, int32_t row);
