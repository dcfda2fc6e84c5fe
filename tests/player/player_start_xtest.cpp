// The player program on an X display as the operator starts it, with a settings file that
// names a background picture which never answers (a named pipe at its name, as a picture on a
// share that hangs would be): the player refuses it at once with its message, and its window
// comes up and answers later starts, instead of waiting on the picture for ever.
#include "MessageText.h"
#include "PlayerFixture.h"
#include "PlayerProgram.h"
#include "ProductTitle.h"
#include "SingleInstance.h"
#include "WindowTitles.h"

#include <QDeadlineTimer>
#include <QTest>
#include <sys/stat.h>

TEST(PlayerStartOnScreen, APictureThatNeverAnswersIsRefusedAtOnce)
{
    QTemporaryDir runtime;
    ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", runtime.path());
    RunningPlayerProgram player(runtime.path(), [](const QString& folder) {
        QDir(folder).mkpath(QStringLiteral("Language"));
        for (const char* name : {"CSimplified.ini", "CTradition.ini"})
            QFile::copy(QStringLiteral(TEST_PROGRAM_DIR "/Language/") + name,
                        QDir(folder).filePath(QStringLiteral("Language/")) + name);
        QFile::copy(QStringLiteral(TEST_PROGRAM_DIR "/play.mdb"),
                    QDir(folder).filePath(QStringLiteral("play.mdb")));
        const QString picture = QDir(folder).filePath(QStringLiteral("back.png"));
        ::mkfifo(QFile::encodeName(picture).constData(), 0600);
        QFile language(QDir(folder).filePath(QStringLiteral("language.ini")));
        language.open(QIODevice::WriteOnly);
        language.write("[Language]\nlanguage=0\n");
        QFile options(QDir(folder).filePath(QStringLiteral("option.ini")));
        options.open(QIODevice::WriteOnly);
        options.write(("[Option]\nAuto=0\n[BackGround]\nPicture=" + picture + "\n").toUtf8());
    });
    ASSERT_TRUE(player.running());

    // The box of the picture that cannot be loaded, under the player's general caption.
    QString caption;
    {
        ScratchProgramFolder delivered; // the captions as the delivered language file has them
        delivered.copyDeliveredLanguageFiles();
        caption = GetMessageText(QStringLiteral("A245"), 0);
    }
    QStringList titles;
    QDeadlineTimer deadline(60000);
    while (!titles.contains(caption) && !deadline.hasExpired() && player.running()) {
        QTest::qWait(250);
        titles = WindowTitles();
    }
    EXPECT_EQ(titles.filter(caption), QStringList{caption})
        << titles.join(QStringLiteral(" | ")).toStdString();

    // The player answers a later start: the window it would bring up is that of a live player.
    EXPECT_TRUE(FindWindowByTitle(kProductTitleSimplified)) << "the player does not answer";
    EXPECT_TRUE(player.running());
}
