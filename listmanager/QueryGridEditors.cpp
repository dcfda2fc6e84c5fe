#include "QueryGridEditors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// Drops a pick list down as soon as no mouse button is held. The click that enters the cell
// is still down when the editor opens; a list dropped down then would take that click's
// release, off the list, as a click beside it and close again at once.
class ListOpener : public QObject {
public:
    explicit ListOpener(QComboBox* box) : QObject(box), box_(box)
    {
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            openSoon();
        else
            qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && QGuiApplication::mouseButtons() == Qt::NoButton) {
            qApp->removeEventFilter(this);
            openSoon();
        }
        return false;
    }

private:
    void openSoon()
    {
        QTimer::singleShot(0, box_, &QComboBox::showPopup);
        deleteLater();
    }

    QComboBox* box_;
};

} // namespace

const QStringList& WeekPickList()
{
    static const QStringList names = {"星期日", "星期一", "星期二", "星期三",
                                      "星期四", "星期五", "星期六"};
    return names;
}

WeekPickDelegate::WeekPickDelegate(std::function<void(int, const QString&)> onChosen,
                                   QObject* parent)
    : QStyledItemDelegate(parent), onChosen_(std::move(onChosen))
{
}

QWidget* WeekPickDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(WeekPickList());
    box->lineEdit()->setMaxLength(kTextFieldLength);
    // The text box hands its keys to the box's handler here too, before the box acts on them.
    box->lineEdit()->installEventFilter(const_cast<WeekPickDelegate*>(this));
    new ListOpener(box);
    return box;
}

void WeekPickDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = static_cast<QComboBox*>(editor);
    const QString week = index.data(Qt::EditRole).toString();
    // The list opens with the row's own week highlighted; a week outside the list (an
    // every-day row has none) highlights nothing.
    box->setCurrentIndex(box->findText(week));
    box->setEditText(week);
}

namespace {

// Keys with which a closed pick list would step through its entries.
bool StepsThroughTheList(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        return !(key.modifiers() & Qt::AltModifier); // Alt+Down opens the list
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

bool WeekPickDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* box = qobject_cast<QComboBox*>(object);
    if (!box && object->parent())
        box = qobject_cast<QComboBox*>(object->parent()); // its text box
    const bool closed = box && !box->view()->isVisible();
    if (closed && event->type() == QEvent::KeyPress
        && StepsThroughTheList(*static_cast<QKeyEvent*>(event))) {
        // The grid moves between rows instead; the editor closes unchanged as the row is left.
        auto* grid = box->parentWidget()
                         ? qobject_cast<QAbstractItemView*>(box->parentWidget()->parentWidget())
                         : nullptr;
        if (grid)
            QCoreApplication::sendEvent(grid, event);
        return true;
    }
    if (closed && event->type() == QEvent::Wheel)
        return true; // nor does the wheel step through a closed list
    return object == box ? QStyledItemDelegate::eventFilter(object, event) : false;
}

void WeekPickDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                    const QModelIndex& index) const
{
    const QString text = static_cast<QComboBox*>(editor)->currentText();
    if (text != index.data(Qt::EditRole).toString())
        onChosen_(index.row(), text);
}

EllipsisDelegate::EllipsisDelegate(std::function<void()> onButton, QObject* parent)
    : QStyledItemDelegate(parent), onButton_(std::move(onButton))
{
}

QWidget* EllipsisDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const
{
    auto* editor = new QWidget(parent);
    editor->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* text = new QLineEdit(editor);
    text->setFrame(false);
    text->setMaxLength(kTextFieldLength);
    auto* button = new QToolButton(editor);
    button->setText(QStringLiteral("…"));
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(text, 1);
    layout->addWidget(button);
    editor->setFocusProxy(text);
    auto* self = const_cast<EllipsisDelegate*>(this);
    connect(button, &QToolButton::clicked, self, [self, editor] {
        // The editor goes without storing its text, so that the chosen file is what stays.
        emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
        self->onButton_();
    });
    return editor;
}

void EllipsisDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    editor->findChild<QLineEdit*>()->setText(index.data(Qt::EditRole).toString());
}

void EllipsisDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    const QString text = editor->findChild<QLineEdit*>()->text();
    if (text != index.data(Qt::EditRole).toString())
        model->setData(index, text, Qt::EditRole);
}

QWidget* TextCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* text = qobject_cast<QLineEdit*>(editor))
        text->setMaxLength(kTextFieldLength);
    return editor;
}

bool TextCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    // An editor that the grid has closed loses the focus as it is hidden; the grid has already
    // taken or dropped its text then.
    if (event->type() == QEvent::FocusOut && object->isWidgetType()
        && !static_cast<QWidget*>(object)->isVisible())
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}
