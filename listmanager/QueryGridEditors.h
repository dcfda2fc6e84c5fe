#pragma once
// The cell editors of the data grids in edit mode: a pick list of the weekday names for the
// query grid's week column, a text editor with an ellipsis button for its media file column,
// and a plain text editor for the captions of the query grid and the rotation list. No editor
// takes more characters than a text field of play.mdb holds.
#include <QStyledItemDelegate>
#include <functional>

// The week column: a drop-down of the seven weekday names, opened as soon as the cell is
// entered, on the row's own week; a text typed into it is taken as well. Keys that move
// change no week: while the list is open they move its highlight (Enter picks the entry
// highlighted), while it is closed they move the grid between rows. A text other than the
// row's goes to onChosen(row, text), which stores it.
class WeekPickDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit WeekPickDelegate(std::function<void(int, const QString&)> onChosen,
                              QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    std::function<void(int, const QString&)> onChosen_;
};

// The media file column: the name can be typed, or chosen with the ellipsis button, which
// closes the editor unchanged and runs onButton.
class EllipsisDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit EllipsisDelegate(std::function<void()> onButton, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    std::function<void()> onButton_;
};

// The most characters (UTF-16 units) that a text field of play.mdb holds, as the caption
// dialog counts them.
inline constexpr int kTextFieldLength = 255;

// A text cell: the grid's own text editor, stopping at kTextFieldLength characters.
class TextCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

// The seven weekday names in the order of the pick list.
const QStringList& WeekPickList();
