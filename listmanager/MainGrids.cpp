// The preview grids' handlers of the main window: the shared pop-up pm1, cell selection, row
// moves, drags from the file lists, the file lists' pop-up and the status hints.
#include "Main.h"

#include "Caution.h"
#include "FileListWalk.h"
#include "Settime.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

using EditKind = PreviewGridModel::EditKind;

} // namespace

void TMainForm::BuildGridPopups()
{
    // pm1 is the one pop-up for both preview grids; its handlers act on ActiveGrid() and
    // ActiveRow(), not on the grid that opened it.
    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    // Each action gets an object name as well as a caption, so SetLanguageTarget can find it with
    // findChild (the menu is a child of the form) and retitle it through its QAction branch.
    auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    pm_Del = item(pm1, "pm_Del", QStringLiteral("从播放列表中移除"));
    pm_dAll = item(pm1, "pm_dAll", QStringLiteral("清空播放列表"));
    // The separator gets an object name too, but EnableGridPopup never touches it.
    N4 = pm1->addSeparator();
    N4->setObjectName(QStringLiteral("N4"));
    pm_Mute = item(pm1, "pm_Mute", QStringLiteral("静音播放"));
    pm_Sound = item(pm1, "pm_Sound", QStringLiteral("播放声音"));
    pm_mAll = item(pm1, "pm_mAll", QStringLiteral("全部静音播放"));
    pm_sAll = item(pm1, "pm_sAll", QStringLiteral("全部播放声音"));
    connect(pm_Del, &QAction::triggered, this, [this] { pm_DelClick(); });
    connect(pm_dAll, &QAction::triggered, this, [this] { pm_dAllClick(); });
    connect(pm_Mute, &QAction::triggered, this, [this] { pm_MuteClick(); });
    connect(pm_Sound, &QAction::triggered, this, [this] { pm_SoundClick(); });
    connect(pm_mAll, &QAction::triggered, this, [this] { pm_mAllClick(); });
    connect(pm_sAll, &QAction::triggered, this, [this] { pm_sAllClick(); });

    // pm_multiselect is shared by the three file lists of BindPreviewGrids.
    pm_multiselect = new QMenu(this);
    pm_multiselect->setObjectName(QStringLiteral("pm_multiselect"));
    pm_msAll = item(pm_multiselect, "pm_msAll", QStringLiteral("全部选定"));
    pm_msNone = item(pm_multiselect, "pm_msNone", QStringLiteral("取消选定"));
    pm_msAdd = item(pm_multiselect, "pm_msAdd", QStringLiteral("添加所选"));
    mni_msAddall = item(pm_multiselect, "mni_msAddall", QStringLiteral("全选并添加"));
    pm_msAll->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    pm_msNone->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    pm_msAdd->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    mni_msAddall->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    // With WidgetWithChildrenShortcut, Ctrl+A/S/D/F fire only while the widget holding the action,
    // or one of its children, has focus; BindPreviewGrids adds these actions to each file list, so
    // the keys work inside a focused list rather than across the whole window.
    for (QAction* action : pm_multiselect->actions())
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(pm_msAll, &QAction::triggered, this, [this] { pm_msAllClick(); });
    connect(pm_msNone, &QAction::triggered, this, [this] { pm_msNoneClick(); });
    connect(pm_msAdd, &QAction::triggered, this, [this] { pm_msAddClick(); });
    connect(mni_msAddall, &QAction::triggered, this, [this] { mni_msAddallClick(); });
}

void TMainForm::BindPreviewGrids()
{
    // SelectCell shows its dialogs through RunModal, which here is a plain exec().
    RunModal = [](QDialog& dialog) { return dialog.exec(); };
    for (PreviewGrid* grid : {strngrd1, strngrd2}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint& at) { pm1->popup(grid->viewport()->mapToGlobal(at)); });
        // Both grids call strngrd1Exit on leaving, which clears status panel 2 whichever grid it
        // was.
        grid->OnExit = [this] { strngrd1Exit(); };
    }
    strngrd1->OnSelectCell = [this](int col, int32_t row) { strngrd1SelectCell(col, row); };
    strngrd2->OnSelectCell = [this](int col, int32_t row) { strngrd2SelectCell(col, row); };
    // Picking a row only records it; FAutoRow and FManualRow are what the pm1 handlers later use,
    // through ActiveRow().
    strngrd1->OnPickRow = [this](int32_t row) { FAutoRow = row; };
    strngrd2->OnPickRow = [this](int32_t row) { FManualRow = row; };
    strngrd1->OnKeyPress = [this](QChar key) { strngrd1KeyPress(key); };
    strngrd2->OnKeyPress = [this](QChar key) { strngrd2KeyPress(key); };
    // A drag is accepted only from the grid's own file list; see strngrd1DragOver.
    strngrd1->OnDragOver = [this](QObject* source) { return strngrd1DragOver(source); };
    strngrd2->OnDragOver = [this](QObject* source) { return strngrd2DragOver(source); };

    for (FileListBox* list : {fllst1, fllst2, fllst3}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
            pm_multiselect->popup(list->viewport()->mapToGlobal(at));
        });
        // The actions are added to each list as well as shown in the pop-up, which is what lets
        // the shortcuts work while that list has focus.
        list->addActions(pm_multiselect->actions());
        list->OnClick = [this] { fllst1Click(); };
        list->OnExit = [this] { fllst1Exit(); };
    }
    fllst1->OnDblClick = [this] { btn_aaddClick(); };
    fllst2->OnDblClick = [this] { btn_AddcycleClick(); };
    fllst3->OnDblClick = [this] { fllst3DblClick(); };
    // Only fllst1 and fllst2 handle end of drag; fllst3 adds only by double-click or by the
    // pop-up.
    fllst1->OnEndDrag = [this](QObject* target) { fllst1EndDrag(target); };
    fllst2->OnEndDrag = [this](QObject* target) { fllst2EndDrag(target); };
}

