// The three pages of the main window: the play page (folders, the item playing, the next
// item, the preview, the replacement commands), the system page and the caption page. They
// are built here with their design texts; their handlers belong to playback, the system page
// and the caption page.
#include "Mainform.h"

#include "LocaleFormat.h"
#include "Timer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Sets the object name and returns the widget with its own type, so building, naming and storing
// fit in one expression. The names matter because SetTargetText finds widgets by object name.
template <class W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The option page's radio buttons get their text from the names array in BuildOptionPage.
QRadioButton* Radio(const QString& text, const char* name)
{
    return Named(new QRadioButton(text), name);
}

// Black fill with white text. autoFillBackground is needed for the Window colour to be painted at
// all.
QFrame* BlackPanel(const char* name)
{
    auto* panel = Named(new QFrame, name);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(palette);
    return panel;
}
} // namespace

// The add order fixes the tab indexes: play 0, system 1, caption 2. The design titles are later
// replaced through setTabText by SetTargetText.
void TForm1::BuildPages()
{
    pgc1 = Named(new QTabWidget(this), "pgc1");
    ts_play = BuildPlayPage();
    ts_option = BuildOptionPage();
    ts_font = BuildFontPage();
    pgc1->addTab(ts_play, QStringLiteral("多媒体定时播放"));
    pgc1->addTab(ts_option, QStringLiteral("系统设置"));
    pgc1->addTab(ts_font, QStringLiteral("字幕设置"));
}

