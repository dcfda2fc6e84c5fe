// The automatic list page ts_auto: list parameters, media files and the preview grid strngrd1.
#include "Main.h"

#include "MainControls.h"
#include "ProgramFolder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

// Creates ts_auto and every control of the automatic page, storing each in the form's public
// members. The handlers in MainAutoPageHandlers.cpp reach the controls only through those members,
// so the pointers they use are set here.
QWidget* TMainForm::BuildAutoPage()
{
    ts_auto = new QWidget;
    ts_auto->setObjectName(QStringLiteral("ts_auto"));

    // Media files.
    const FileSystemBoxes boxes = MakeFileSystemBoxes(ts_auto, 1, ProgramFolder());
    drvcbb1 = boxes.drives;
    fltcbb1 = boxes.filter;
    dirlst1 = boxes.folders;
    fllst1 = boxes.files;
    btn_aadd = MakeButton(ts_auto, "btn_aadd", QStringLiteral("加入列表"));
    btn_autotest = MakeButton(ts_auto, "btn_autotest", QStringLiteral("检测选定文件能否正常播放"));
    // BuildMediaGroup stacks the buttons under the file list in the order given, so btn_aadd comes
    // above btn_autotest.
    grp2 = BuildMediaGroup(ts_auto, "grp2", boxes, {btn_aadd, btn_autotest});

    // List parameters.
    grp1 = MakeGroup(ts_auto, "grp1", QStringLiteral("列表参数设置"));
    // Both radios have grp1 as parent, so Qt's auto-exclusive radio buttons let only one be
    // checked; rb_newauto starts checked.
    rb_newauto = MakeRadio(grp1, "rb_newauto", QStringLiteral("新建列表"), true);
    rb_addauto = MakeRadio(grp1, "rb_addauto", QStringLiteral("追加列表"));
    lbl1 = MakeLabel(grp1, "lbl1", QStringLiteral("列表开始时刻："));
    lbl2 = MakeLabel(grp1, "lbl2", QStringLiteral("列表截止时刻："));
    lbl3 = MakeLabel(grp1, "lbl3", QStringLiteral("开始播音时刻："));
    lbl4 = MakeLabel(grp1, "lbl4", QStringLiteral("停止播音时刻："));
    // By default the list spans the whole day, 00:00:00 to 23:59:59, and broadcasting runs from
    // 07:00:00 to 23:00:00. btn_PreviewClick reads all four pickers into the fill times.
    dtp_autostart = MakeTimePicker(grp1, "dtp_autostart", QTime(0, 0, 0));
    dtp_autoend = MakeTimePicker(grp1, "dtp_autoend", QTime(23, 59, 59));
    dtp_autoaudiostart = MakeTimePicker(grp1, "dtp_autoaudiostart", QTime(7, 0, 0));
    dtp_autoaudioend = MakeTimePicker(grp1, "dtp_autoaudioend", QTime(23, 0, 0));
    lbl5 = MakeLabel(grp1, "lbl5", QStringLiteral("输入行号："));
    // csedt1 starts at 1 with the range 1 to 1; FollowRowCount raises its maximum as rows enter
    // strngrd1.
    csedt1 = MakeSpinEdit(grp1, "csedt1");
    btn1 = MakeButton(grp1, "btn1", QStringLiteral("快速定位"));
    chk_amon = MakeCheckBox(grp1, "chk_amon", QStringLiteral("星期一"));
    chk_atue = MakeCheckBox(grp1, "chk_atue", QStringLiteral("星期二"));
    chk_awed = MakeCheckBox(grp1, "chk_awed", QStringLiteral("星期三"));
    chk_athu = MakeCheckBox(grp1, "chk_athu", QStringLiteral("星期四"));
    chk_afri = MakeCheckBox(grp1, "chk_afri", QStringLiteral("星期五"));
    chk_asat = MakeCheckBox(grp1, "chk_asat", QStringLiteral("星期六"));
    chk_asun = MakeCheckBox(grp1, "chk_asun", QStringLiteral("星期天"));
    // Only chk_aweek starts checked; the single days start unchecked.
    chk_aweek = MakeCheckBox(grp1, "chk_aweek", QStringLiteral("一周七天"), true);

    auto* params = new QGridLayout(grp1);
    params->addWidget(rb_newauto, 0, 0);
    params->addWidget(rb_addauto, 0, 1);
    params->addWidget(lbl1, 1, 0);
    params->addWidget(dtp_autostart, 1, 1);
    params->addWidget(lbl2, 1, 2);
    params->addWidget(dtp_autoend, 1, 3);
    params->addWidget(lbl3, 2, 0);
    params->addWidget(dtp_autoaudiostart, 2, 1);
    params->addWidget(lbl4, 2, 2);
    params->addWidget(dtp_autoaudioend, 2, 3);
    // The eight week boxes fill rows 3 and 4, four per row, so the row-number controls go on row
    // 5.
    AddWeekBoxes(params, 3,
                 {chk_amon, chk_atue, chk_awed, chk_athu, chk_afri, chk_asat, chk_asun, chk_aweek});
    params->addWidget(lbl5, 5, 0);
    params->addWidget(csedt1, 5, 1);
    params->addWidget(btn1, 5, 2);
    // Column 4 holds no widget, so stretching it gives it all spare width and keeps columns 0 to 3
    // at their natural size.
    params->setColumnStretch(4, 1);

    // Preview.
    grp3 = MakeGroup(ts_auto, "grp3", QStringLiteral("播放列表预览"));
    strngrd1 = new PreviewGrid(grp3);
    strngrd1->setObjectName(QStringLiteral("strngrd1"));
    btn_Replace = MakeButton(grp3, "btn_Replace", QStringLiteral("替换文件"));
    btn_Insert = MakeButton(grp3, "btn_Insert", QStringLiteral("插入到列表"));
    btn_Preview = MakeButton(grp3, "btn_Preview", QStringLiteral("预生成列表"));
    btn_amake = MakeButton(grp3, "btn_amake", QStringLiteral("生成列表"));
    btn2 = MakeButton(grp3, "btn2", QStringLiteral("计算当前媒体之后的起播时刻"));
    // Flat, blue, underlined and with a pointing cursor, btn2 looks like a link rather than a
    // button.
    btn2->setFlat(true);
    btn2->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
    btn2->setCursor(Qt::PointingHandCursor);
    auto* preview = new QVBoxLayout(grp3);
    // Stretch 1 gives strngrd1 all the spare height of grp3 above the button row.
    preview->addWidget(strngrd1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btn_Replace, btn_Insert, btn_Preview, btn_amake})
        buttons->addWidget(b);
    // The stretch pushes btn2 to the right end, away from the four action buttons.
    buttons->addStretch();
    buttons->addWidget(btn2);
    preview->addLayout(buttons);

    auto* right = new QVBoxLayout;
    right->addWidget(grp1);
    // grp1 keeps its natural height and grp3 takes the rest.
    right->addWidget(grp3, 1);
    auto* page = new QHBoxLayout(ts_auto);
    // grp2 has its width held between 260 and 320 by BuildMediaGroup, so the right-hand column
    // takes the spare width.
    page->addWidget(grp2);
    page->addLayout(right, 1);
    return ts_auto;
}
