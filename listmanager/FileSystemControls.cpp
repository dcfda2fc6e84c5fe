/*
 * Builds the list pages' drive box, folder list, filter box and file list on Qt widgets. Choosing
 * a drive or double-clicking a folder calls DirectoryListBox::SetDirectory. That call refills the
 * folder list, selects the matching drive without sending a signal back, and hands the folder to
 * the bound file list. A filter change hands its mask to the file list. The file list reads its
 * folder again on every change of folder or mask, and it reports clicks, loss of focus and the end
 * of a drag through its callbacks.
 */
#include "FileSystemControls.h"

#include "MediaFileTypes.h"

#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QFocusEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStorageInfo>
#include <QStyle>
#include <QUrl>

// ---------------------------------------------------------------- drive box

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent)
{
    // The root comes first and each mount point appears once; a volume that is not valid or not
    // ready is skipped.
    QStringList roots = {QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    for (const QString& root : roots)
        addItem(root, root);
    // activated is emitted only for a choice the user makes, not for setCurrentIndex, so
    // SelectDriveOf does not send the folder list back to a drive root.
    connect(this, &QComboBox::activated, this, [this](int) {
        if (dirList_)
            dirList_->SetDirectory(Drive());
    });
}

void DriveComboBox::SelectDriveOf(const QString& folder)
{
    // The longest mount point the folder lies under.
    int best = 0;
    qsizetype bestLength = 0;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        // Adding a trailing '/' stops /mnt/ab from counting as under /mnt/a; for /home/a with
        // roots / and /home, both match and /home wins because it is longer.
        const bool under =
            folder == root || folder.startsWith(root.endsWith(u'/') ? root : root + u'/');
        if (under && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    // Blocking signals keeps this change from reaching listeners; when no root matches, index 0
    // stays chosen.
    const QSignalBlocker block(this);
    setCurrentIndex(best);
}

// ---------------------------------------------------------------- folder list

DirectoryListBox::DirectoryListBox(QWidget* parent) : QListWidget(parent)
{
    setIconSize(QSize(16, 16));
    // Each item keeps its full path in UserRole, so a double click opens that folder whatever
    // indented text the item shows.
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { SetDirectory(item->data(Qt::UserRole).toString()); });
}

void DirectoryListBox::SetDirectory(const QString& folder)
{
    // A relative folder is resolved against the working directory; a path that is not an existing
    // folder leaves every control unchanged.
    const QString path = QDir(folder).absolutePath();
    if (!QFileInfo(path).isDir())
        return;
    directory_ = path;
    fill();
    if (drives_)
        drives_->SelectDriveOf(directory_);
    if (fileList_)
        fileList_->SetDirectory(directory_);
}

void DirectoryListBox::fill()
{
    clear();
    // The chain from the root down to the current folder, then its sub-folders, indented.
    QStringList chain;
    // Walks upward with cdUp and prepends each level until it reaches the root or cdUp fails, so
    // /a/b gives /, /a, /a/b.
    for (QDir dir(directory_);;) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& path : chain) {
        // The root shows its whole path, and every other level shows only its last name.
        const QString name = QDir(path).isRoot() ? path : QFileInfo(path).fileName();
        auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                         QString(depth * 2, u' ') + name);
        item->setData(Qt::UserRole, path);
        addItem(item);
        ++depth;
    }
    // The current folder is the last entry of the chain and becomes the current row.
    setCurrentRow(count() - 1);
    const QStringList subs =
        QDir(directory_)
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // depth has already been counted past the current folder, so its sub-folders are indented one
    // level deeper than it.
    for (const QString& sub : subs) {
        auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon),
                                         QString(depth * 2, u' ') + sub);
        item->setData(Qt::UserRole, QDir(directory_).filePath(sub));
        addItem(item);
    }
}

// ---------------------------------------------------------------- filter box

FilterComboBox::FilterComboBox(QWidget* parent) : QComboBox(parent)
{
    // Any change of the current entry, including the changes that clear() and addItem() make in
    // SetFilter, passes the mask on; an empty mask lists every file.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (fileList_)
            fileList_->SetMask(Mask());
    });
}

void FilterComboBox::SetFilter(const QString& filter)
{
    clear();
    // Each entry's mask is stored as item data, which Mask() reads back.
    for (const FilterEntry& entry : SplitDialogFilter(filter))
        addItem(entry.text, entry.mask);
}

// ---------------------------------------------------------------- file list

QStringList MatchingFiles(const QString& folder, const QString& mask)
{
    QStringList patterns;
    // "*.a; *.b" gives the patterns *.a and *.b; a mask with no patterns matches every file.
    for (const QString& part : mask.split(u';', Qt::SkipEmptyParts))
        patterns << part.trimmed();
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    // Without QDir::CaseSensitive the name filters ignore case.
    return QDir(folder).entryList(patterns, QDir::Files | QDir::Hidden | QDir::System,
                                  QDir::Name | QDir::IgnoreCase);
}

// The mask starts as "*", so a folder set before any filter lists all of its files.
FileListBox::FileListBox(QWidget* parent) : QListWidget(parent), mask_(QStringLiteral("*"))
{
    // Several files can be selected at once, which the drag and the walk over the selected files
    // both use.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

void FileListBox::SetDirectory(const QString& folder)
{
    directory_ = folder;
    Update();
}

void FileListBox::SetMask(const QString& mask)
{
    mask_ = mask;
    Update();
}

void FileListBox::Update()
{
    clear();
    // With no folder set, the list stays empty.
    if (!directory_.isEmpty())
        addItems(MatchingFiles(directory_, mask_));
}

QString FileListBox::FileName() const
{
    const QListWidgetItem* focused = currentItem();
    // A focused item that is not selected gives no file, so an add handler only ever receives
    // selected files.
    if (focused == nullptr || !focused->isSelected())
        return {};
    return QDir(directory_).filePath(focused->text());
}

void FileListBox::SetItemIndex(int index)
{
    // NoUpdate moves the focus without touching the selection, so stepping through the selected
    // items keeps them all selected.
    selectionModel()->setCurrentIndex(model()->index(index, 0), QItemSelectionModel::NoUpdate);
}

bool FileListBox::Selected(int index) const
{
    const QListWidgetItem* it = item(index);
    return it != nullptr && it->isSelected();
}

void FileListBox::SetSelected(int index, bool on)
{
    if (QListWidgetItem* it = item(index))
        it->setSelected(on);
}

int FileListBox::SelCount() const
{
    return static_cast<int>(selectedItems().size());
}

void FileListBox::SelectAll()
{
    selectAll();
}

void FileListBox::ClearSelection()
{
    clearSelection();
}

void FileListBox::startDrag(Qt::DropActions)
{
    // No drag starts when nothing is selected.
    if (SelCount() == 0)
        return;
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (QListWidgetItem* it : selectedItems())
        urls << QUrl::fromLocalFile(QDir(directory_).filePath(it->text()));
    mime->setUrls(urls);
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // exec blocks until the drop ends; a drop that was ignored reports a null target.
    const Qt::DropAction done = drag->exec(Qt::CopyAction);
    QObject* target = done == Qt::IgnoreAction ? nullptr : drag->target();
    if (OnEndDrag)
        OnEndDrag(target);
}

void FileListBox::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    // Losing focus to a popup such as a menu does not count as leaving the list.
    if (event->reason() != Qt::PopupFocusReason && OnExit)
        OnExit();
}

void FileListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    // The callback runs after the base class has updated the selection and focus, so it sees the
    // new state.
    if (event->button() == Qt::LeftButton && OnClick)
        OnClick();
}

void FileListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick();
}