void TMainForm::EnableGridPopup(bool on)
{
    // All six row actions of pm1 follow the same flag; the separator N4 is not in this list.
    for (QAction* item : {pm_dAll, pm_Del, pm_Mute, pm_mAll, pm_Sound, pm_sAll})
        item->setEnabled(on);
}

namespace {

// The page buttons that an emptied grid disables.
void DisablePageButtons(TMainForm& form)
{
    // A value of 1 selects the first page's buttons; any other value selects the manual page's
    // buttons.
    if (form.FAutoGridActive == 1) {
        for (QPushButton* b :
             {form.btn1, form.btn_amake, form.btn_Replace, form.btn_Insert, form.btn_Preview})
            b->setEnabled(false);
    } else {
        for (QPushButton* b :
             {form.btn_manul, form.btn_Rpcycle, form.btn_Incycle, form.btn_Playtimes})
            b->setEnabled(false);
    }
}

} // namespace

// row is a reference into FAutoRow or FManualRow, so assigning result.currentRow moves the
// remembered row to the one DeleteCurrentRow chose.
void TMainForm::pm_DelClick()
{
    PreviewGrid* grid = ActiveGrid();
    int32_t& row = ActiveRow();
    RowEditResult result;
    grid->Edit([&](PreviewRows& rows) { result = DeleteCurrentRow(rows, row); });
    row = result.currentRow;
    if (result.becameEmpty) {
        EnableGridPopup(false);
        DisablePageButtons(*this);
    }
    // The spin edit's top stays at RowCount() - 1 but never below 1: 5 rows give a maximum of 4,
    // and a single row gives 1.
    if (FAutoGridActive == 1)
        csedt1->setMaximum(std::max<int32_t>(strngrd1->RowCount() - 1, 1));
}

void TMainForm::pm_dAllClick()
{
    PreviewGrid* grid = ActiveGrid();
    int32_t& row = ActiveRow();
    RowEditResult result;
    grid->Edit([&](PreviewRows& rows) { result = ClearAllRows(rows, row); });
    row = result.currentRow;
    // Clearing always leaves the grid empty, so the pop-up and page buttons are disabled without
    // checking the result.
    EnableGridPopup(false);
    DisablePageButtons(*this);
    if (FAutoGridActive == 1)
        csedt1->setMaximum(1);
}

void TMainForm::pm_MuteClick()
{
    // Only the mute column of the remembered row is set; an empty string in pm_SoundClick clears
    // it.
    ActiveGrid()->SetCells(kColMute, ActiveRow(), kMuteMark);
}

void TMainForm::pm_SoundClick()
{
    ActiveGrid()->SetCells(kColMute, ActiveRow(), QString());
}

void TMainForm::pm_mAllClick()
{
    // The mute flag is written to every row in one edit.
    ActiveGrid()->Edit([](PreviewRows& rows) { SetAllMute(rows, true); }, EditKind::Cells);
}

void TMainForm::pm_sAllClick()
{
    ActiveGrid()->Edit([](PreviewRows& rows) { SetAllMute(rows, false); }, EditKind::Cells);
}