QWidget* TForm1::BuildPlayPage()
{
    auto* page = Named(new QWidget, "ts_play");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);

    auto* folders = new QGridLayout;
    lbledt3Label = Named(new QLabel(QStringLiteral("定时播放媒体所在目录：")), "lbledt3Label");
    lbledt3 = Named(new QLineEdit, "lbledt3");
    // Read-only, so the folder cannot be typed and changes only through code.
    lbledt3->setReadOnly(true);
    btn_Open = Named(new QToolButton, "btn_Open");
    lbledt_cycleLabel =
        Named(new QLabel(QStringLiteral("轮流播放媒体所在目录：")), "lbledt_cycleLabel");
    lbledt_cycle = Named(new QLineEdit, "lbledt_cycle");
    lbledt_cycle->setReadOnly(true);
    btn_Open1 = Named(new QToolButton, "btn_Open1");
    // Both folder buttons share the same text, folder icon and text-beside-icon style.
    for (QToolButton* b : {btn_Open, btn_Open1}) {
        b->setText(QStringLiteral("指定目录"));
        b->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // Each label spans both columns on its own row, and the line edit and its button share the row
    // beneath it.
    folders->addWidget(lbledt3Label, 0, 0, 1, 2);
    folders->addWidget(lbledt3, 1, 0);
    folders->addWidget(btn_Open, 1, 1);
    folders->addWidget(lbledt_cycleLabel, 2, 0, 1, 2);
    folders->addWidget(lbledt_cycle, 3, 0);
    folders->addWidget(btn_Open1, 3, 1);
    layout->addLayout(folders);

    grp4 = Named(new QGroupBox(QStringLiteral("正在播放")), "grp4");
    lbl1 = Named(new QLabel(QStringLiteral("媒体名称：")), "lbl1");
    lbl_MNow = Named(new QLabel, "lbl_MNow");
    lbl11 = Named(new QLabel(QStringLiteral("开播时刻：")), "lbl11");
    lbl_MTime = Named(new QLabel, "lbl_MTime");
    Label1 = Named(new QLabel(QStringLiteral("播放序号：")), "Label1");
    lbl_ID = Named(new QLabel, "lbl_ID");
    auto* now = new QGridLayout(grp4);
    now->setContentsMargins(6, 2, 6, 2);
    now->setVerticalSpacing(1);
    now->addWidget(lbl1, 0, 0);
    // The media name spans columns 1 to 3, and the start time and number share the row below.
    now->addWidget(lbl_MNow, 0, 1, 1, 3);
    now->addWidget(lbl11, 1, 0);
    now->addWidget(lbl_MTime, 1, 1);
    now->addWidget(Label1, 1, 2);
    now->addWidget(lbl_ID, 1, 3);
    // Column 1 stretches, so extra width goes to the values rather than to the captions.
    now->setColumnStretch(1, 1);
    layout->addWidget(grp4);

    grp5 = Named(new QGroupBox(QStringLiteral("即将播放")), "grp5");
    lbl7 = Named(new QLabel(QStringLiteral("媒体名称：")), "lbl7");
    lbl_MNext = Named(new QLabel, "lbl_MNext");
    lbl9 = Named(new QLabel(QStringLiteral("开播时刻：")), "lbl9");
    // The start and end of a slot on a later day, with their dates, are wider than the box:
    // the end goes onto a second line rather than out of sight.
    lbl9->setWordWrap(true);
    // In modes 4 and 5 the label holds the start and the end of the slot, and the labels to
    // its right are hidden: it spans the row, as wide as the box. Its other texts are as
    // short as lbl7's, so they stay clear of lbl_NTime.
    lbl_NTime = Named(new QLabel, "lbl_NTime");
    Label2 = Named(new QLabel(QStringLiteral("播放序号：")), "Label2");
    lbl_Nid = Named(new QLabel, "lbl_Nid");
    auto* next = new QGridLayout(grp5);
    next->setContentsMargins(6, 2, 6, 2);
    next->setVerticalSpacing(1);
    next->addWidget(lbl7, 0, 0);
    next->addWidget(lbl_MNext, 0, 1, 1, 3);
    next->addWidget(lbl9, 1, 0, 1, 4);
    next->addWidget(lbl_NTime, 1, 1);
    next->addWidget(Label2, 1, 2);
    next->addWidget(lbl_Nid, 1, 3);
    next->setColumnStretch(1, 1);
    layout->addWidget(grp5);

    grp3 = Named(new QGroupBox(QStringLiteral("即将播出")), "grp3");
    // The black preview panel. The stretch factor 1 given to grp3 below gives it the page's spare
    // height.
    pnl1 = BlackPanel("pnl1");
    pnl1->setMinimumHeight(50); // leaves room for the slot times on two lines
    auto* preview = new QVBoxLayout(grp3);
    preview->setContentsMargins(6, 2, 6, 4);
    preview->addWidget(pnl1);
    layout->addWidget(grp3, 1);

    GroupBox2 = Named(new QGroupBox(QStringLiteral("替换播放列表或多媒体文件")), "GroupBox2");
    Button1 = Named(new QPushButton(QStringLiteral("临时更改“即将播放”的媒体")), "Button1");
    Button2 = Named(new QPushButton(QStringLiteral("永久更改“即将播放”的媒体")), "Button2");
    Button1->setToolTip(
        QStringLiteral("不更改播放列表。下次执行到该媒体时，仍按本次更改前的内容播放"));
    Button2->setToolTip(QStringLiteral("更改播放列表。以后执行到该媒体时，均按更改后的内容播放"));
    Label3 = Named(new QLabel(QStringLiteral("注意：请保证用于替换的媒体")), "Label3");
    Label4 = Named(new QLabel(QStringLiteral("文件已位于指定的轮播文件夹中。")), "Label4");
    btn_newlist = Named(new QPushButton(QStringLiteral("使用新播放列表进行播放")), "btn_newlist");
    auto* replace = new QGridLayout(GroupBox2);
    replace->setContentsMargins(6, 2, 6, 4);
    replace->setVerticalSpacing(2);
    replace->addWidget(Button1, 0, 0);
    replace->addWidget(Button2, 0, 1);
    replace->addWidget(Label3, 1, 0, 1, 2);
    replace->addWidget(Label4, 2, 0, 1, 2);
    replace->addWidget(btn_newlist, 3, 0, 1, 2);
    // The two change buttons start disabled.
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    layout->addWidget(GroupBox2);
    return page;
}

