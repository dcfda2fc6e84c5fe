// The Qt dialog service, driven headless: a zero-delay timer finds the modal dialog that the
// service shows, checks what it shows and answers it as a user would.
#include "QtDialogService.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `act` on the dialog of type D as soon as it is the active modal widget. Gives up
// (failing the test and closing whatever is modal) if none appears, so a test never hangs.
template <typename D>
void whenShown(std::function<void(D*)> act)
{
    // The timer and clock live on the heap and only the lambda holds them. Each branch that stops
    // polling frees them itself: the timer through deleteLater, since it is still delivering this
    // timeout, and the clock at once.
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    // An interval of 0 fires whenever the event loop is idle, including inside any nested loop the
    // service runs while its dialog is shown.
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
        // Only a visible dialog of type D that is the active modal widget counts. Any other dialog
        // leaves the timer polling until the time limit.
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            // Polling ends before act runs, so a dialog that act itself opens is not answered by
            // this call.
            delete clock;
            act(dialog);
            // A failed assertion may have left the dialog open: close it so the test ends.
            if (::testing::Test::HasFailure() && dialog->isVisible())
                static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
            return;
        }
        // The clock started when whenShown was called, so the 20000 ms limit also counts the time
        // before the service showed anything.
        if (clock->elapsed() > 20000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            ADD_FAILURE() << "no " << D::staticMetaObject.className() << " was shown";
            // Rejecting whatever dialog is modal, even one not of type D, lets the blocked service
            // call return so the failure is reported.
            if (auto* any = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                any->done(QDialog::Rejected);
        }
    });
    // whenShown must be called before the service method, because that call returns only after the
    // dialog closes; the timer then fires from within it.
    timer->start();
}

// What the OK button does (QFileDialog::accept is protected; QDialog's is not).
void confirm(QDialog* dialog)
{
    dialog->accept();
}

// The text holds a line break and tag-like markup, which later checks expect to come back
// unchanged as plain text.
MessageBoxRequest box(MessageButtons buttons, int defaultButton = 0)
{
    MessageBoxRequest r;
    r.text = "播放列表已创建。\n\n<b>不是格式</b>";
    r.caption = "创建播放列表";
    r.icon = MessageIcon::Question;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return r;
}

} // namespace