namespace {

// The cell selection of either grid: the remembered row, the hint, and the column's action.
void SelectCell(TMainForm& form, PreviewGrid* grid, int32_t& current, int col, int32_t row)
{
    // The row is stored before the empty check, so an empty grid still updates the remembered row.
    current = row;
    form.SetStatusPanel(2, form.FStatusText[0]);
    if (grid->IsEmpty())
        return;
    // The column chooses the action: the start column opens the set-time dialog, the mute column
    // flips its mark, and the caption column opens the caution dialog; any other column only
    // updates the row and the hint.
    if (col == kColStart) {
        TForm_SetTime dialog(&form, &form);
        form.RunModal(dialog);
    } else if (col == kColMute) {
        grid->SetCells(kColMute, row, ToggledMuteCell(grid->Cells(kColMute, row)));
    } else if (col == kColCaption) {
        TForm_Caution dialog(&form, &form);
        form.RunModal(dialog);
    }
}

void MoveRow(PreviewGrid* grid, int32_t current, QChar key)
{
    // moved stays empty when MoveRowByKey returns no row, and then the grid's current row is left
    // where it was.
    std::optional<int32_t> moved;
    grid->Edit([&](PreviewRows& rows) { moved = MoveRowByKey(rows, current, key); },
               EditKind::Cells);
    // The grid's current row follows, which counts as a cell selection.
    if (moved)
        grid->SetRow(*moved);
}

} // namespace

void TMainForm::strngrd1SelectCell(int col, int32_t row)
{
    // FAutoRow is passed by reference, so SelectCell updates it directly.
    SelectCell(*this, strngrd1, FAutoRow, col, row);
}

void TMainForm::strngrd2SelectCell(int col, int32_t row)
{
    SelectCell(*this, strngrd2, FManualRow, col, row);
}

void TMainForm::strngrd1KeyPress(QChar key)
{
    MoveRow(strngrd1, FAutoRow, key);
}

void TMainForm::strngrd2KeyPress(QChar key)
{
    MoveRow(strngrd2, FManualRow, key);
}

bool TMainForm::strngrd1DragOver(QObject* source)
{
    // Only fllst1 may drop onto strngrd1; each grid accepts only its own page's list.
    return source == fllst1;
}

bool TMainForm::strngrd2DragOver(QObject* source)
{
    return source == fllst2;
}

void TMainForm::fllst1EndDrag(QObject* target)
{
    // The drop is checked against strngrd1 before anything is added; btn_aaddClick is what
    // AddSelectedFiles is given to add with.
    if (IsDropOnGrid(target, strngrd1))
        AddSelectedFiles(*fllst1, [this] { btn_aaddClick(); });
}

void TMainForm::fllst2EndDrag(QObject* target)
{
    if (IsDropOnGrid(target, strngrd2))
        AddSelectedFiles(*fllst2, [this] { btn_AddcycleClick(); });
}

void TMainForm::strngrd1Exit()
{
    SetStatusPanel(2, QString());
}

void TMainForm::fllst1Click()
{
    // Panel 1 shows the drag hint; mm_CTClick looks for this exact text to carry the hint into a
    // new language.
    SetStatusPanel(1, FStatusText[1]);
}

void TMainForm::fllst1Exit()
{
    SetStatusPanel(1, QString());
}

FileListBox* TMainForm::ActivePageFileList() const
{
    // Tab positions 0, 1 and 2 map to fllst1, fllst2 and fllst3; any other position gives nullptr,
    // and the pop-up handlers then do nothing.
    switch (pgc1->currentIndex()) {
    case 0:
        return fllst1;
    case 1:
        return fllst2;
    case 2:
        return fllst3;
    default:
        return nullptr;
    }
}

// Routes a list to the handler its double-click uses, so a pop-up add behaves like a double-click
// on that list.
void TMainForm::AddFromFileList(FileListBox* list)
{
    if (list == fllst1)
        btn_aaddClick();
    else if (list == fllst2)
        btn_AddcycleClick();
    else if (list == fllst3)
        fllst3DblClick();
}

void TMainForm::pm_msAllClick()
{
    if (FileListBox* list = ActivePageFileList())
        list->SelectAll();
}

void TMainForm::pm_msNoneClick()
{
    if (FileListBox* list = ActivePageFileList())
        list->ClearSelection();
}

void TMainForm::pm_msAddClick()
{
    // On the rotation page a pending slot edit is stored once, before the first file.
    FileListBox* list = ActivePageFileList();
    // The condition short-circuits: PostPendingSlotEdit runs only for fllst3, and when it returns
    // false nothing is added.
    if (list && (list != fllst3 || PostPendingSlotEdit()))
        AddSelectedFiles(*list, [this, list] { AddFromFileList(list); });
}

void TMainForm::mni_msAddallClick()
{
    FileListBox* list = ActivePageFileList();
    // Same rule as pm_msAddClick, but every file of the list is added instead of only the selected
    // ones.
    if (list && (list != fllst3 || PostPendingSlotEdit()))
        AddAllFiles(*list, [this, list] { AddFromFileList(list); });
}
