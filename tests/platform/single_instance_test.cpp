// The running program and the second start are two processes: this test program starts itself
// again, running only the helper test below, to play the running program.
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString kTitle = QStringLiteral("定时播放 — Player");

// A key of this test run only, so that neither a real program nor another test is met.
QString testKey(const char* name)
{
    return QStringLiteral("single-instance-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QString::fromLatin1(name));
}

QString socketPath(const QString& serverName)
{
    return QDir::isAbsolutePath(serverName) ? serverName : QDir::temp().filePath(serverName);
}

// The running program, in a process of its own. It reports on its standard output.
class FirstInstance {
public:
    FirstInstance(const QString& key, const QString& title)
    {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("SINGLE_INSTANCE_KEY", key);
        env.insert("SINGLE_INSTANCE_TITLE", title);
        process_.setProcessEnvironment(env);
        process_.setProgram(QCoreApplication::applicationFilePath());
        process_.setArguments({"--gtest_filter=SingleInstanceHelper.DISABLED_RunAsFirstInstance",
                               "--gtest_also_run_disabled_tests"});
        process_.start();
    }
    ~FirstInstance()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    // Waits for a line of the program's report; false when it does not come.
    bool waitForLine(const QByteArray& expected)
    {
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            while (process_.canReadLine()) {
                if (process_.readLine().trimmed() == expected)
                    return true;
            }
            if (process_.state() == QProcess::NotRunning)
                return false;
            process_.waitForReadyRead(100);
        }
        return false;
    }

    void send(const QString& line)
    {
        process_.write(line.toUtf8() + '\n');
        process_.waitForBytesWritten();
    }

    void crash()
    {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
};

void report(const char* line)
{
    std::fputs(line, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

} // namespace

// The running program: publishes a window under the given key and title; "title X" on its
// standard input renames the window; it reports "listening", "retitled" and "raised shown".
TEST(SingleInstanceHelper, DISABLED_RunAsFirstInstance)
{
    QWidget window;
    window.setWindowTitle(qEnvironmentVariable("SINGLE_INSTANCE_TITLE"));
    SingleInstance instance(qEnvironmentVariable("SINGLE_INSTANCE_KEY"));
    instance.publishWindow(&window);
    QObject::connect(&instance, &SingleInstance::raiseRequested, [&window] {
        report(window.isVisible() ? "raised shown" : "raised hidden");
    });
    ASSERT_TRUE(instance.listen()) << instance.errorString().toStdString();
    report("listening");

    QEventLoop loop;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[512];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            loop.quit();
            return;
        }
        const QString line = QString::fromUtf8(buffer, n).trimmed();
        if (line.startsWith("title ")) {
            window.setWindowTitle(line.mid(6));
            report("retitled");
        }
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);  // never outlive a lost test
    loop.exec();
}

TEST(SingleInstance, SecondStartFindsTheWindowByTitleAndBringsItToTop)
{
    const QString key = testKey("find");
    FirstInstance first(key, kTitle);
    ASSERT_TRUE(first.waitForLine("listening"));

    const TopLevelWindow found = FindWindowByTitle(kTitle, key);
    ASSERT_TRUE(found);
    EXPECT_FALSE(FindWindowByTitle(QStringLiteral("定時播放 — Player"), key));
    EXPECT_FALSE(FindWindowByTitle(QString(), key));
    EXPECT_FALSE(FindWindowByTitle(kTitle, testKey("nobody")));

    EXPECT_TRUE(BringWindowToTop(found));
    EXPECT_TRUE(first.waitForLine("raised shown"));
    EXPECT_FALSE(BringWindowToTop(TopLevelWindow{}));

    // A language switch renames the window: the new title is found, the old one no more.
    first.send(QStringLiteral("title 定時播放 — Player"));
    ASSERT_TRUE(first.waitForLine("retitled"));
    EXPECT_FALSE(FindWindowByTitle(kTitle, key));
    EXPECT_TRUE(FindWindowByTitle(QStringLiteral("定時播放 — Player"), key));
}

TEST(SingleInstance, LiveProgramKeepsItsSocket)
{
    const QString key = testKey("live");
    FirstInstance first(key, kTitle);
    ASSERT_TRUE(first.waitForLine("listening"));

    SingleInstance second(key);
    EXPECT_FALSE(second.listen());
    EXPECT_FALSE(second.errorString().isEmpty());
    EXPECT_TRUE(FindWindowByTitle(kTitle, key));
}

TEST(SingleInstance, SocketLeftByACrashDoesNotBlockTheNextStart)
{
    const QString key = testKey("crash");
    const QString path = socketPath(TopLevelWindowServerName(key));
    {
        FirstInstance first(key, kTitle);
        ASSERT_TRUE(first.waitForLine("listening"));
        first.crash();
    }
    ASSERT_TRUE(QFileInfo::exists(path)) << "a killed program leaves its socket file";
    EXPECT_FALSE(FindWindowByTitle(kTitle, key));

    SingleInstance next(key);
    ASSERT_TRUE(next.listen()) << next.errorString().toStdString();
    QLocalSocket probe;
    probe.connectToServer(next.serverName());
    EXPECT_TRUE(probe.waitForConnected(3000));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                                      | QFile::WriteOther;
    EXPECT_FALSE(QFileInfo(path).permissions() & others) << "only its user may connect";
}
