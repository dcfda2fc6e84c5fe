#pragma once
// The item model behind a preview grid: the rows live in one PreviewRows, so a grid of tens of
// thousands of rows holds no item object per cell. Row 0 of the grid is the horizontal header
// (the titles); model row i is grid row i + 1. Column 0 (the row numbers) is a fixed column:
// shown greyed and never made current.
#include "PreviewRows.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

class PreviewGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PreviewGridModel(QObject* parent = nullptr);

    const PreviewRows& rows() const { return rows_; }

    void SetTitle(int col, const QString& title);
    QString Title(int col) const { return titles_.value(col); }

    void SetCell(int col, int32_t row, const QString& text);
    void SetRowCount(int32_t count);
    // Runs an edit on the rows and tells the views: Cells when the edit keeps the row count,
    // Rows when it may add or remove rows.
    enum class EditKind { Cells, Rows };
    void Edit(const std::function<void(PreviewRows&)>& edit, EditKind kind);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;

private:
    PreviewRows rows_;
    QStringList titles_;
};
