// The start of the player as two real processes: the program itself runs first, in a program
// folder of its own, and this test makes the second start the way the program's entry does.
#include "PlayerFixture.h"
#include "PlayerStart.h"
#include "ProductTitle.h"
#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

// The real player, started from a copy in a program folder without language.ini, so that it
// waits in its language chooser until it is ended.
class RunningPlayerProgram {
public:
    explicit RunningPlayerProgram(const QString& runtimeFolder)
    {
        const QString program = folder_.filePath(QStringLiteral("Brenvik"));
        copied_ = QFile::copy(QStringLiteral(TEST_PROGRAM_DIR "/Brenvik"), program);
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("LUMARRA_REGISTRY_MACHINE"),
                   folder_.filePath(QStringLiteral("machine.json")));
        env.insert(QStringLiteral("LUMARRA_AUTOSTART_DIR"),
                   folder_.filePath(QStringLiteral("autostart")));
        process_.setProcessEnvironment(env);
        process_.setProgram(program);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        if (copied_)
            process_.start();
        process_.waitForStarted(30000);
    }
    ~RunningPlayerProgram()
    {
        process_.kill();
        process_.waitForFinished();
    }
    bool running() const { return copied_ && process_.state() == QProcess::Running; }
    bool languageChosen() const
    {
        return QFile::exists(folder_.filePath(QStringLiteral("language.ini")));
    }

private:
    QTemporaryDir folder_;
    QProcess process_;
    bool copied_ = false;
};

} // namespace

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
    EXPECT_FALSE(first.languageChosen()) << "still in the chooser";

    ScopedScriptedDialogs dialogs;
    SingleInstance second;
    EXPECT_FALSE(ClaimPlayerStart(second));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().text, kAlreadyRunningSimplified);
    EXPECT_EQ(dialogs.lastMessage().caption, kAlreadyRunningCaption);
    EXPECT_TRUE(first.running()) << "the first start goes on";
}
