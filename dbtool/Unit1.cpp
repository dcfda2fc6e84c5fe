/*
 * Builds and runs the main window. The constructor lays out the buttons, the usage notes and the
 * menus, then FormCreate checks once that a maintenance command is registered. Each button, F-key
 * action and menu item leads to runCommand, which asks for the files, builds the command line,
 * switches the commands off through setRunning and hands the program to the services. The callback
 * switches them back on, and showOutcome picks the message. commandsAvailable_ and running_
 * together decide what is enabled, and running_ also keeps the window open during a run.
 */
#include "Unit1.h"
#include "CommandLine.h"
#include "CommandReport.h"
#include "MdbCommand.h"
#include "ProgramIcon.h"
#include "Unit2.h"
#include "Unit3.h"
#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace quarsel {

namespace {

const QString kErrorCaption = QStringLiteral("出错提示");
const QString kNoAccessText =
    QStringLiteral("软件检查到您的电脑尚未安装Access，因此本软件无法使用。");
// Shown in place of the done message when the registered command could not be started at all;
// a command that ran and failed is reported with the failure of its piece of work.
const QString kStartFailedText = QStringLiteral("无法启动数据库维护命令：");

const QString kUsageNotes =
    QStringLiteral("1、请确保您已经安装了Access2000或更高级版本。\n"
                   "2、转换数据库功能是将低版本数据库转换成Access2000文件格式。\n"
                   "3、本软件为免费软件，您可以自由使用和复制，但请勿出售或修改后发布。\n"
                   "4、操作前请先备份数据库；因使用本软件造成的数据损失，作者不承担责任。\n"
                   "5、如果本软件对您有帮助，欢迎通过菜单“关于软件”中的“我要资助”支持作者。");

void showInformation(const QString& text, const QString& caption)
{
    ShowMessageBox(text, caption, MessageIcon::Information, MessageButtons::Ok, false, nullptr);
}

} // namespace

// The five texts for one command: the done message and its caption, the prefix of a failure, and
// the cancel message and its caption. They are copied into the callback, so they outlive the
// click.
struct TForm1::CommandTexts {
    QString done;
    QString doneCaption;
    QString failed;
    QString cancelled;
    QString cancelledCaption;
};

TForm1Services TForm1Services::system()
{
    // The real registry read and process start; tests pass their own pair instead.
    return {ReadMdbCommand, StartCommand};
}

TForm1::TForm1(TForm1Services services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services))
{
    setWindowTitle(QStringLiteral("Quarsel"));
    setWindowIcon(ProgramIcon());
    // With CustomizeWindowHint, only the listed hints apply, so there is no maximize button;
    // together with setFixedSize, this keeps the window at one size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    createControls();
    createMenu();
    // At least 520 pixels wide, and as tall as the layout asks.
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));
    // FormCreate comes last because it may disable the buttons, actions and menu items made above.
    FormCreate();
}

void TForm1::createControls()
{
    Button1 = new QPushButton(QStringLiteral("压缩并修复   [F1]"));
    Button2 = new QPushButton(QStringLiteral("压缩并备份  [F2]"));
    Button3 = new QPushButton(QStringLiteral("转换文件格式   [F3]"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3}) {
        b->setMinimumHeight(34);
        buttons->addWidget(b);
    }
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);

    GroupBox1 = new QGroupBox(QStringLiteral("使用说明"));
    Memo1 = new QPlainTextEdit(kUsageNotes);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette memoColours = Memo1->palette();
    memoColours.setColor(QPalette::Text, Qt::blue);
    // The window's background as the memo's base makes the notes read like a label rather than an
    // edit box.
    memoColours.setColor(QPalette::Base, palette().color(QPalette::Window));
    Memo1->setPalette(memoColours);
    // Six line heights plus 8 pixels; with the scroll bar off, any text beyond that is out of
    // view.
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 6 + 8);
    auto* notes = new QVBoxLayout(GroupBox1);
    notes->addWidget(Memo1);

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->addLayout(buttons);
    column->addSpacing(6);
    column->addWidget(GroupBox1);
    setCentralWidget(central);

    // The keys F1 to F3 belong to the actions, so that disabling an action silences its key.
    Action1 = new QAction(this);
    Action2 = new QAction(this);
    Action3 = new QAction(this);
    const std::pair<QAction*, void (TForm1::*)()> actions[] = {{Action1, &TForm1::Button1Click},
                                                               {Action2, &TForm1::Button2Click},
                                                               {Action3, &TForm1::Button3Click}};
    // Key_F1, F2 and F3 are consecutive values in Qt, so counting up from F1 gives each action its
    // key in the array's order.
    int key = Qt::Key_F1;
    for (auto [action, handler] : actions) {
        action->setShortcut(QKeySequence(key++));
        // addAction on the window is what lets these menu-less actions receive their keys anywhere
        // in the window.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    }
}

