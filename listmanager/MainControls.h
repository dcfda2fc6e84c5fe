#pragma once
// Small makers for the controls of the main window's pages: each control gets its design name
// as object name and its design caption, so that the language step finds it by name.
#include "FileSystemControls.h"

#include <QTime>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTimeEdit;
class QWidget;
class TwoLevelHeader;

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption);
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption,
                        bool checked = false);
QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& caption,
                        bool checked = false);
QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption);
// A time picker showing the time of day in the system's long time format.
QTimeEdit* MakeTimePicker(QWidget* parent, const char* name, const QTime& time);
// The row-number spin edit: digits only, from 1 up to its maximum.
QSpinBox* MakeSpinEdit(QWidget* parent, const char* name);
// A data grid with two-level titles.
QTableView* MakeDataGrid(QWidget* parent, const char* name, int columns);
TwoLevelHeader* DataGridHeader(QTableView* grid);

// The four file-system controls of a page, bound to each other and starting in a folder.
struct FileSystemBoxes {
    DriveComboBox* drives;
    FilterComboBox* filter;
    DirectoryListBox* folders;
    FileListBox* files;
};
FileSystemBoxes MakeFileSystemBoxes(QWidget* parent, int number, const QString& folder);
// A media-file group: drive box, folder list, filter box, file list, then the page's buttons.
QGroupBox* BuildMediaGroup(QWidget* page, const char* name, const FileSystemBoxes& boxes,
                           const QList<QWidget*>& buttons);
// The eight week boxes in two rows of four, from a row of a grid layout on.
class QGridLayout;
void AddWeekBoxes(QGridLayout* layout, int row, const QList<QCheckBox*>& boxes);
// The file lists' shared hint.
inline const QString kFileListHint = QStringLiteral("如需快速选定，请用右键菜单");