QWidget* TForm1::BuildOptionPage()
{
    auto* page = Named(new QWidget, "ts_option");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(1);

    chk_autorun = Named(new QCheckBox(QStringLiteral("系统启动时，本软件自动运行")), "chk_autorun");
    chk_autoplay =
        Named(new QCheckBox(QStringLiteral("软件运行时自动开始播放（下次启动软件时生效）")),
              "chk_autoplay");
    chk_fScreen = Named(new QCheckBox(QStringLiteral("自动播放时，采用全屏方式")), "chk_fScreen");
    chk_sMonitor =
        Named(new QCheckBox(QStringLiteral("自动播放时，图像显示在从显示器（从屏显示）")),
              "chk_sMonitor");
    layout->addWidget(chk_autorun);
    layout->addWidget(chk_autoplay);
    // The two checkboxes start disabled and are indented 18 pixels under chk_autoplay.
    for (QCheckBox* c : {chk_fScreen, chk_sMonitor}) {
        c->setEnabled(false);
        auto* row = new QHBoxLayout;
        row->addSpacing(18);
        row->addWidget(c);
        layout->addLayout(row);
    }

    // The five texts are used twice, once for the end-of-list radios and once for the timed
    // radios. Entries 0 to 4 go to Logoff, Restart, fRestart, Shutdown and fShutdown in both
    // groups.
    const QString names[5] = {QStringLiteral("注销当前用户（关闭所有程序，但不关闭电脑）"),
                              QStringLiteral("重新启动电脑（有可能要等待某些软件关闭后才能进行）"),
                              QStringLiteral("强行重新启动电脑"),
                              QStringLiteral("关闭电脑（有可能要等待某些软件关闭后才能进行）"),
                              QStringLiteral("强行关闭电脑")};

    chk_sys = Named(new QCheckBox(QStringLiteral("播放列表播放完毕后（不循环），执行下列操作：")),
                    "chk_sys");
    layout->addWidget(chk_sys);
    // Each set of radios sits in its own widget. Radio buttons are exclusive among siblings, so
    // the end-of-list choice and the timed choice are independent.
    auto* endBox = new QWidget;
    auto* endRadios = new QVBoxLayout(endBox);
    endRadios->setContentsMargins(18, 0, 0, 0);
    endRadios->setSpacing(0);
    rb_sLogoff = Radio(names[0], "rb_sLogoff");
    rb_sRestart = Radio(names[1], "rb_sRestart");
    rb_sfRestart = Radio(names[2], "rb_sfRestart");
    rb_sShutdown = Radio(names[3], "rb_sShutdown");
    rb_sfShutdown = Radio(names[4], "rb_sfShutdown");
    for (QRadioButton* r : {rb_sLogoff, rb_sRestart, rb_sfRestart, rb_sShutdown, rb_sfShutdown}) {
        r->setEnabled(false);
        endRadios->addWidget(r);
    }
    layout->addWidget(endBox);

    chk_tsys = Named(new QCheckBox(QStringLiteral("在指定的日期和时间执行下列操作：")), "chk_tsys");
    layout->addWidget(chk_tsys);
    auto* when = new QGridLayout;
    when->setContentsMargins(18, 0, 0, 0);
    when->setVerticalSpacing(1);
    chk4 = Named(new QCheckBox(QStringLiteral("每天的指定时间")), "chk4");
    chk5 = Named(new QCheckBox(QStringLiteral("执行的日期：")), "chk5");
    dtp1 = Named(new QDateEdit, "dtp1");
    dtp1->setCalendarPopup(true);
    // The date shows in the locale's short date format.
    dtp1->setDisplayFormat(localeFormats().shortDate);
    lbl3 = Named(new QLabel(QStringLiteral("执行操作的时间：")), "lbl3");
    dtp2 = Named(new QTimeEdit, "dtp2");
    // The time uses a 24-hour clock with seconds.
    dtp2->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    when->addWidget(chk4, 0, 0);
    when->addWidget(chk5, 0, 1);
    when->addWidget(dtp1, 0, 2);
    // lbl3 spans columns 0 and 1 and is aligned right, so it sits against dtp2 in column 2, under
    // dtp1.
    when->addWidget(lbl3, 1, 0, 1, 2, Qt::AlignRight);
    when->addWidget(dtp2, 1, 2);
    // The list is typed explicitly because a braced list of different pointer types cannot be
    // deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{chk4, chk5, dtp1, lbl3, dtp2})
        w->setEnabled(false);
    layout->addLayout(when);
    auto* timeBox = new QWidget;
    auto* timeRadios = new QVBoxLayout(timeBox);
    timeRadios->setContentsMargins(18, 0, 0, 0);
    timeRadios->setSpacing(0);
    rb_tLogoff = Radio(names[0], "rb_tLogoff");
    rb_tRestart = Radio(names[1], "rb_tRestart");
    rb_tfRestart = Radio(names[2], "rb_tfRestart");
    rb_tShutdown = Radio(names[3], "rb_tShutdown");
    rb_tfShutdown = Radio(names[4], "rb_tfShutdown");
    for (QRadioButton* r : {rb_tLogoff, rb_tRestart, rb_tfRestart, rb_tShutdown, rb_tfShutdown}) {
        r->setEnabled(false);
        timeRadios->addWidget(r);
    }
    layout->addWidget(timeBox);

    chk_showwindow =
        Named(new QCheckBox(QStringLiteral("播放音频文件时也显示播放窗口")), "chk_showwindow");
    layout->addWidget(chk_showwindow);
    // The stretch pushes the two buttons to the bottom of the page.
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    btn_background =
        Named(new QPushButton(QStringLiteral("更改播放窗口背景图像")), "btn_background");
    btn_App = Named(new QPushButton(QStringLiteral("应用并保存设置")), "btn_App");
    buttons->addWidget(btn_background);
    buttons->addStretch(1);
    buttons->addWidget(btn_App);
    layout->addLayout(buttons);
    return page;
}

