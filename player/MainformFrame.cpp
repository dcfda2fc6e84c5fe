// The frame of the main window: menus, tool bar, the category panels at the left, the status
// bar, the window events, the first-run notice, the clock and the close question.
#include "Mainform.h"

#include "CategoryPanel.h"
#include "Clock.h"
#include "LocaleFormat.h"
#include "PlayWindow.h"
#include "ProductTitle.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Creates an action owned by owner and named for lookup. An empty shortcut leaves the action with
// none.
QAction* MakeAction(QObject* owner, const char* name, const QString& caption,
                    const QKeySequence& shortcut = {})
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// The menu object gets the "Menu" suffix while its action keeps the bare name. For example, "File"
// gives the menu "FileMenu" and the action "File", so the two never share a name.
QMenu* MakeMenu(QWidget* owner, const char* actionName, const QString& caption)
{
    auto* menu = new QMenu(caption, owner);
    menu->setObjectName(QString::fromLatin1(actionName) + QStringLiteral("Menu"));
    menu->menuAction()->setObjectName(QString::fromLatin1(actionName));
    return menu;
}

// The icon is taken from the bar's style. The button shows its text beside the icon, is checkable
// only when toggle is true, and is added to the bar, which owns it.
QToolButton* MakeToolButton(QToolBar* bar, const char* name, const QString& caption,
                            QStyle::StandardPixmap icon, bool toggle = false)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setIcon(bar->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setCheckable(toggle);
    bar->addWidget(button);
    return button;
}

// The kept status text of a playback state.
int StatusTextIndex(TForm1::PlaybackState state)
{
    // The returned number indexes FStatusText. For example, Stopped gives 12 and Playing gives 13.
    switch (state) {
    case TForm1::PlaybackState::NotYetPlayed:
        return 1;
    case TForm1::PlaybackState::Finished:
        return 2;
    case TForm1::PlaybackState::Stopped:
        return 12;
    case TForm1::PlaybackState::Playing:
        return 13;
    }
    // Reached only by a value outside the enum, which is treated like NotYetPlayed.
    return 1;
}

// Names the widget and returns the same pointer, so creating and naming fit in one expression.
template <class W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
} // namespace

