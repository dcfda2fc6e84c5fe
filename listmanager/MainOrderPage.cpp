// The rotation page ts_order: the plain rotation list or the time slots with their media.
#include "Main.h"

#include "DataSet.h"
#include "GridFooter.h"
#include "MainControls.h"
#include "ProgramFolder.h"
#include "TwoLevelHeader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

const QStringList& SlotWeekItems()
{
    // The order matters because btn_newslotClick passes cbb2's index to NewSlotCode: index 0 is
    // the first entry and 1 to 7 are the single days. The function-local static list is built once
    // on first use.
    static const QStringList items = {"一周七天", "星期日", "星期一", "星期二",
                                      "星期三",   "星期四", "星期五", "星期六"};
    return items;
}

QLabel* NoteLabel(QWidget* parent, const char* name, const QString& text)
{
    // Note labels are blue and wrap, so long notes stay inside their grid cells.
    QLabel* label = MakeLabel(parent, name, text);
    label->setStyleSheet(QStringLiteral("color: blue"));
    label->setWordWrap(true);
    return label;
}

} // namespace

QWidget* TMainForm::BuildOrderPage()
{
    // The page is created without a parent and handed back to the caller.
    ts_order = new QWidget;
    ts_order->setObjectName(QStringLiteral("ts_order"));

    // The drive, filter, folder and file boxes are kept as members; the handlers use fllst3 both
    // for double clicks and as the drag source for the rotation list.
    const FileSystemBoxes boxes = MakeFileSystemBoxes(ts_order, 3, ProgramFolder());
    drvcbb3 = boxes.drives;
    fltcbb3 = boxes.filter;
    dirlst3 = boxes.folders;
    fllst3 = boxes.files;
    btn_ordertest =
        MakeButton(ts_order, "btn_ordertest", QStringLiteral("检测选定文件能否正常播放"));
    // The media group holds the file boxes together with the playback test button.
    grp7 = BuildMediaGroup(ts_order, "grp7", boxes, {btn_ordertest});

    // chk_slot switches between the plain rotation list and slot mode; see chk_slotClick.
    chk_slot = MakeCheckBox(ts_order, "chk_slot", QStringLiteral("创建/查看分时段轮播列表"));
    chk_slot->setStyleSheet(QStringLiteral("color: red"));

    // Slot parameters.
    grp8 = MakeGroup(ts_order, "grp8", QStringLiteral("参数设置"));
    lbl7 = MakeLabel(grp8, "lbl7", QStringLiteral("新时段用于："));
    cbb2 = new QComboBox(grp8);
    cbb2->setObjectName(QStringLiteral("cbb2"));
    // The same week entries serve as the choices for a new slot.
    cbb2->addItems(SlotWeekItems());
    lbl8 = MakeLabel(grp8, "lbl8", QStringLiteral("起始时刻："));
    // The new-slot range defaults to 0:00 to 1:00; chk_slotClick resets it to the present time and
    // one hour later.
    dtp1 = MakeTimePicker(grp8, "dtp1", QTime(0, 0, 0));
    lbl9 = MakeLabel(grp8, "lbl9", QStringLiteral("截止时刻："));
    dtp2 = MakeTimePicker(grp8, "dtp2", QTime(1, 0, 0));
    btn_newslot = MakeButton(grp8, "btn_newslot", QStringLiteral("新建时段"));
    lbl16 = MakeLabel(grp8, "lbl16", QStringLiteral("时段用于："));
    // The lookup box for the current slot's week is filled from the slotweek table whenever slot
    // mode is turned on.
    dblkcbb1 = new QComboBox(grp8);
    dblkcbb1->setObjectName(QStringLiteral("dblkcbb1"));
    dblkcbb1->setMaxVisibleItems(8);
    lbl10 = MakeLabel(grp8, "lbl10", QStringLiteral("修改起始时刻："));
    ddtp_start = MakeTimePicker(grp8, "ddtp_start", QTime(0, 0, 0));
    // The edit pickers for the current slot show seconds with two-digit hours.
    ddtp_start->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    lbl11 = MakeLabel(grp8, "lbl11", QStringLiteral("修改截止时刻："));
    ddtp_end = MakeTimePicker(grp8, "ddtp_end", QTime(0, 0, 0));
    ddtp_end->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    btn3 = MakeButton(grp8, "btn3", QStringLiteral("完成修改"));
    lbl13 = NoteLabel(grp8, "lbl13", QStringLiteral("【说明】："));
    lbl17 =
        NoteLabel(grp8, "lbl17",
                  QStringLiteral("1、修改时间段或轮播列表内容后，点击“完成修改”按钮使修改生效；"));
    lbl18 = NoteLabel(
        grp8, "lbl18",
        QStringLiteral("2、分时段轮播列表中的各时段严禁存在重叠，否则播放时会出现严重错误。"));
    // Two labels of the design that show no content of their own.
    lbl6 = MakeLabel(grp8, "lbl6", QStringLiteral("内容用于："));
    lbl12 = MakeLabel(grp8, "lbl12", QStringLiteral("内容用于："));
    // These two labels are hidden and never added to the layout.
    lbl6->hide();
    lbl12->hide();
    // Row 0 creates a slot, row 1 edits the current one, and rows 2 and 3 hold the notes across
    // columns 1 to 6.
    auto* params = new QGridLayout(grp8);
    params->addWidget(lbl7, 0, 0);
    params->addWidget(cbb2, 0, 1);
    params->addWidget(lbl8, 0, 2);
    params->addWidget(dtp1, 0, 3);
    params->addWidget(lbl9, 0, 4);
    params->addWidget(dtp2, 0, 5);
    params->addWidget(btn_newslot, 0, 6);
    params->addWidget(lbl16, 1, 0);
    params->addWidget(dblkcbb1, 1, 1);
    params->addWidget(lbl10, 1, 2);
    params->addWidget(ddtp_start, 1, 3);
    params->addWidget(lbl11, 1, 4);
    params->addWidget(ddtp_end, 1, 5);
    params->addWidget(btn3, 1, 6);
    params->addWidget(lbl13, 2, 0);
    params->addWidget(lbl17, 2, 1, 1, 6);
    params->addWidget(lbl18, 3, 1, 1, 6);
    // The stretch in the empty column 7 keeps the controls packed to the left.
    params->setColumnStretch(7, 1);

    // Slots and the media of the rotation.
    grp11 = MakeGroup(ts_order, "grp11", QStringLiteral("已设定的时间段"));
    dbg_slot = MakeDataGrid(grp11, "dbg_slot", 3);
    // Whole rows are selected and no in-grid editing is allowed; the current slot is edited
    // through the row 1 controls.
    dbg_slot->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbg_slot->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGridHeader(dbg_slot)->SetTitle(0, QStringLiteral("播放日期"));
    DataGridHeader(dbg_slot)->SetTitle(1, QStringLiteral("时段信息|开始时刻"));
    DataGridHeader(dbg_slot)->SetTitle(2, QStringLiteral("时段信息|截止时刻"));
    // The three columns share the grid's width, so that none is cut on a small screen.
    DataGridHeader(dbg_slot)->setSectionResizeMode(QHeaderView::Stretch);
    dbg_slotFooter = new GridFooter(dbg_slot);
    auto* slotBox = new QVBoxLayout(grp11);
    slotBox->setSpacing(0);
    slotBox->addWidget(dbg_slot);
    slotBox->addWidget(dbg_slotFooter);

    grp12 = MakeGroup(ts_order, "grp12", QStringLiteral("轮播列表内容"));
    dbg_orderlist = MakeDataGrid(grp12, "dbg_orderlist", 2);
    DataGridHeader(dbg_orderlist)->SetTitle(0, QStringLiteral("媒体文件名称"));
    DataGridHeader(dbg_orderlist)->SetTitle(1, QStringLiteral("滚动字幕内容"));
    dbg_orderlist->setColumnWidth(0, 250);
    // The file column has a fixed 250 px width and the caption column takes the rest; the grid's
    // model switches between the plain list and the slot media.
    dbg_orderlist->horizontalHeader()->setStretchLastSection(true);
    dbg_orderlistFooter = new GridFooter(dbg_orderlist);
    auto* listBox = new QVBoxLayout(grp12);
    listBox->setSpacing(0);
    listBox->addWidget(dbg_orderlist);
    listBox->addWidget(dbg_orderlistFooter);

    pm_deltime = new QMenu(this);
    pm_deltime->setObjectName(QStringLiteral("pm_deltime"));
    pmdt_current = pm_deltime->addAction(QStringLiteral("删除该时段"));
    pmdt_current->setObjectName(QStringLiteral("pmdt_current"));
    pmdt_all = pm_deltime->addAction(QStringLiteral("删除所有时段"));
    pmdt_all->setObjectName(QStringLiteral("pmdt_all"));
    pm_dellist = new QMenu(this);
    pm_dellist->setObjectName(QStringLiteral("pm_dellist"));
    pmdl_current = pm_dellist->addAction(QStringLiteral("删除当前媒体"));
    pmdl_current->setObjectName(QStringLiteral("pmdl_current"));
    pmdl_all = pm_dellist->addAction(QStringLiteral("删除所有媒体"));
    pmdl_all->setObjectName(QStringLiteral("pmdl_all"));
    dbg_slot->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu position comes in viewport coordinates and is mapped to global coordinates for
    // popup.
    connect(dbg_slot, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_deltime->popup(dbg_slot->viewport()->mapToGlobal(at)); });
    dbg_orderlist->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbg_orderlist, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        pm_dellist->popup(dbg_orderlist->viewport()->mapToGlobal(at));
    });

    auto* lists = new QHBoxLayout;
    // The slot grid and the media list share the width 2 to 3.
    lists->addWidget(grp11, 2);
    lists->addWidget(grp12, 3);
    auto* right = new QVBoxLayout;
    right->addWidget(chk_slot);
    right->addWidget(grp8);
    right->addLayout(lists, 1);
    auto* page = new QHBoxLayout(ts_order);
    page->addWidget(grp7);
    page->addLayout(right, 1);

    // The slotweek table feeds only the week lookup box and is opened only in slot mode.
    tbl_slotweek = new DataSet(this);
    tbl_slotweek->setObjectName(QStringLiteral("tbl_slotweek"));
    tbl_slotweek->setConnection(con1);
    tbl_slotweek->setTableName(QStringLiteral("slotweek"));
    // Binding comes last because BindOrderPage connects to and disables controls created above.
    BindOrderPage();
    return ts_order;
}