// Each case gives the request's buttons and default index, the Qt buttons expected, the Qt button
// that must be the default, the one to press and the answer to return. The default index counts
// through the buttons in order, so 2 in YesNoCancel is Cancel, while 5 in YesNo is out of range
// and gives Yes.
TEST(QtDialogs, MessageBoxShowsTheRequestAndReturnsThePressedButton)
{
    struct Case {
        MessageButtons buttons;
        int defaultButton;
        MessageIcon icon;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton expectedDefault;
        QMessageBox::StandardButton press;
        MessageAnswer answer;
    };
    using B = QMessageBox;
    const Case cases[] = {
        {MessageButtons::Ok, 0, MessageIcon::Error, B::Ok, B::Ok, B::Ok, MessageAnswer::Ok},
        {MessageButtons::OkCancel, 1, MessageIcon::Warning, B::Ok | B::Cancel, B::Cancel, B::Ok,
         MessageAnswer::Ok},
        {MessageButtons::OkCancel, 0, MessageIcon::Information, B::Ok | B::Cancel, B::Ok, B::Cancel,
         MessageAnswer::Cancel},
        {MessageButtons::YesNo, 1, MessageIcon::Question, B::Yes | B::No, B::No, B::Yes,
         MessageAnswer::Yes},
        {MessageButtons::YesNoCancel, 2, MessageIcon::Question, B::Yes | B::No | B::Cancel,
         B::Cancel, B::No, MessageAnswer::No},
        // a default beyond the buttons falls back to the first
        {MessageButtons::YesNo, 5, MessageIcon::None, B::Yes | B::No, B::Yes, B::No,
         MessageAnswer::No},
    };
    // The Qt icon each request icon must appear as.
    const std::pair<MessageIcon, QMessageBox::Icon> icons[] = {
        {MessageIcon::None, B::NoIcon},
        {MessageIcon::Error, B::Critical},
        {MessageIcon::Question, B::Question},
        {MessageIcon::Warning, B::Warning},
        {MessageIcon::Information, B::Information}};

    QtDialogService service;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        MessageBoxRequest request = box(c.buttons, c.defaultButton);
        request.icon = c.icon;
        // Topmost with no owner must give a box with no parent and the stays-on-top flag.
        request.topmost = true;
        whenShown<QMessageBox>([&](QMessageBox* shown) {
            EXPECT_EQ(shown->text(), request.text);
            // Plain text format keeps the tags in the request text from being read as markup.
            EXPECT_EQ(shown->textFormat(), Qt::PlainText);
            EXPECT_EQ(shown->windowTitle(), request.caption);
            for (const auto& [ours, qt] : icons) {
                if (ours == c.icon) {
                    EXPECT_EQ(shown->icon(), qt);
                }
            }
            EXPECT_EQ(shown->standardButtons(), c.shown);
            // defaultButton() returns a push button, so it is compared with the box's own button
            // for the expected standard button.
            EXPECT_EQ(shown->defaultButton(), shown->button(c.expectedDefault));
            EXPECT_TRUE(shown->windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_EQ(shown->parentWidget(), nullptr);
            shown->button(c.press)->click();
        });
        // The press queued above closes the box, and messageBox returns the answer mapped from
        // that button.
        EXPECT_EQ(service.messageBox(request), c.answer);
    }
}

