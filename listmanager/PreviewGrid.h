#pragma once
// A preview grid (strngrd1, strngrd2): a string grid of six columns over PreviewGridModel with
// the string grid's handles: RowCount, Cells, the current cell (Col, Row) and the events the
// main window binds (cell selection, key typed, leaving the grid, a drag over it). The cells
// are not editable by typing; the columns can be resized by dragging.
#include "PreviewGridModel.h"

#include <QTableView>
#include <functional>

class PreviewGrid : public QTableView {
    Q_OBJECT
public:
    explicit PreviewGrid(QWidget* parent = nullptr);

    PreviewGridModel* gridModel() const { return model_; }
    const PreviewRows& rows() const { return model_->rows(); }

    int32_t RowCount() const { return model_->rows().RowCount(); }
    void SetRowCount(int32_t count);
    QString Cells(int col, int32_t row) const { return model_->rows().Cell(col, row); }
    void SetCells(int col, int32_t row, const QString& text) { model_->SetCell(col, row, text); }
    bool IsEmpty() const { return model_->rows().IsEmpty(); }

    // The highlighted cell (data rows from 1, columns from 1).
    int Col() const;
    int32_t Row() const;
    // Makes a cell current; this counts as a cell selection (OnSelectCell runs).
    void SetCurrentCell(int col, int32_t row);
    void SetRow(int32_t row) { SetCurrentCell(Col(), row); }

    // Runs an edit of the rows (see PreviewGridModel::Edit); the highlighted row moves to the
    // last data row when it no longer exists, without counting as a selection.
    void Edit(const std::function<void(PreviewRows&)>& edit,
              PreviewGridModel::EditKind kind = PreviewGridModel::EditKind::Rows);

    void SetColumnWidths(const std::array<int, kPreviewColumns>& widths);

    std::function<void(int col, int32_t row)> OnSelectCell;
    // A right-click on a row: that row becomes the one the pop-up menu works on.
    std::function<void(int32_t row)> OnPickRow;
    std::function<void(QChar key)> OnKeyPress;
    std::function<void()> OnExit;
    // Whether a drag that came from source may be dropped here.
    std::function<bool(QObject* source)> OnDragOver;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void placeCurrentQuietly(int col, int32_t row);
    bool acceptsDrag(QObject* source) const;

    PreviewGridModel* model_;
    int quiet_ = 0; // above 0 while the current cell moves without a selection event
};

// The widget a drop landed on is the grid or its viewport.
bool IsDropOnGrid(QObject* target, const PreviewGrid* grid);