QWidget* TForm1::BuildFontPage()
{
    auto* page = Named(new QWidget, "ts_font");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);

    rg_position = Named(new QGroupBox(QStringLiteral("字幕位置")), "rg_position");
    // The items are named rg_positionItemN so that "rg_position.itemN" targets reach them. Item 0
    // starts checked.
    rg_positionItem0 = Named(new QRadioButton(QStringLiteral("播放窗口下方")), "rg_positionItem0");
    rg_positionItem1 = Named(new QRadioButton(QStringLiteral("播放窗口上方")), "rg_positionItem1");
    rg_positionItem0->setChecked(true);
    auto* position = new QHBoxLayout(rg_position);
    position->setContentsMargins(6, 2, 6, 2);
    position->addWidget(rg_positionItem0);
    position->addWidget(rg_positionItem1);
    layout->addWidget(rg_position);

    grp6 = Named(new QGroupBox(QStringLiteral("背景与字体设置")), "grp6");
    lbl4 = Named(new QLabel(QStringLiteral("背景颜色：")), "lbl4");
    clrbx1 = Named(new QComboBox, "clrbx1");
    // Each entry shows a 12×12 swatch and the text "cl" plus the name, for example "clBlack", and
    // keeps the QColor as item data. Fuchsia is looked up under the name magenta.
    for (const char* name :
         {"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray", "Silver", "Red",
          "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"}) {
        const QColor color(QString::fromLatin1(name).toLower() == QStringLiteral("fuchsia")
                               ? QStringLiteral("magenta")
                               : QString::fromLatin1(name).toLower());
        QPixmap swatch(12, 12);
        swatch.fill(color);
        clrbx1->addItem(QIcon(swatch), QStringLiteral("cl") + QString::fromLatin1(name), color);
    }
    lbl5 = Named(new QLabel(QStringLiteral("字幕滚动速度：快")), "lbl5");
    trckbr1 = Named(new QSlider(Qt::Horizontal), "trckbr1");
    // The speed ranges from 1 to 40 and starts at 20, with a tick every 3.
    trckbr1->setRange(1, 40);
    trckbr1->setValue(20);
    trckbr1->setTickInterval(3);
    trckbr1->setTickPosition(QSlider::TicksBelow);
    auto* slow = new QLabel(QStringLiteral("慢"));
    lbl6 = Named(new QLabel(QStringLiteral("滚动次数：")), "lbl6");
    csedt_cycles = Named(new QSpinBox, "csedt_cycles");
    csedt_cycles->setRange(0, 100);
    chk3 = Named(new QCheckBox(QStringLiteral("禁用字幕")), "chk3");
    btn1 = Named(new QPushButton(QStringLiteral("更改字体")), "btn1");
    lbledt5Label = Named(new QLabel(QStringLiteral("附加字幕：")), "lbledt5Label");
    lbledt5 = Named(new QLineEdit, "lbledt5");
    // rb3 and rb4 are siblings in grp6, so they are exclusive, and rb3 starts checked.
    // PlayPrepared shows FExtraSubtitle for a row without an ad text only while rb4 is checked.
    rb3 = Named(new QRadioButton(QStringLiteral("若媒体文件没有独立字幕，则播放时不显示附件字幕")),
                "rb3");
    rb4 =
        Named(new QRadioButton(QStringLiteral("不管媒体文件是否有独立字幕均显示附加字幕")), "rb4");
    rb3->setChecked(true);
    auto* settings = new QGridLayout(grp6);
    settings->setContentsMargins(6, 2, 6, 4);
    settings->setVerticalSpacing(2);
    settings->addWidget(lbl4, 0, 0);
    settings->addWidget(clrbx1, 0, 1, 1, 2);
    settings->addWidget(lbl5, 1, 0);
    settings->addWidget(trckbr1, 1, 1);
    settings->addWidget(slow, 1, 2);
    settings->addWidget(lbl6, 2, 0);
    settings->addWidget(csedt_cycles, 2, 1);
    settings->addWidget(chk3, 3, 0);
    settings->addWidget(btn1, 3, 1, 1, 2, Qt::AlignRight);
    settings->addWidget(lbledt5Label, 4, 0);
    settings->addWidget(lbledt5, 4, 1, 1, 2);
    settings->addWidget(rb3, 5, 0, 1, 3);
    settings->addWidget(rb4, 6, 0, 1, 3);
    layout->addWidget(grp6);

    grp7 = Named(new QGroupBox(QStringLiteral("字幕效果预览")), "grp7");
    // pnl3 stands for the play window: pnl3Caption fills it and the black strip pnl4 lies along
    // its bottom. SetTargetText sends the bare name pnl3 to pnl3Caption.
    pnl3 = Named(new QFrame, "pnl3");
    pnl3->setFrameShape(QFrame::StyledPanel);
    pnl3->setMinimumHeight(90);
    pnl3Caption = Named(new QLabel(QStringLiteral("视频播放窗口")), "pnl3Caption");
    pnl3Caption->setAlignment(Qt::AlignCenter);
    pnl4 = BlackPanel("pnl4");
    pnl4->setFixedHeight(27);
    // lbl_font is a child of pnl4 with no layout, so it is placed with move. adjustSize gives it
    // the size of its text.
    lbl_font = Named(new QLabel(QStringLiteral("滚动字幕效果预览"), pnl4), "lbl_font");
    QFont previewFont(QStringLiteral("Tahoma"));
    previewFont.setPixelSize(19);
    lbl_font->setFont(previewFont);
    // A transparent background lets the black strip show through behind the white text.
    lbl_font->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    lbl_font->adjustSize();
    lbl_font->move(4, 2);
    auto* screen = new QVBoxLayout(pnl3);
    screen->setContentsMargins(0, 0, 0, 0);
    screen->addWidget(pnl3Caption, 1);
    screen->addWidget(pnl4);
    auto* previewBox = new QVBoxLayout(grp7);
    previewBox->setContentsMargins(6, 2, 6, 4);
    previewBox->addWidget(pnl3);
    layout->addWidget(grp7, 1);

    btn2 = Named(new QPushButton(QStringLiteral("应用并保存设置")), "btn2");
    auto* buttons = new QHBoxLayout;
    // The stretch keeps btn2 at the right edge.
    buttons->addStretch(1);
    buttons->addWidget(btn2);
    layout->addLayout(buttons);
    return page;
}
