/*
 * Factory helpers that create controls, give each its object name and set its starting value, for
 * the page builders to place in layouts. MakeFileSystemBoxes creates the four file-system boxes of
 * one page, numbered after it, and links them. BuildMediaGroup and AddWeekBoxes lay out the
 * media-file group and the week boxes.
 */
#include "MainControls.h"

#include "LocaleFormat.h"
#include "MediaFileTypes.h"
#include "TwoLevelHeader.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Returns the same pointer, so a control can be created and named in one expression.
template <class T>
T* Named(T* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption)
{
    return Named(new QPushButton(caption, parent), name);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption)
{
    return Named(new QLabel(caption, parent), name);
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, bool checked)
{
    auto* box = Named(new QCheckBox(caption, parent), name);
    box->setChecked(checked);
    return box;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& caption, bool checked)
{
    auto* radio = Named(new QRadioButton(caption, parent), name);
    radio->setChecked(checked);
    return radio;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption)
{
    return Named(new QGroupBox(caption, parent), name);
}

QTimeEdit* MakeTimePicker(QWidget* parent, const char* name, const QTime& time)
{
    auto* picker = Named(new QTimeEdit(time, parent), name);
    picker->setDisplayFormat(localeFormats().longTime);
    return picker;
}

QSpinBox* MakeSpinEdit(QWidget* parent, const char* name)
{
    auto* spin = Named(new QSpinBox(parent), name);
    // The box starts at 1, the first data row; callers widen the maximum later.
    spin->setRange(1, 1);
    spin->setValue(1);
    return spin;
}

QTableView* MakeDataGrid(QWidget* parent, const char* name, int columns)
{
    auto* grid = Named(new QTableView(parent), name);
    // The header is replaced before the model is set. The empty model has `columns` columns and is
    // owned by the grid.
    auto* header = new TwoLevelHeader(grid);
    grid->setHorizontalHeader(header);
    grid->setModel(new QStandardItemModel(0, columns, grid));
    grid->verticalHeader()->setDefaultSectionSize(20);
    return grid;
}

TwoLevelHeader* DataGridHeader(QTableView* grid)
{
    // Gives nullptr for a grid whose header is not a TwoLevelHeader, that is, one not made by
    // MakeDataGrid.
    return qobject_cast<TwoLevelHeader*>(grid->horizontalHeader());
}

FileSystemBoxes MakeFileSystemBoxes(QWidget* parent, int number, const QString& folder)
{
    // The page number is appended to each name; 3 gives drvcbb3, fltcbb3, dirlst3 and fllst3,
    // matching the form's members.
    const QByteArray n = QByteArray::number(number);
    FileSystemBoxes boxes{Named(new DriveComboBox(parent), ("drvcbb" + n).constData()),
                          Named(new FilterComboBox(parent), ("fltcbb" + n).constData()),
                          Named(new DirectoryListBox(parent), ("dirlst" + n).constData()),
                          Named(new FileListBox(parent), ("fllst" + n).constData())};
    // All links are set before SetDirectory, which runs last.
    boxes.drives->SetDirList(boxes.folders);
    boxes.folders->SetDriveCombo(boxes.drives);
    boxes.folders->SetFileList(boxes.files);
    boxes.filter->SetFileList(boxes.files);
    boxes.files->setToolTip(kFileListHint);
    boxes.files->SetMask(MediaFileTypesMask());
    boxes.filter->SetFilter(MediaFileTypesFilter());
    boxes.folders->SetDirectory(folder);
    return boxes;
}

// A media-file group: drive and filter boxes, folder and file lists, then the page's buttons.
QGroupBox* BuildMediaGroup(QWidget* page, const char* name, const FileSystemBoxes& boxes,
                           const QList<QWidget*>& buttons)
{
    QGroupBox* group = MakeGroup(page, name, QStringLiteral("选择媒体文件"));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(boxes.drives);
    // Stretches 2 and 3 share spare height between the folder list and the file list in the ratio
    // 2 to 3.
    layout->addWidget(boxes.folders, 2);
    layout->addWidget(boxes.filter);
    layout->addWidget(boxes.files, 3);
    for (QWidget* button : buttons)
        layout->addWidget(button);
    group->setMinimumWidth(260);
    group->setMaximumWidth(320);
    return group;
}

// The eight week boxes in two rows: Monday to Thursday, then Friday to Sunday and all week.
void AddWeekBoxes(QGridLayout* layout, int row, const QList<QCheckBox*>& boxes)
{
    // Index i goes to row + i/4, column i%4. For example, index 5 lands on row + 1, column 1, and
    // index 7 on row + 1, column 3.
    for (int i = 0; i < boxes.size(); ++i)
        layout->addWidget(boxes[i], row + i / 4, i % 4);
}