// Builds the menu bar and stores every menu and action in a member. The order of the addMenu calls
// sets the left-to-right order on the bar. Help is placed on the bar as a bare action rather than
// a menu. LanguageMenu is built directly, so its menu action carries no object name.
void TForm1::BuildMenus()
{
    actmmb1 = menuBar();
    actmmb1->setObjectName(QStringLiteral("actmmb1"));

    FileMenu = MakeMenu(this, "File", QStringLiteral("文件(&F)"));
    File = FileMenu->menuAction();
    fManager = MakeAction(this, "fManager", QStringLiteral("播放列表管理(&M)"),
                          QKeySequence(QStringLiteral("Ctrl+Alt+M")));
    fCompress = MakeAction(this, "fCompress", QStringLiteral("播放列表压缩(&C)"),
                           QKeySequence(QStringLiteral("Ctrl+Alt+C")));
    fExit = MakeAction(this, "fExit", QStringLiteral("退出程序(&X)"));
    FileMenu->addAction(fManager);
    FileMenu->addAction(fCompress);
    FileMenu->addSeparator();
    FileMenu->addAction(fExit);

    VedioMenu = MakeMenu(this, "Vedio", QStringLiteral("显示控制(&V)"));
    Vedio = VedioMenu->menuAction();
    vMonitorMenu = MakeMenu(this, "vMonitor", QStringLiteral("输出设备(&M)"));
    vMonitor = vMonitorMenu->menuAction();
    vmPrime = MakeAction(this, "vmPrime", QStringLiteral("主显示器播放(&P)"),
                         QKeySequence(QStringLiteral("Ctrl+F1")));
    vmSecond = MakeAction(this, "vmSecond", QStringLiteral("次显示器播放(&S)"),
                          QKeySequence(QStringLiteral("Ctrl+F2")));
    vMonitorMenu->addAction(vmPrime);
    vMonitorMenu->addAction(vmSecond);
    vFullScreen = MakeAction(this, "vFullScreen", QStringLiteral("全屏显示"),
                             QKeySequence(QStringLiteral("Ctrl+Return")));
    vFullScreen->setCheckable(true);
    VedioMenu->addMenu(vMonitorMenu);
    VedioMenu->addAction(vFullScreen);

    AudioMenu = MakeMenu(this, "Audio", QStringLiteral("声音控制(&A)"));
    Audio = AudioMenu->menuAction();
    aPlay = MakeAction(this, "aPlay", QStringLiteral("播放声音(&P)"),
                       QKeySequence(QStringLiteral("Ctrl+P")));
    aShutdown = MakeAction(this, "aShutdown", QStringLiteral("关闭声音(&S)"),
                           QKeySequence(QStringLiteral("Ctrl+S")));
    aList = MakeAction(this, "aList", QStringLiteral("根据播放列表(&L)"),
                       QKeySequence(QStringLiteral("Ctrl+L")));
    // QActionGroup is exclusive by default, so checking one sound choice unchecks the others.
    // aList starts checked.
    audioGroup = new QActionGroup(this);
    for (QAction* a : {aPlay, aShutdown, aList}) {
        a->setCheckable(true);
        audioGroup->addAction(a);
        AudioMenu->addAction(a);
    }
    aList->setChecked(true);

    LanguageMenu = new QMenu(QStringLiteral("&Language"), this);
    LanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    lSimple = MakeAction(this, "lSimple", QStringLiteral("简体中文"));
    lTradition = MakeAction(this, "lTradition", QStringLiteral("繁體中文"));
    languageGroup = new QActionGroup(this);
    for (QAction* a : {lSimple, lTradition}) {
        a->setCheckable(true);
        languageGroup->addAction(a);
        LanguageMenu->addAction(a);
    }
    lSimple->setChecked(true);

    Help = MakeAction(this, "Help", QStringLiteral("使用帮助(&H)"));

    AboutMenu = MakeMenu(this, "About", QStringLiteral("关于(&O)"));
    About = AboutMenu->menuAction();
    cCheckMenu = MakeMenu(this, "cCheck", QStringLiteral("检查更新(&C)"));
    cCheck = cCheckMenu->menuAction();
    ccOfficial = MakeAction(this, "ccOfficial", QStringLiteral("官方网站(&O)"));
    ccDownloadSite = MakeAction(this, "ccDownloadSite", QStringLiteral("软件下载站(&D)"));
    ccGoogle = MakeAction(this, "ccGoogle", QStringLiteral("更多新版查询(&G)"));
    cCheckMenu->addAction(ccOfficial);
    cCheckMenu->addAction(ccDownloadSite);
    cCheckMenu->addAction(ccGoogle);
    cCopyright = MakeAction(this, "cCopyright", QStringLiteral("版权信息(&C)"));
    AboutMenu->addMenu(cCheckMenu);
    AboutMenu->addAction(cCopyright);

    actmmb1->addMenu(FileMenu);
    actmmb1->addMenu(VedioMenu);
    actmmb1->addMenu(AudioMenu);
    actmmb1->addMenu(LanguageMenu);
    actmmb1->addAction(Help);
    actmmb1->addMenu(AboutMenu);

    // These four actions are built here but not placed on the menu bar. pStop starts disabled, as
    // btn_Stop does.
    pRestore = MakeAction(this, "pRestore", QStringLiteral("显示主窗体(&R)"));
    pPlay = MakeAction(this, "pPlay", QStringLiteral("开始播放(&P)"));
    pStop = MakeAction(this, "pStop", QStringLiteral("停止播放(&S)"));
    pStop->setEnabled(false); // nothing plays yet
    pSecond = MakeAction(this, "pSecond", QStringLiteral("从屏显示(&T)"));
    pSecond->setCheckable(true);
    for (QAction* a :
         {fManager, fCompress, fExit, vmPrime, vmSecond, vFullScreen, aPlay, aShutdown, aList})
        addAction(a); // shortcuts work while the menus are closed
}

