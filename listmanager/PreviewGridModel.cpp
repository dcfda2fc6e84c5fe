/*
 * Adapts PreviewRows to Qt's table model. Grid row 0 is the header, so every grid row number
 * shifts down by one on its way to a model row. SetCell, SetRowCount and Edit are the only writers
 * of rows_, and each one sends the begin/end or dataChanged signals that the views rely on. Column
 * titles live apart in titles_ and reach the header only through headerData.
 */
#include "PreviewGridModel.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

PreviewGridModel::PreviewGridModel(QObject* parent) : QAbstractTableModel(parent)
{
    // Holds one empty title per column, so titles_[col] in SetTitle stays in range.
    for (int col = 0; col < kPreviewColumns; ++col)
        titles_ << QString();
}

void PreviewGridModel::SetTitle(int col, const QString& title)
{
    if (col < 0 || col >= kPreviewColumns)
        return;
    titles_[col] = title;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

void PreviewGridModel::SetCell(int col, int32_t row, const QString& text)
{
    if (row < 1 || row >= rows_.RowCount() || col < 0 || col >= kPreviewColumns)
        return;
    rows_.SetCell(col, row, text);
    // Grid row r is model row r - 1, so grid row 1 is model row 0.
    const QModelIndex cell = index(row - 1, col);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void PreviewGridModel::SetRowCount(int32_t count)
{
    const int32_t before = rows_.RowCount();
    // PreviewRows keeps at least two rows, so the views are told the clamped count. Model rows are
    // grid rows minus one: going from 3 to 5 grid rows inserts model rows 2 to 3.
    const int32_t after = std::max<int32_t>(count, 2);
    if (after > before) {
        beginInsertRows(QModelIndex(), before - 1, after - 2);
        rows_.SetRowCount(after);
        endInsertRows();
    } else if (after < before) {
        // Shrinking from 5 to 3 grid rows removes model rows 2 to 3.
        beginRemoveRows(QModelIndex(), after - 1, before - 2);
        rows_.SetRowCount(after);
        endRemoveRows();
    }
}

void PreviewGridModel::Edit(const std::function<void(PreviewRows&)>& edit, EditKind kind)
{
    if (kind == EditKind::Rows) {
        // Rows come and go: the views read the grid anew (cheap at a fixed row height).
        beginResetModel();
        edit(rows_);
        endResetModel();
        return;
    }
    // A Cells edit keeps the row count, so repainting every cell is enough.
    edit(rows_);
    emit dataChanged(index(0, 0), index(rows_.DataRowCount() - 1, kPreviewColumns - 1),
                     {Qt::DisplayRole});
}

int PreviewGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_.DataRowCount();
}

int PreviewGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kPreviewColumns;
}

QVariant PreviewGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int32_t row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return rows_.Cell(index.column(), row);
    case Qt::BackgroundRole:
        // Column 0 takes the button colours so that it looks like a fixed column.
        if (index.column() == kColNumber)
            return QApplication::palette().brush(QPalette::Button);
        return {};
    case Qt::ForegroundRole:
        if (index.column() == kColNumber)
            return QApplication::palette().brush(QPalette::ButtonText);
        return {};
    default:
        return {};
    }
}

QVariant PreviewGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return titles_.value(section);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags PreviewGridModel::flags(const QModelIndex& index) const
{
    // With no flags, column 0 can be neither selected nor made current. No cell gets
    // ItemIsEditable, so the view never opens an editor.
    if (!index.isValid() || index.column() == kColNumber)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
}

QStringList PreviewGridModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}