void TForm1::createMenu()
{
    N4 = menuBar()->addMenu(QStringLiteral("数据库操作(&D)"));
    // The menu items run their actions; the key is shown beside the text, as the actions own it.
    N5 = N4->addAction(QStringLiteral("压缩并修复数据库\tF1"));
    N6 = N4->addAction(QStringLiteral("压缩并备份数据库\tF2"));
    ACCESS20001 = N4->addAction(QStringLiteral("转换成Access2000格式\tF3"));
    // The menu items forward to the same actions that own the keys, so each command has one
    // handler connection whichever way it is started.
    connect(N5, &QAction::triggered, Action1, &QAction::trigger);
    connect(N6, &QAction::triggered, Action2, &QAction::trigger);
    connect(ACCESS20001, &QAction::triggered, Action3, &QAction::trigger);
    N7 = N4->addSeparator();
    X1 = N4->addAction(QStringLiteral("退出(&X)"));
    connect(X1, &QAction::triggered, this, &TForm1::X1Click);

    N1 = menuBar()->addMenu(QStringLiteral("关于软件(&A)"));
    N2 = N1->addAction(QStringLiteral("我要资助"));
    N3 = N1->addAction(QStringLiteral("软件信息"));
    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(N3, &QAction::triggered, this, &TForm1::N3Click);
}