// With an owner, the box is parented to it, and with topmost left as box() makes it, no
// stays-on-top flag is set.
TEST(QtDialogs, MessageBoxWithOwnerAndNotTopmost)
{
    QtDialogService service;
    QWidget owner;
    owner.show();
    MessageBoxRequest request = box(MessageButtons::Ok);
    request.owner = &owner;
    whenShown<QMessageBox>([&](QMessageBox* shown) {
        EXPECT_EQ(shown->parentWidget(), &owner);
        EXPECT_FALSE(shown->windowFlags() & Qt::WindowStaysOnTopHint);
        shown->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(service.messageBox(request), MessageAnswer::Ok);
}

// A text with a run too long for a line (a typed text, a long file name) is wrapped, not cut
// off at the box's edge: every character is shown within the label.
TEST(QtDialogs, MessageBoxWrapsALongRunWhole)
{
    QtDialogService service;
    MessageBoxRequest request = box(MessageButtons::Ok);
    // An unbroken run of 300 x's and 200 y's is far wider than a box line, so it can only be shown
    // whole if the service inserts break points.
    request.text = QStringLiteral("筛选条件“playlist LIKE '%") + QString(300, u'x') + u'\'' + QString(200, u'y')
                   + QStringLiteral("%'”无法使用");
    whenShown<QMessageBox>([&](QMessageBox* shown) {
        const auto* label = shown->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        // Zero-width spaces (U+200B) may be inserted as break points. Removing them must give back
        // the request text exactly, so nothing else is added or lost.
        EXPECT_EQ(QString(label->text()).remove(QChar(0x200B)), request.text);
        // Laying the shown text out with word wrap at the label's width must fit within the label,
        // so no character falls outside it.
        const QRect needed = label->fontMetrics().boundingRect(
            QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->text());
        EXPECT_LE(needed.width(), label->width());
        EXPECT_LE(needed.height(), label->height());
        // The box also stays within the width of the screen's usable area.
        EXPECT_LE(shown->width(), shown->screen()->availableGeometry().width());
        shown->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(service.messageBox(request), MessageAnswer::Ok);

    // A run that fits a line, such as a file's path, is shown as it is.
    request.text = QStringLiteral("以下媒体文件已损坏或格式无法识别：\n\n/tmp/a-folder-of-media/a-rather-long-name.mp3");
    whenShown<QMessageBox>([&](QMessageBox* shown) {
        // This text is compared as shown, with no U+200B removed, so no break point was added to a
        // run that already fits.
        EXPECT_EQ(shown->text(), request.text);
        shown->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(service.messageBox(request), MessageAnswer::Ok);
}

// Escape and the close box both give Cancel where the box has a Cancel button, and Ok where Ok is
// the only button.
TEST(QtDialogs, EscapeAndCloseBoxGiveCancelOrOk)
{
    const std::pair<MessageButtons, MessageAnswer> cases[] = {
        {MessageButtons::Ok, MessageAnswer::Ok},
        {MessageButtons::OkCancel, MessageAnswer::Cancel},
        {MessageButtons::YesNoCancel, MessageAnswer::Cancel},
    };
    QtDialogService service;
    for (const auto& [buttons, answer] : cases) {
        whenShown<QMessageBox>([](QMessageBox* shown) {
            EXPECT_TRUE(shown->windowFlags() & Qt::WindowCloseButtonHint);
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        EXPECT_EQ(service.messageBox(box(buttons, 0)), answer) << "escape";

        whenShown<QMessageBox>([](QMessageBox* shown) { shown->close(); });
        EXPECT_EQ(service.messageBox(box(buttons, 0)), answer) << "close box";
    }
}

// A Yes/No box has no close button. Escape does nothing and close() returns false with the box
// still visible, so only a button press ends it.
TEST(QtDialogs, YesNoBoxMustBeAnswered)
{
    QtDialogService service;
    whenShown<QMessageBox>([](QMessageBox* shown) {
        EXPECT_FALSE(shown->windowFlags() & Qt::WindowCloseButtonHint);
        QTest::keyClick(shown, Qt::Key_Escape);
        EXPECT_FALSE(shown->close());
        EXPECT_TRUE(shown->isVisible());
        shown->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(service.messageBox(box(MessageButtons::YesNo)), MessageAnswer::Yes);

    // Closed from outside all the same (the program quitting): the safe answer, No.
    whenShown<QMessageBox>([](QMessageBox* shown) { shown->done(QDialog::Rejected); });
    EXPECT_EQ(service.messageBox(box(MessageButtons::YesNo)), MessageAnswer::No);
}

// An accepted box returns the typed text. A cancelled one returns the proposed text, so the "9"
// typed before Escape is dropped and "1" comes back.
TEST(QtDialogs, InputBoxReturnsTheAnswerOrTheProposedTextWhenCancelled)
{
    QtDialogService service;
    // The fields are caption, prompt and proposed text, in that order, as the checks below
    // confirm.
    const InputBoxRequest request{"重复次数", "请输入媒体的重复播放次数(1~10)", "1"};

    whenShown<QInputDialog>([&](QInputDialog* shown) {
        EXPECT_EQ(shown->windowTitle(), request.caption);
        EXPECT_EQ(shown->labelText(), request.prompt);
        EXPECT_EQ(shown->textValue(), request.proposed);
        shown->setTextValue("7");
        shown->accept();
    });
    EXPECT_EQ(service.inputBox(request), "7");

    whenShown<QInputDialog>([](QInputDialog* shown) {
        shown->setTextValue("9");
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    EXPECT_EQ(service.inputBox(request), "1");
}

// Each test gets a new temporary folder holding four files with suffixes and one without a suffix
// that is made executable by its owner.
class QtFileDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"help.chm", "notes.txt", "a.mp3", "b.mp3"})
            touch(name);
        touch("Brenvik");
        // The execute bit, not a suffix, is what lets the program filter show this file.
        QFile::setPermissions(path("Brenvik"),
                              QFile::permissions(path("Brenvik")) | QFile::ExeOwner);
    }

    void touch(const char* name)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // filterIndex counts from 1: index 2 selects the second filter, which the combo box shows as
    // index 1.
    FileDialogRequest request(const char* filter, int index = 1)
    {
        FileDialogRequest r;
        r.title = "指定帮助文档";
        r.defaultExtension = ".chm";
        r.filter = filter;
        r.filterIndex = index;
        r.initialDir = folder.path();
        return r;
    }

    QTemporaryDir folder;
    QtDialogService service;
};

TEST_F(QtFileDialogs, ClassicOpenDialogShowsTheRequestAndAddsTheDefaultExtension)
{
    FileDialogRequest r = request("帮助文档(*.chm)|*.chm|所有文件|*.*", 2);
    r.fileName = "help.chm";
    r.okButtonLabel = "选定";
    whenShown<QFileDialog>([&](QFileDialog* shown) {
        // The dialog is Qt's own widget dialog unless the request asks for a native one.
        EXPECT_TRUE(shown->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(shown->windowTitle(), "指定帮助文档");
        EXPECT_EQ(shown->nameFilters(), QStringList({"帮助文档(*.chm) (*.chm)", "所有文件 (*)"}));
        auto* types = shown->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->currentIndex(), 1);
        // The combo box shows only the description; the "(*)" part added for Qt is hidden.
        EXPECT_EQ(types->currentText(), "所有文件"); // the masks are not shown
        EXPECT_EQ(shown->defaultSuffix(), "chm");
        EXPECT_EQ(shown->labelText(QFileDialog::Accept), "选定");
        EXPECT_EQ(shown->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(QDir(shown->directory()), QDir(folder.path()));
        EXPECT_EQ(shown->selectedFiles(), QStringList({path("help.chm")}));
        // The name is typed without its extension, and the default suffix "chm" turns it into
        // help.chm in the result.
        shown->selectFile("help"); // typed without its extension
        confirm(shown);
    });
    EXPECT_EQ(service.openFile(r), QStringList({path("help.chm")}));
}

TEST_F(QtFileDialogs, NativeOpenDialogWithSeveralFiles)
{
    FileDialogRequest r = request("");
    // native leaves DontUseNativeDialog off, and multiSelect switches the mode to ExistingFiles.
    r.native = true;
    r.multiSelect = true;
    whenShown<QFileDialog>([&](QFileDialog* shown) {
        EXPECT_FALSE(shown->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(shown->fileMode(), QFileDialog::ExistingFiles);
        // Quoted names separated by a space select two files at once. The result is compared as a
        // set, so the order is not checked.
        shown->selectFile("\"a.mp3\" \"b.mp3\"");
        confirm(shown);
    });
    const auto files = service.openFile(r);
    ASSERT_TRUE(files);
    EXPECT_EQ(QSet<QString>(files->begin(), files->end()),
              QSet<QString>({path("a.mp3"), path("b.mp3")}));

    // A rejected dialog gives no value at all, not an empty list.
    whenShown<QFileDialog>([](QFileDialog* shown) { shown->reject(); });
    EXPECT_FALSE(service.openFile(r));
}

TEST_F(QtFileDialogs, ProgramFilterShowsOnlyExecutables)
{
    // The ".exe" filter becomes "*" limited to executables, and the ".exe" default extension gives
    // an empty suffix.
    FileDialogRequest r = request("可执行文件(*.exe)|*.exe|所有文件|*.*");
    r.defaultExtension = ".exe";
    r.fileName = "Brenvik";
    whenShown<QFileDialog>([&](QFileDialog* shown) {
        EXPECT_EQ(shown->defaultSuffix(), "");
        auto* proxy = qobject_cast<QSortFilterProxyModel*>(shown->proxyModel());
        ASSERT_NE(proxy, nullptr);
        auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
        ASSERT_NE(files, nullptr);
        const QModelIndex dir = files->index(folder.path());
        const auto shownNames = [&] {
            QStringList names;
            const QModelIndex root = proxy->mapFromSource(dir);
            for (int row = 0; row < proxy->rowCount(root); ++row)
                names << proxy->index(row, 0, root).data().toString();
            names.sort();
            return names;
        };
        // The file system model fills the folder in the background, so the check waits up to 10
        // seconds for all five entries before reading what the proxy lets through.
        EXPECT_TRUE(QTest::qWaitFor([&] { return files->rowCount(dir) == 5; }, 10000));
        EXPECT_EQ(shownNames(), QStringList({"Brenvik"}));

        // The user picks the other filter: every file shows again.
        auto* types = shown->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        // The second filter, "*" with no executables-only limit, shows all five files again.
        types->setCurrentIndex(1);
        EXPECT_EQ(shownNames().size(), 5);
        confirm(shown);
    });
    EXPECT_EQ(service.openFile(r), QStringList({path("Brenvik")}));
}

TEST_F(QtFileDialogs, SaveDialogAddsTheDefaultExtension)
{
    FileDialogRequest r = request("播放列表文件(*.mdb)|*.mdb");
    r.defaultExtension = ".mdb";
    whenShown<QFileDialog>([&](QFileDialog* shown) {
        // saveFile opens the dialog in save mode, and "list" comes back with the ".mdb" default
        // extension added.
        EXPECT_EQ(shown->acceptMode(), QFileDialog::AcceptSave);
        shown->selectFile("list");
        confirm(shown);
    });
    EXPECT_EQ(service.saveFile(r), path("list.mdb"));

    whenShown<QFileDialog>([](QFileDialog* shown) { shown->reject(); });
    EXPECT_FALSE(service.saveFile(r));
}

TEST_F(QtFileDialogs, FolderDialog)
{
    QDir(folder.path()).mkdir("media");
    whenShown<QFileDialog>([&](QFileDialog* shown) {
        EXPECT_EQ(shown->windowTitle(), "选择文件夹");
        EXPECT_EQ(shown->fileMode(), QFileDialog::Directory);
        shown->selectFile(path("media"));
        confirm(shown);
    });
    // chooseFolder returns the selected folder, or no value when the dialog is rejected.
    EXPECT_EQ(service.chooseFolder("选择文件夹", folder.path(), nullptr), path("media"));

    whenShown<QFileDialog>([](QFileDialog* shown) { shown->reject(); });
    EXPECT_FALSE(service.chooseFolder("选择文件夹", folder.path(), nullptr));
}

TEST(QtDialogs, FontAndColourDialogsStartFromTheGivenValue)
{
    QtDialogService service;
    QFont initial = QApplication::font();
    initial.setPointSize(17);
    // The font dialog opens on the given point size 17 and returns the font as changed. A rejected
    // dialog returns no value; the colour dialog behaves the same way.
    whenShown<QFontDialog>([&](QFontDialog* shown) {
        EXPECT_EQ(shown->currentFont().pointSize(), 17);
        QFont chosen = shown->currentFont();
        chosen.setPointSize(24);
        shown->setCurrentFont(chosen);
        confirm(shown);
    });
    const auto font = service.chooseFont(initial, nullptr);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->pointSize(), 24);
    whenShown<QFontDialog>([](QFontDialog* shown) { shown->reject(); });
    EXPECT_FALSE(service.chooseFont(initial, nullptr));

    whenShown<QColorDialog>([](QColorDialog* shown) {
        EXPECT_EQ(shown->currentColor(), QColor(Qt::blue));
        shown->setCurrentColor(Qt::red);
        confirm(shown);
    });
    EXPECT_EQ(service.chooseColor(Qt::blue, nullptr), QColor(Qt::red));
    whenShown<QColorDialog>([](QColorDialog* shown) { shown->reject(); });
    EXPECT_FALSE(service.chooseColor(Qt::blue, nullptr));
}
