// The manual list page ts_manual: list settings, media files and the preview grid strngrd2.
#include "Main.h"

#include "MainControls.h"
#include "ProgramFolder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QWidget* TMainForm::BuildManualPage()
{
    ts_manual = new QWidget;
    ts_manual->setObjectName(QStringLiteral("ts_manual"));

    // Number 2 selects this page's set of file-system controls, which start in the program's
    // folder.
    const FileSystemBoxes boxes = MakeFileSystemBoxes(ts_manual, 2, ProgramFolder());
    drvcbb2 = boxes.drives;
    fltcbb2 = boxes.filter;
    dirlst2 = boxes.folders;
    fllst2 = boxes.files;
    btn_Addcycle = MakeButton(ts_manual, "btn_Addcycle", QStringLiteral("加入列表"));
    btn_manualtest =
        MakeButton(ts_manual, "btn_manualtest", QStringLiteral("检测选定文件能否正常播放"));
    // The media group holds the four boxes followed by the two buttons, in the order given.
    grp5 = BuildMediaGroup(ts_manual, "grp5", boxes, {btn_Addcycle, btn_manualtest});

    grp4 = MakeGroup(ts_manual, "grp4", QStringLiteral("列表设置"));
    // A new list is the default mode; rb_addmanualClick runs CheckAppendMode when the other mode
    // is chosen.
    rb_newmanual = MakeRadio(grp4, "rb_newmanual", QStringLiteral("新建列表"), true);
    rb_addmanual = MakeRadio(grp4, "rb_addmanual", QStringLiteral("追加列表"));
    chk_mute = MakeCheckBox(grp4, "chk_mute", QStringLiteral("静音播放"));
    chk_mmon = MakeCheckBox(grp4, "chk_mmon", QStringLiteral("星期一"));
    chk_mtue = MakeCheckBox(grp4, "chk_mtue", QStringLiteral("星期二"));
    chk_mwed = MakeCheckBox(grp4, "chk_mwed", QStringLiteral("星期三"));
    chk_mthu = MakeCheckBox(grp4, "chk_mthu", QStringLiteral("星期四"));
    chk_mfri = MakeCheckBox(grp4, "chk_mfri", QStringLiteral("星期五"));
    chk_msat = MakeCheckBox(grp4, "chk_msat", QStringLiteral("星期六"));
    // The design caption here differs from the key table's B10 text; ApplyLanguage replaces it.
    chk_msun = MakeCheckBox(grp4, "chk_msun", QStringLiteral("星期天"));
    // All seven days are the default.
    chk_maweek = MakeCheckBox(grp4, "chk_maweek", QStringLiteral("一周七天"), true);
    auto* settings = new QGridLayout(grp4);
    settings->addWidget(rb_newmanual, 0, 0);
    settings->addWidget(rb_addmanual, 0, 1);
    settings->addWidget(chk_mute, 0, 2);
    // The eight boxes take rows 1 and 2 of the layout, four to a row, under the mode and mute row.
    AddWeekBoxes(
        settings, 1,
        {chk_mmon, chk_mtue, chk_mwed, chk_mthu, chk_mfri, chk_msat, chk_msun, chk_maweek});
    // Column 4 takes the spare width, which keeps the boxes packed to the left.
    settings->setColumnStretch(4, 1);

    grp6 = MakeGroup(ts_manual, "grp6", QStringLiteral("播放列表预览"));
    strngrd2 = new PreviewGrid(grp6);
    // The object name must be "strngrd2" for the key table's "strngrd2.titleN" targets to find
    // this grid.
    strngrd2->setObjectName(QStringLiteral("strngrd2"));
    btn_Rpcycle = MakeButton(grp6, "btn_Rpcycle", QStringLiteral("替换文件"));
    btn_Incycle = MakeButton(grp6, "btn_Incycle", QStringLiteral("插入到列表"));
    btn_Playtimes = MakeButton(grp6, "btn_Playtimes", QStringLiteral("播放次数"));
    btn_manul = MakeButton(grp6, "btn_manul", QStringLiteral("生成列表"));
    btn8 = MakeButton(grp6, "btn8", QStringLiteral("计算当前媒体之后的起播时刻"));
    // Flat, blue, underlined and with a hand cursor, btn8 looks like a link.
    btn8->setFlat(true);
    btn8->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
    btn8->setCursor(Qt::PointingHandCursor);
    auto* preview = new QVBoxLayout(grp6);
    preview->addWidget(strngrd2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btn_Rpcycle, btn_Incycle, btn_Playtimes, btn_manul})
        buttons->addWidget(b);
    // The stretch pushes btn8 to the right end of the button row.
    buttons->addStretch();
    buttons->addWidget(btn8);
    preview->addLayout(buttons);

    auto* right = new QVBoxLayout;
    right->addWidget(grp4);
    right->addWidget(grp6, 1);
    auto* page = new QHBoxLayout(ts_manual);
    page->addWidget(grp5);
    // The right column takes the spare width; the media group keeps its own size.
    page->addLayout(right, 1);
    return ts_manual;
}