void TForm1::showEvent(QShowEvent* event)
{
    if (!centred_) {
        centred_ = true;
        // Centred once, on the first show, in the primary screen's free area; later shows keep
        // wherever the operator moved the window.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QMainWindow::showEvent(event);
}

void TForm1::FormCreate()
{
    // A value of only whitespace counts as missing. This runs once, at construction; a value that
    // goes missing later is caught in runCommand.
    if (!services_.readMdbCommand().trimmed().isEmpty())
        return;
    showInformation(kNoAccessText, kErrorCaption);
    // commandsAvailable_ is cleared before setRunning(false), so that call turns the buttons and
    // actions off. The menu items are disabled here directly because setRunning only switches the
    // whole menu bar.
    commandsAvailable_ = false;
    setRunning(false);
    for (QAction* a : {N5, N6, ACCESS20001})
        a->setEnabled(false);
}

void TForm1::setRunning(bool running)
{
    running_ = running;
    // E.g. with commandsAvailable_ false, the commands stay off even after a run ends. The whole
    // menu bar, About and Exit included, is off while a command runs.
    const bool commands = commandsAvailable_ && !running;
    for (QPushButton* b : {Button1, Button2, Button3})
        b->setEnabled(commands);
    for (QAction* a : {Action1, Action2, Action3})
        a->setEnabled(commands);
    menuBar()->setEnabled(!running);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open until the callback has cleared running_.
    if (running_)
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

FileDialogRequest TForm1::OPData()
{
    FileDialogRequest request;
    request.title = QStringLiteral("选择数据库");
    request.filter = QStringLiteral("Access数据库(*.mdb;*.mda)|*.mdb;*.mda|所有文件(*.*)|*.*");
    request.owner = this;
    return request;
}

FileDialogRequest TForm1::SaveData()
{
    FileDialogRequest request;
    request.title = QStringLiteral("数据库另存为");
    request.defaultExtension = QStringLiteral(".mdb");
    request.filter = QStringLiteral("所有文件(*.*)|*.*");
    request.owner = this;
    return request;
}

void TForm1::runCommand(const CommandTexts& texts, const QString& switchText, bool withTarget)
{
    QString cmd = services_.readMdbCommand();
    // The value may have gone since the start; a line without a command would start the
    // database file itself.
    if (cmd.trimmed().isEmpty()) {
        showInformation(kNoAccessText, kErrorCaption);
        return;
    }
    // Only the first chosen file is used, and an empty choice is treated like a cancelled dialog.
    std::optional<QStringList> source = dialogs().openFile(OPData());
    if (!source || source->isEmpty()) {
        showInformation(texts.cancelled, texts.cancelledCaption);
        return;
    }
    QString target;
    if (withTarget) {
        std::optional<QString> chosen = dialogs().saveFile(SaveData());
        if (!chosen || chosen->isEmpty()) {
            showInformation(texts.cancelled, texts.cancelledCaption);
            return;
        }
        target = *chosen;
    }
    QStringList arguments =
        SplitCommandLine(MaintenanceCommandLine(cmd, source->first(), switchText, target));
    QString program = arguments.takeFirst();
    // The commands are switched off before the start and on again only in the callback, so a
    // second command cannot begin while one runs.
    setRunning(true);
    // The QPointer becomes null if the window is destroyed before the command ends, and the
    // callback then does nothing. texts, program, source and target are captured by value, since
    // runCommand's locals are gone by then.
    QPointer<TForm1> window(this);
    services_.runProgram(
        program, arguments,
        [window, texts, program, source = source->first(), target](const CommandOutcome& outcome) {
            if (!window)
                return;
            window->setRunning(false);
            window->showOutcome(texts, program, source, target, outcome);
        });
}

void TForm1::showOutcome(const CommandTexts& texts, const QString& program, const QString& source,
                         const QString& target, const CommandOutcome& outcome)
{
    // A command that never started is reported with its program name, not with the command's
    // failure text.
    if (!outcome.started) {
        ShowMessageBox(kStartFailedText + program, kErrorCaption, MessageIcon::Error,
                       MessageButtons::Ok, false, nullptr);
        return;
    }
    // The done message only when the command did its work.
    const QString reason = FailureReason(outcome, source, target);
    if (!reason.isEmpty()) {
        // The reason from FailureReason follows the command's own failure text after a blank line.
        ShowMessageBox(texts.failed + QStringLiteral("\n\n") + reason, kErrorCaption,
                       MessageIcon::Error, MessageButtons::Ok, false, nullptr);
        return;
    }
    // A repair tells what it recovered and where.
    const QString repair = ReportedRepair(outcome.report);
    // E.g. after a repair: the done text, a blank line, then ReportedRepair's summary. A report
    // without a recovered line gives the done text alone.
    showInformation(repair.isEmpty() ? texts.done : texts.done + QStringLiteral("\n\n") + repair,
                    texts.doneCaption);
}

void TForm1::Button1Click()
{
    // Compacts in place: no target is asked for, so only the open dialog is shown.
    runCommand({QStringLiteral("数据库压缩修复完成"), QStringLiteral("操作完成"),
                QStringLiteral("数据库压缩修复失败"), QStringLiteral("压缩修复数据库被取消"),
                QStringLiteral("取消操作")},
               kCompactSwitch, false);
}

void TForm1::Button2Click()
{
    // The same switch as Button1, but with a target asked for.
    runCommand({QStringLiteral("压缩备份数据库完成"), QStringLiteral("备份完成"),
                QStringLiteral("压缩备份数据库失败"), QStringLiteral("压缩备份数据库被取消"),
                QStringLiteral("取消备份")},
               kCompactSwitch, true);
}

void TForm1::Button3Click()
{
    runCommand({QStringLiteral("转换数据库格式完成"), QStringLiteral("转换完成"),
                QStringLiteral("转换数据库格式失败"), QStringLiteral("转换数据库格式被取消"),
                QStringLiteral("取消转换")},
               kConvertSwitch, true);
}

void TForm1::N2Click()
{
    // A modal dialog: exec returns when the form closes, and the form is destroyed on return.
    TForm3 support;
    support.exec();
}

void TForm1::N3Click()
{
    TAboutBox about;
    about.exec();
}

void TForm1::X1Click()
{
    // close goes through closeEvent, so exiting is refused while a command runs.
    close();
}

} // namespace quarsel
