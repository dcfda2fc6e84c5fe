// The play window on two monitors: the second is the desktop area right of the primary
// screen. Qt's headless platform is given two screens side by side for this program.
#include "Monitors.h"
#include "PlayWindow.h"
#include "PlayerFixture.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QToolButton>

namespace {

// Before the application object exists: two screens, 1024 x 768 and 800 x 600 to its right.
const bool kTwoScreens = [] {
    const QString file = QStringLiteral(TEST_BINARY_DIR "/tests/two_screens.json");
    QFile config(file);
    if (config.open(QIODevice::WriteOnly | QIODevice::Truncate))
        config.write(R"({"screens": [
            {"name": "primary", "x": 0, "y": 0, "width": 1024, "height": 768,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "second", "x": 1024, "y": 0, "width": 800, "height": 600,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    qputenv("QT_QPA_PLATFORM", QFile::encodeName("offscreen:configfile=" + file));
    return true;
}();

class MonitorsTest : public PlayerTest {
protected:
    MonitorsTest()
    {
        chooseLanguage(0);
        writeOptions("[Dir]\ndirectory=/media\n[DataBase]\nkind=Access\n[Option]\nPlayKind=1\n");
        start();
        window = form->Form2.get();
        window->resize(320, 240);
    }
    TForm2* window = nullptr;
};

TEST_F(MonitorsTest, SecondMonitorIsRightOfThePrimaryScreen)
{
    ASSERT_TRUE(kTwoScreens);
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(PrimaryScreenWidth(), 1024);

    form->vmSecond->trigger();
    EXPECT_EQ(window->pos(), QPoint(1025, 0));
    EXPECT_EQ(window->screen()->name(), "second");
    EXPECT_EQ(form->PlayWindowLeft(), 1025);

    // Full screen fills the screen the window is on, and leaving it restores the window there.
    form->btn_full->click();
    QApplication::processEvents();
    EXPECT_EQ(window->frameGeometry(), QRect(1024, 0, 800, 600));
    form->btn_full->click();
    QApplication::processEvents();
    EXPECT_EQ(window->pos(), QPoint(1025, 0));
    EXPECT_EQ(window->size(), QSize(320, 240));

    form->vmPrime->trigger();
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    EXPECT_EQ(window->screen()->name(), "primary");
    form->btn_full->click();
    QApplication::processEvents();
    EXPECT_EQ(window->frameGeometry(), QRect(0, 0, 1024, 768));
}

} // namespace
