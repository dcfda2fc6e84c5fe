#pragma once
// The file-system controls of the list pages: the drive box (the file-system root and the
// mounted volumes), the folder list (the folders above the current one and its sub-folders),
// the filter box (entries of a dialog filter) and the file list (the files of a folder that
// match a mask, case-insensitively; several may be selected and dragged). Each box, when
// bound to the next, passes its choice on: drive -> folder list -> file list, filter ->
// file list.
#include <QComboBox>
#include <QListWidget>
#include <functional>

class FileListBox;
class DirectoryListBox;

class DriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveComboBox(QWidget* parent = nullptr);
    void SetDirList(DirectoryListBox* list) { dirList_ = list; }
    QString Drive() const { return currentData().toString(); }
    // Chooses the volume that holds the folder.
    void SelectDriveOf(const QString& folder);

private:
    DirectoryListBox* dirList_ = nullptr;
};

class DirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirectoryListBox(QWidget* parent = nullptr);
    void SetFileList(FileListBox* list) { fileList_ = list; }
    void SetDriveCombo(DriveComboBox* drives) { drives_ = drives; }
    QString Directory() const { return directory_; }
    void SetDirectory(const QString& folder);

private:
    void fill();
    QString directory_;
    FileListBox* fileList_ = nullptr;
    DriveComboBox* drives_ = nullptr;
};

class FilterComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit FilterComboBox(QWidget* parent = nullptr);
    void SetFileList(FileListBox* list) { fileList_ = list; }
    void SetFilter(const QString& filter);
    QString Mask() const { return currentData().toString(); }

private:
    FileListBox* fileList_ = nullptr;
};

class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);

    QString Directory() const { return directory_; }
    void SetDirectory(const QString& folder);
    QString Mask() const { return mask_; }
    void SetMask(const QString& mask); // "*.a;*.b"
    void Update();                     // reads the folder again

    // The full path of the focused file when it is selected, else empty.
    QString FileName() const;
    int Count() const { return count(); }
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index); // the focused item, selection unchanged
    bool Selected(int index) const;
    void SetSelected(int index, bool on);
    int SelCount() const;
    void SelectAll();
    void ClearSelection();

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void()> OnExit;
    // The drag that started here ended; target is the widget it was dropped on, or null.
    std::function<void(QObject* target)> OnEndDrag;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString directory_;
    QString mask_;
};

// The names in a folder that match a mask of ';'-separated wildcards, ignoring case, sorted.
QStringList MatchingFiles(const QString& folder, const QString& mask);
