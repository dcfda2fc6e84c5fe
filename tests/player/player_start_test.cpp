// The start of the player as two real processes: the program itself runs first, in a program
// folder of its own, and this test makes the second start the way the program's entry does.
#include "PlayerFixture.h"
#include "PlayerProgram.h"
#include "PlayerStart.h"
#include "ProductTitle.h"
#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

TEST(PlayerStart, SecondStartRefusedWhileTheFirstShowsItsLanguageChooser)
{
    QTemporaryDir runtime;
    ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", runtime.path());
    RunningPlayerProgram first(runtime.path());
    ASSERT_TRUE(first.running());

    // The first one answers from its first moment, while its chooser waits for the operator.
    QDeadlineTimer deadline(30000);
    while (!FindWindowByTitle(kProductTitleSimplified) && !deadline.hasExpired() && first.running())
        QThread::msleep(50);
    ASSERT_TRUE(FindWindowByTitle(kProductTitleSimplified)) << "the first start does not answer";
    EXPECT_FALSE(QFile::exists(first.path(QStringLiteral("language.ini"))))
        << "still in the chooser";

    ScopedScriptedDialogs dialogs;
    SingleInstance second;
    EXPECT_FALSE(ClaimPlayerStart(second));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().text, kAlreadyRunningSimplified);
    EXPECT_EQ(dialogs.lastMessage().caption, kAlreadyRunningCaption);
    EXPECT_TRUE(first.running()) << "the first start goes on";
}
