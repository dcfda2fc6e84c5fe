#include "QtDialogService.h"

#include "FileDialogFilter.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTextBoundaryFinder>
#include <vector>

namespace {

// ---- message box ----

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

std::vector<QMessageBox::StandardButton> qtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return {QMessageBox::Ok};
    case MessageButtons::OkCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case MessageButtons::YesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case MessageButtons::YesNoCancel:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok};
}

// What a box answers when it is closed without a button: Esc and the close box give the
// Cancel button, or OK on a box that has only OK.
MessageAnswer closedAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No; // only when closed from outside
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        break;
    }
    return MessageAnswer::Cancel;
}

MessageAnswer answerOf(QMessageBox::StandardButton button, MessageButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        break;
    }
    return closedAnswer(buttons);
}

// The text with break opportunities (zero-width spaces) inside a piece between two of its
// line breaks that is wider than a line of the box can be, so that the box wraps it instead
// of cutting it off at its edge; a text without such a piece stays as it is.
QString Breakable(const QString& text, const QFontMetrics& metrics, int lineWidth)
{
    QString out;
    out.reserve(text.size());
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    for (qsizetype to = breaks.toNextBoundary(); to > 0; to = breaks.toNextBoundary()) {
        const QString piece = text.mid(from, to - from);
        from = to;
        if (metrics.horizontalAdvance(piece) <= lineWidth) {
            out += piece;
            continue;
        }
        int width = 0;
        for (const QChar c : piece) {
            const int advance = metrics.horizontalAdvance(c);
            if (width > 0 && width + advance > lineWidth) {
                out += QChar(0x200B);
                width = 0;
            }
            out += c;
            width += advance;
        }
    }
    out += text.mid(from);
    return out;
}

// The widest line a message box gives its text on the screen: as wide as the box may grow,
// less its icon and margins.
int MessageLineWidth(const QScreen* screen)
{
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int widest = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    return std::max(widest - 200, 200);
}

// A Yes/No box has no way out but its two buttons: Esc does nothing and the box cannot be
// closed (its close box is removed too), so the answer is always one the user chose.
class MustAnswer final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// ---- file dialogs ----

// Shows only folders and executable files while the selected filter asks for programs.
class ExecutableFilter final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setExecutablesOnly(bool on)
    {
        if (on == executablesOnly_)
            return;
        executablesOnly_ = on;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (!executablesOnly_)
            return true;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }

private:
    bool executablesOnly_ = false;
};

void prepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    if (!request.initialDir.isEmpty())
        dialog.setDirectory(request.initialDir);

    QFileDialog::Options options = QFileDialog::HideNameFilterDetails;
    if (!request.native)
        options |= QFileDialog::DontUseNativeDialog;
    dialog.setOptions(options);

    const std::vector<DialogNameFilter> filters = ConvertDialogFilter(request.filter);
    if (!filters.empty()) {
        QStringList names;
        for (const DialogNameFilter& f : filters)
            names << f.nameFilter;
        dialog.setNameFilters(names);
        const int index =
            request.filterIndex >= 1 && request.filterIndex <= static_cast<int>(filters.size())
                ? request.filterIndex - 1
                : 0;
        dialog.selectNameFilter(names[index]);

        bool anyExecutables = false;
        for (const DialogNameFilter& f : filters)
            anyExecutables = anyExecutables || f.executablesOnly;
        if (anyExecutables && !request.native) {
            auto* proxy = new ExecutableFilter(&dialog);
            dialog.setProxyModel(proxy);
            proxy->setExecutablesOnly(filters[index].executablesOnly);
            // The widget dialog's filter box (its texts are shortened, so follow its index).
            if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
                QObject::connect(types, &QComboBox::currentIndexChanged, proxy,
                                 [proxy, filters](int i) {
                                     if (i >= 0 && i < static_cast<int>(filters.size()))
                                         proxy->setExecutablesOnly(filters[i].executablesOnly);
                                 });
            }
        }
    }

    dialog.setDefaultSuffix(DialogDefaultSuffix(request.defaultExtension));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (!request.okButtonLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.okButtonLabel);
}

// Shows the dialog; what the user chose, or nothing when cancelled.
std::optional<QStringList> chosenFiles(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    return files;
}

} // namespace

MessageAnswer QtDialogService::messageBox(const MessageBoxRequest& request)
{
    QMessageBox box(request.owner);
    box.setWindowTitle(request.caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(Breakable(request.text, box.fontMetrics(), MessageLineWidth(box.screen())));
    box.setIcon(qtIcon(request.icon));

    const auto buttons = qtButtons(request.buttons);
    for (QMessageBox::StandardButton button : buttons)
        box.addButton(button);
    const bool validDefault =
        request.defaultButton >= 0 && request.defaultButton < static_cast<int>(buttons.size());
    box.setDefaultButton(buttons[validDefault ? request.defaultButton : 0]);

    MustAnswer mustAnswer;
    if (request.buttons == MessageButtons::YesNo) {
        box.installEventFilter(&mustAnswer);
        box.setWindowFlag(Qt::WindowCloseButtonHint, false);
    } else {
        box.setEscapeButton(buttons.back());
    }
    if (request.topmost)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);

    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        return closedAnswer(request.buttons);
    return answerOf(box.standardButton(clicked), request.buttons);
}

std::optional<QStringList> QtDialogService::openFile(const FileDialogRequest& request)
{
    QFileDialog dialog(request.owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles
                                           : QFileDialog::ExistingFile);
    prepareFileDialog(dialog, request);
    return chosenFiles(dialog);
}

std::optional<QString> QtDialogService::saveFile(const FileDialogRequest& request)
{
    QFileDialog dialog(request.owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    prepareFileDialog(dialog, request);
    const auto files = chosenFiles(dialog);
    return files ? std::optional<QString>(files->first()) : std::nullopt;
}

std::optional<QString> QtDialogService::chooseFolder(const QString& title,
                                                     const QString& initialDir, QWidget* owner)
{
    QFileDialog dialog(owner);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (!initialDir.isEmpty())
        dialog.setDirectory(initialDir);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    const auto folders = chosenFiles(dialog);
    return folders ? std::optional<QString>(folders->first()) : std::nullopt;
}

std::optional<QFont> QtDialogService::chooseFont(const QFont& initial, QWidget* owner)
{
    QFontDialog dialog(initial, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

std::optional<QColor> QtDialogService::chooseColor(const QColor& initial, QWidget* owner)
{
    QColorDialog dialog(initial, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

QString QtDialogService::inputBox(const InputBoxRequest& request)
{
    // The input box has no owner of its own: it belongs to the window in use, as the
    // class library's does.
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(request.caption);
    dialog.setLabelText(request.prompt);
    dialog.setTextValue(request.proposed);
    if (dialog.exec() != QDialog::Accepted)
        return request.proposed;
    return dialog.textValue();
}
