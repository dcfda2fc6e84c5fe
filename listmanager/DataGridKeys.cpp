#include "DataGridKeys.h"

#include "DataGridBinding.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>

namespace {

// Whether the widget is the grid or lies inside it; with popups, also a pop-up window opened
// from a widget inside it (a dropped-down pick list).
bool InGrid(const QTableView* grid, const QWidget* widget, bool popups)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget == grid)
            return true;
        if (widget->isWindow() && !(popups && widget->windowType() == Qt::Popup))
            return false;
    }
    return false;
}

// Watches the keys of the whole application, since an open editor or pick list takes them
// before the grid does and acts on them itself (Ctrl+Delete erases a word in a text editor).
class RowKeys : public QObject {
public:
    RowKeys(QTableView* grid, std::function<void()> onDelete, std::function<void()> onCancel)
        : QObject(grid), grid_(grid), onDelete_(std::move(onDelete)), onCancel_(std::move(onCancel))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !object->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* widget = static_cast<QWidget*>(object);
        const bool rowDelete =
            key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier);
        const bool cancel = key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
        if (!(rowDelete && InGrid(grid_, widget, true)) && !(cancel && InGrid(grid_, widget, false)))
            return false;
        if (type == QEvent::ShortcutOverride) {
            event->accept(); // the key comes as a key press, to this filter
            return true;
        }
        if (rowDelete) {
            if (QWidget* popup = QApplication::activePopupWidget(); popup && InGrid(grid_, popup, true))
                popup->close();
            CloseGridEditor(grid_, true);
            grid_->setFocus();
            onDelete_();
        } else {
            CloseGridEditor(grid_, false);
            grid_->setFocus();
            onCancel_();
        }
        return true;
    }

private:
    QTableView* grid_;
    std::function<void()> onDelete_;
    std::function<void()> onCancel_;
};

} // namespace

void WatchRowKeys(QTableView* grid, std::function<void()> onDelete, std::function<void()> onCancel)
{
    new RowKeys(grid, std::move(onDelete), std::move(onCancel));
}