// Builds a fixed tool bar with 16-pixel icons. Only the second-screen and full-screen buttons are
// checkable toggles. The separators split the list button, the save and display buttons, and the
// hide and exit buttons.
void TForm1::BuildToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    btn_list = MakeToolButton(ToolBar1, "btn_list", QStringLiteral("列表管理"),
                              QStyle::SP_FileDialogDetailedView);
    ToolBar1->addSeparator();
    btn_Save = MakeToolButton(ToolBar1, "btn_Save", QStringLiteral("保存设置"),
                              QStyle::SP_DialogSaveButton);
    btn_sMonitor = MakeToolButton(ToolBar1, "btn_sMonitor", QStringLiteral("从屏显示"),
                                  QStyle::SP_ComputerIcon, true);
    btn_full = MakeToolButton(ToolBar1, "btn_full", QStringLiteral("全屏显示"),
                              QStyle::SP_TitleBarMaxButton, true);
    ToolBar1->addSeparator();
    btn_hide = MakeToolButton(ToolBar1, "btn_hide", QStringLiteral("隐藏窗口"),
                              QStyle::SP_TitleBarMinButton);
    btn_Exit = MakeToolButton(ToolBar1, "btn_Exit", QStringLiteral("退出程序"),
                              QStyle::SP_DialogCloseButton);
}

