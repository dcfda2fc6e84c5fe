// The Quarsel program on a real X display: its message boxes carry their captions exactly as
// written, with nothing of the program's name added to the window title.
#include "WindowTitles.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(QuarselCaptions, TheMessageBoxCaptionIsExactlyAsWritten)
{
    // No command for .mdb files is registered: the tool says so at start under "出错提示".
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QProcess quarsel;
    quarsel.setProcessEnvironment(environment);
    quarsel.start(QStringLiteral(TEST_PROGRAM_DIR "/Quarsel"), {});
    ASSERT_TRUE(quarsel.waitForStarted(10000)) << quarsel.errorString().toStdString();

    const QString caption = QStringLiteral("出错提示");
    QStringList titles;
    for (int waited = 0; waited < 60000 && !titles.contains(caption); waited += 250) {
        QTest::qWait(250);
        titles = WindowTitles();
        if (std::any_of(titles.begin(), titles.end(),
                        [&](const QString& t) { return t.startsWith(caption); }))
            break;
    }
    quarsel.kill();
    quarsel.waitForFinished(10000);
    const QStringList boxes = titles.filter(caption);
    EXPECT_EQ(boxes, QStringList({caption})) << titles.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
