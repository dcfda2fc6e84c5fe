// The query-and-modify page ts_modify: filters, go-to-row, edit mode, print, and the grid dbg1.
#include "Main.h"

#include "GridFooter.h"
#include "MainControls.h"
#include "TwoLevelHeader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

QWidget* TMainForm::BuildModifyPage()
{
    ts_modify = new QWidget;
    ts_modify->setObjectName(QStringLiteral("ts_modify"));

    grp13 = MakeGroup(ts_modify, "grp13", QStringLiteral("查找特定条目"));
    cbb1 = new QComboBox(grp13);
    cbb1->setObjectName(QStringLiteral("cbb1"));
    // The seven day names are in index order, Monday first.
    cbb1->addItems({"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"});
    btn4 = MakeButton(grp13, "btn4", QStringLiteral("查看指定日期列表"));
    // The object name has a dot, but SetLanguageTarget finds it by full name, since the text after
    // the dot is "label", not "title".
    lbledt2Label = MakeLabel(grp13, "lbledt2.label", QStringLiteral("输入特定字符："));
    lbledt2 = new QLineEdit(grp13);
    lbledt2->setObjectName(QStringLiteral("lbledt2"));
    lbledt2Label->setBuddy(lbledt2);
    btn_sChar = MakeButton(grp13, "btn_sChar", QStringLiteral("查找含特定字符媒体"));
    lbl14 = MakeLabel(grp13, "lbl14", QStringLiteral("开始时刻："));
    // The defaults 00:00:00 and 23:59:59 cover the whole day.
    dtp_sTime = MakeTimePicker(grp13, "dtp_sTime", QTime(0, 0, 0));
    lbl15 = MakeLabel(grp13, "lbl15", QStringLiteral("截止时刻："));
    dtp_eTime = MakeTimePicker(grp13, "dtp_eTime", QTime(23, 59, 59));
    chk2 = MakeCheckBox(grp13, "chk2", QStringLiteral("查找开始时刻以后的所有条目"));
    btn_sslot = MakeButton(grp13, "btn_sslot", QStringLiteral("按时间段查找"));
    csedt2 = MakeSpinEdit(grp13, "csedt2");
    btn5 = MakeButton(grp13, "btn5", QStringLiteral("定位"));
    btn_viewall = MakeButton(grp13, "btn_viewall", QStringLiteral("显示全部内容"));
    btn_mTime = MakeButton(grp13, "btn_mTime", QStringLiteral("修改播放列表"));
    btn6 = MakeButton(grp13, "btn6", QStringLiteral("打印播放列表"));

    auto* find = new QGridLayout(grp13);
    find->addWidget(cbb1, 0, 0);
    find->addWidget(btn4, 0, 1);
    find->addWidget(lbledt2Label, 0, 2);
    find->addWidget(lbledt2, 0, 3);
    find->addWidget(btn_sChar, 0, 4);
    find->addWidget(lbl14, 1, 0);
    find->addWidget(dtp_sTime, 1, 1);
    find->addWidget(lbl15, 1, 2);
    find->addWidget(dtp_eTime, 1, 3);
    find->addWidget(btn_sslot, 1, 4);
    // The check box spans three columns of row 2.
    find->addWidget(chk2, 2, 0, 1, 3);
    find->addWidget(csedt2, 3, 0);
    find->addWidget(btn5, 3, 1);
    find->addWidget(btn_viewall, 3, 2);
    find->addWidget(btn_mTime, 3, 3);
    find->addWidget(btn6, 3, 4);
    find->setColumnStretch(5, 1);

    // The grid has five columns and editing is turned off; changes go through btn_mTime.
    dbg1 = MakeDataGrid(ts_modify, "dbg1", 5);
    dbg1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TwoLevelHeader* titles = DataGridHeader(dbg1);
    // "|" splits a two-level title; the key table's dbg1.titleN rows replace these texts by
    // column.
    titles->SetTitle(0, QStringLiteral("播放时间|播放日期"));
    titles->SetTitle(1, QStringLiteral("播放时间|播放时刻"));
    titles->SetTitle(2, QStringLiteral("媒体文件名称"));
    titles->SetTitle(3, QStringLiteral("静音"));
    titles->SetTitle(4, QStringLiteral("滚动字幕内容"));
    titles->setSectionResizeMode(QHeaderView::Stretch);

    dbg1Footer = new GridFooter(dbg1);
    auto* page = new QVBoxLayout(ts_modify);
    page->addWidget(grp13);
    auto* grid = new QVBoxLayout;
    // With zero spacing, the footer sits right under the grid.
    grid->setSpacing(0);
    grid->addWidget(dbg1, 1);
    grid->addWidget(dbg1Footer);
    page->addLayout(grid, 1);
    // Binding runs only after every control of the page has been created.
    BindModifyPage();
    return ts_modify;
}
