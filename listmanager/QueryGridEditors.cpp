#include "QueryGridEditors.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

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
    QTimer::singleShot(0, box, &QComboBox::showPopup);
    return box;
}

void WeekPickDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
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