// Builds a column 205 pixels wide. Each panel's widgets are created without a parent and are
// reparented to the panel body when added to its layout.
void TForm1::BuildCategoryPanels()
{
    CategoryPanelGroup1 = Named(new QWidget(this), "CategoryPanelGroup1");
    CategoryPanelGroup1->setFixedWidth(205);
    auto* column = new QVBoxLayout(CategoryPanelGroup1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    CategoryPanel3 = Named(new CategoryPanel(QStringLiteral("播放列表设置")), "CategoryPanel3");
    rb1 = Named(new QRadioButton(QStringLiteral("使用本地播放列表")), "rb1");
    rb2 = Named(new QRadioButton(QStringLiteral("使用SQL格式播放列表")), "rb2");
    rb1->setChecked(true);
    Label9 = Named(new QLabel(QStringLiteral("服务器：")), "Label9");
    Label10 = Named(new QLabel(QStringLiteral("登陆帐号：")), "Label10");
    Label11 = Named(new QLabel(QStringLiteral("登录密码：")), "Label11");
    lbledt4 = Named(new QLineEdit, "lbledt4");
    lbledt1 = Named(new QLineEdit, "lbledt1");
    lbledt2 = Named(new QLineEdit, "lbledt2");
    lbledt2->setEchoMode(QLineEdit::Password);
    auto* source = new QGridLayout(CategoryPanel3->body());
    source->setContentsMargins(6, 2, 6, 4);
    source->addWidget(rb1, 0, 0, 1, 2);
    source->addWidget(rb2, 1, 0, 1, 2);
    source->addWidget(Label9, 2, 0);
    source->addWidget(lbledt4, 2, 1);
    source->addWidget(Label10, 3, 0);
    source->addWidget(lbledt1, 3, 1);
    source->addWidget(Label11, 4, 0);
    source->addWidget(lbledt2, 4, 1);
    // The list is spelled out as std::initializer_list<QWidget*> because the elements are QLabel*
    // and QLineEdit*, and a bare brace list cannot deduce one type from them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label9, Label10, Label11, lbledt4, lbledt1, lbledt2})
        w->setEnabled(false);

    CategoryPanel1 = Named(new CategoryPanel(QStringLiteral("播放模式选择")), "CategoryPanel1");
    rb_schOnly = Named(new QRadioButton(QStringLiteral("所有媒体文件均定时播放")), "rb_schOnly");
    rb_tcycle = Named(new QRadioButton(QStringLiteral("所有媒体均分时段轮流播放")), "rb_tcycle");
    rb_cycOnly = Named(new QRadioButton(QStringLiteral("所有媒体均按顺序轮流播放")), "rb_cycOnly");
    rb_tBothPlay =
        Named(new QRadioButton(QStringLiteral("分时段轮流播放，并定时插播")), "rb_tBothPlay");
    rb_BothPlay =
        Named(new QRadioButton(QStringLiteral("按顺序轮流播放，并定时插播")), "rb_BothPlay");
    rb_schOnly->setChecked(true);
    auto* modes = new QVBoxLayout(CategoryPanel1->body());
    modes->setContentsMargins(6, 2, 6, 4);
    for (QRadioButton* r : {rb_schOnly, rb_tcycle, rb_cycOnly, rb_tBothPlay, rb_BothPlay})
        modes->addWidget(r);

    CategoryPanel2 = Named(new CategoryPanel(QStringLiteral("播放控制")), "CategoryPanel2");
    chk1 = Named(new QCheckBox(QStringLiteral("循环定时播放/插播")), "chk1");
    chk2 = Named(new QCheckBox(QStringLiteral("循环轮流播放内容")), "chk2");
    chk_time = Named(new QCheckBox(QStringLiteral("循环播放时段")), "chk_time");
    chk_random = Named(new QCheckBox(QStringLiteral("轮播内容随机乱序播放")), "chk_random");
    btn_Start = Named(new QPushButton(QStringLiteral("开始播放")), "btn_Start");
    btn_Stop = Named(new QPushButton(QStringLiteral("停止播放")), "btn_Stop");
    btn_Start->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    btn_Stop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    btn_Stop->setEnabled(false); // nothing plays yet
    auto* control = new QGridLayout(CategoryPanel2->body());
    control->setContentsMargins(6, 2, 6, 4);
    control->addWidget(chk1, 0, 0, 1, 2);
    control->addWidget(chk2, 1, 0, 1, 2);
    control->addWidget(chk_time, 2, 0, 1, 2);
    control->addWidget(chk_random, 3, 0, 1, 2);
    control->addWidget(btn_Start, 4, 0);
    control->addWidget(btn_Stop, 4, 1);
    // This runs only after the check boxes it may touch exist.
    EnableOptionBoxesFor(PlayMode::TimedList);

    column->addWidget(CategoryPanel3);
    column->addWidget(CategoryPanel1);
    column->addWidget(CategoryPanel2);
    // The stretch keeps the three panels packed at the top of the column.
    column->addStretch(1);
}

void TForm1::BuildStatusBar()
{
    QStatusBar* stat1 = statusBar();
    stat1->setObjectName(QStringLiteral("stat1"));
    stat1->setSizeGripEnabled(false);
    // The panels stand side by side with no gap, as the design draws them; the last one, the
    // clock's, takes the rest of the bar, which the date and time need whole.
    auto* row = new QWidget(stat1);
    row->setObjectName(QStringLiteral("stat1Row"));
    auto* panels = new QHBoxLayout(row);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(0);
    // Panel 0 shows the playback state and panel 3 shows the clock. The first three panels are
    // fixed at 150, 150 and 100 pixels; the last one is at least 50 pixels wide.
    const int widths[4] = {150, 150, 100, 50};
    for (int i = 0; i < 4; ++i) {
        stat1Panels[i] = new QLabel(row);
        stat1Panels[i]->setObjectName(QStringLiteral("stat1Panel%1").arg(i));
        stat1Panels[i]->setMinimumWidth(widths[i]);
        stat1Panels[i]->setFrameShape(QFrame::StyledPanel);
        if (i < 3)
            stat1Panels[i]->setFixedWidth(widths[i]);
        panels->addWidget(stat1Panels[i], i == 3 ? 1 : 0);
    }
    // The row's stretch of 1 makes it fill the status bar.
    stat1->addPermanentWidget(row, 1);
}

// The index is not checked and must be in 0 to 3.
QString TForm1::StatusPanel(int index) const
{
    return stat1Panels[index]->text();
}

void TForm1::SetStatusPanel(int index, const QString& text)
{
    stat1Panels[index]->setText(text);
}

// The state is recorded here, and PlaybackRunning reads this record rather than querying the
// players.
void TForm1::ShowPlaybackState(PlaybackState state)
{
    FPlaybackState = state;
    SetStatusPanel(0, FStatusText.value(StatusTextIndex(state)));
}

bool TForm1::PlaybackRunning() const
{
    return FPlaybackState == PlaybackState::Playing;
}

bool TForm1::event(QEvent* e)
{
    // Runs FormActivate each time the window is activated, then lets the base class handle the
    // event as usual.
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(e);
}

void TForm1::FormActivate()
{
    // The first-run notice is shown on the first activation only.
    if (FFirstRun) {
        ShowMessage({QStringLiteral("A17"), QStringLiteral("A171")}, QStringLiteral("A244"),
                    MessageIcon::Information);
        FFirstRun = false;
    }
    // The title is refreshed on every activation, so it follows FLanguage. The system's major
    // version is stored narrowed to uint8_t.
    setWindowTitle(ProductTitle(FLanguage));
    FOsMajorVersion = static_cast<uint8_t>(SystemMajorVersion());
}

void TForm1::tmr1Timer()
{
    const QDateTime now = currentClock().now();
    // The date alone is shown only when the time equals exactly 00:00:00.000. Any other moment
    // shows both the date and the time, after the prefix text at index 0.
    const QString text = now.time() == QTime(0, 0) ? DateToStr(now.date()) : DateTimeToStr(now);
    SetStatusPanel(3, FStatusText.value(0) + text);
}

bool TForm1::FormCloseQuery()
{
    // An enabled start button means nothing is playing, so the window closes without a question.
    if (btn_Start->isEnabled())
        return true;
    FMessageText = GetMessageText(QStringLiteral("A26"));
    MessageBoxRequest request;
    request.text = FMessageText;
    request.caption = GetMessageText(QStringLiteral("A261"));
    request.icon = MessageIcon::Question;
    request.buttons = MessageButtons::OkCancel;
    request.defaultButton = 1;
    request.topmost = false;
    request.owner = this;
    // Only the Ok answer lets the window close.
    return dialogs().messageBox(request) == MessageAnswer::Ok;
}

void TForm1::closeEvent(QCloseEvent* e)
{
    // An ignored event leaves the window open.
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
    // closed() is emitted only after the close has been accepted.
    emit closed();
}

void TForm1::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // The base class handles the change first. Only a window-state change leads to FormResize.
    if (e->type() == QEvent::WindowStateChange)
        FormResize();
}

