// The main window on a real X display: the tray icon in a tray host, and a screenshot of
// every page in both languages (written under build/screenshots/ to be looked at).
#include "PlayerFixture.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTest>
#include <QThread>

namespace {

// The fixture adds nothing to PlayerTest, whose chooseLanguage, writeOptions, start and form the
// tests below use.
class MainWindowXTest : public PlayerTest { };

// Waits, running the event loop, until the condition holds or 10 s have passed.
template <class Condition>
bool WaitFor(Condition condition)
{
    // The condition is tested once more after the loop, so a condition that comes true just as the
    // deadline passes still counts as met.
    QDeadlineTimer deadline(10000);
    while (!condition() && !deadline.hasExpired()) {
        // Events are handled for up to 50 ms on each pass, so the tray host's messages reach the
        // application while the loop waits.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return condition();
}

TEST_F(MainWindowXTest, TrayIconShownWithItsMenuInOrder)
{
    QProcess trayer;
    // The tray host is started and must be seen as available before the form starts, so the icon
    // has a tray to go into.
    trayer.start(QStringLiteral("trayer"), {QStringLiteral("--expand"), QStringLiteral("true")});
    ASSERT_TRUE(trayer.waitForStarted(10000));
    ASSERT_TRUE(WaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }))
        << "no tray host on the display";

    chooseLanguage(0);
    writeOptions("[Option]\nPlayKind=1\n");
    TForm1& f = start();
    EXPECT_TRUE(f.trycn1->isVisible());
    // The icon's geometry is valid only once the tray host has placed it, which happens later, so
    // the test waits for it.
    EXPECT_TRUE(WaitFor([&] { return f.trycn1->geometry().isValid(); }))
        << "the icon has no place in the tray";
    EXPECT_EQ(f.trycn1->toolTip(), f.windowTitle());

    QStringList items;
    for (QAction* action : f.trycn1->contextMenu()->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    EXPECT_EQ(items, QStringList({"pRestore", "-", "pPlay", "pStop", "vFullScreen", "pSecond", "-",
                                  "cCopyright", "fExit"}));
    EXPECT_EQ(f.pPlay->text(), "开始播放(&P)");
    EXPECT_EQ(f.pStop->text(), "停止播放(&S)");

    // The form is destroyed while the tray host still runs; only then is the host terminated and
    // awaited.
    form.reset();
    trayer.terminate();
    EXPECT_TRUE(trayer.waitForFinished(10000));
}

TEST_F(MainWindowXTest, ScreenshotsOfEveryPageInBothLanguages)
{
    const QString out = QStringLiteral(TEST_BINARY_DIR "/screenshots");
    // mkpath creates the folder and any missing parents, and succeeds if it already exists.
    QDir().mkpath(out);
    writeOptions("[Dir]\ndirectory=/srv/media/timed\nPlayDir=/srv/media/rotation\n"
                 "[Option]\nPlayKind=4\nPlay=1204\n");
    for (int language : {0, 1}) {
        chooseLanguage(language);
        TForm1& f = start();
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        EXPECT_EQ(f.size(), QSize(593, 518));
        for (int page = 0; page < f.pgc1->count(); ++page) {
            f.pgc1->setCurrentIndex(page);
            // The short wait lets the newly chosen page lay out and paint before the window is
            // grabbed.
            QTest::qWait(50);
            const QString file = QStringLiteral("%1/player_main_%2_%3.png")
                                     .arg(out, language == 0 ? "simplified" : "traditional",
                                          f.pgc1->widget(page)->objectName());
            EXPECT_TRUE(f.grab().save(file)) << file.toStdString();
        }
        // The form is dropped after each language, so the next start builds a new one with the
        // newly chosen language.
        form.reset();
    }
}

} // namespace