void TForm1::FormResize()
{
    // The tray summary is built only when the window has just been minimized.
    if (isMinimized())
        BuildTraySummary(true, true, true);
}

void TForm1::FileExecute(QObject*)
{
}

void TForm1::cCheckExecute(QObject*)
{
}

void TForm1::fExitExecute(QObject*)
{
    // close() passes through closeEvent, so the close question applies to this path as well.
    close();
}

MessageAnswer TForm1::ShowMessage(const QStringList& keys, const QString& captionKey,
                                  MessageIcon icon, MessageButtons buttons)
{
    // Each key is looked up, and the texts are joined with a blank line between them. For example,
    // keys A17 and A171 give two paragraphs. The joined text is also kept in FMessageText.
    QStringList texts;
    for (const QString& key : keys)
        texts << GetMessageText(key);
    FMessageText = texts.join(QStringLiteral("\n\n"));
    return ShowMessageBox(FMessageText, GetMessageText(captionKey), icon, buttons, true, this);
}

void SetFontColor(QWidget* control, const QColor& color)
{
    // Both WindowText (labels) and ButtonText (buttons) are set, so the colour applies to either
    // kind of control.
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    control->setPalette(palette);
}

bool FontIsRed(const QWidget* control)
{
    // Only the WindowText role is compared, against exactly Qt::red.
    return control->palette().color(QPalette::WindowText) == QColor(Qt::red);
}
