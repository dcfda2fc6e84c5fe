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
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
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

// Sets (or, with a null value, removes) an environment variable for its lifetime.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), previous_(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (previous_.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, previous_);
    }

private:
    const char* name_;
    QByteArray previous_;
};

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
// standard input renames the window, "show" shows it and "minimize" minimises it; it reports
// "listening", "retitled", "shown", "minimized", and on a request to come to the top how the
// window then is ("raised hidden", "raised minimized", "raised shown").
TEST(SingleInstanceHelper, DISABLED_RunAsFirstInstance)
{
    QWidget window;
    window.setWindowTitle(qEnvironmentVariable("SINGLE_INSTANCE_TITLE"));
    SingleInstance instance(qEnvironmentVariable("SINGLE_INSTANCE_KEY"));
    instance.publishWindow(&window);
    QObject::connect(&instance, &SingleInstance::raiseRequested, [&window] {
        report(!window.isVisible()    ? "raised hidden"
               : window.isMinimized() ? "raised minimized"
                                      : "raised shown");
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
        } else if (line == "show") {
            window.showNormal();
            report("shown");
        } else if (line == "minimize") {
            window.showMinimized();
            report("minimized");
        }
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit); // never outlive a lost test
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

    // To the top as it is: hidden in the tray it stays hidden, minimised it stays minimised.
    const struct {
        const char* command;
        const char* done;
        const char* raised;
    } states[] = {{nullptr, nullptr, "raised hidden"},
                  {"minimize", "minimized", "raised minimized"},
                  {"show", "shown", "raised shown"}};
    for (const auto& state : states) {
        if (state.command) {
            first.send(QString::fromLatin1(state.command));
            ASSERT_TRUE(first.waitForLine(state.done));
        }
        EXPECT_TRUE(BringWindowToTop(found));
        EXPECT_TRUE(first.waitForLine(state.raised)) << state.raised;
    }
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
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFileInfo(path).permissions() & others) << "only its user may connect";
}

TEST(SingleInstance, WithoutRuntimeFolderTheSocketLiesInAFolderOfTheUsersOwn)
{
    QTemporaryDir temp;
    QTemporaryDir cache;
    ScopedVariable noRuntime("XDG_RUNTIME_DIR", QByteArray());
    ScopedVariable tmp("TMPDIR", QFile::encodeName(temp.path()));
    ScopedVariable cacheHome("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const QString folderName = QStringLiteral("lumarra-%1").arg(getuid());
    const QString shared = QDir(temp.path()).filePath(folderName);
    const QString own = QDir(cache.path()).filePath(folderName);
    const QString key = testKey("private");

    // What another user may have left under the name in the shared temporary folder.
    const struct {
        const char* what;
        std::function<void()> make;
        QString expectedFolder;
    } cases[] = {
        {"nothing", [] {}, shared},
        {"a folder others may enter",
         [&] {
             QDir().mkdir(shared);
             ::chmod(QFile::encodeName(shared).constData(), 0777);
         },
         own},
        {"a link to a folder of the user's",
         [&] {
             QDir().mkdir(temp.filePath("mine"));
             ::chmod(QFile::encodeName(temp.filePath("mine")).constData(), 0700);
             QFile::link(temp.filePath("mine"), shared);
         },
         own},
        {"another user's folder",
         [&] {
             QDir().mkdir(shared);
             ::chmod(QFile::encodeName(shared).constData(), 0700);
             // Only root can give a folder away; others test the other cases.
             if (::chown(QFile::encodeName(shared).constData(), getuid() + 1, getgid()) != 0)
                 QDir(shared).removeRecursively();
         },
         own},
    };
    for (const auto& c : cases) {
        QDir(shared).removeRecursively();
        QFile::remove(shared);
        QDir(own).removeRecursively();
        c.make();
        const QString expected = QFileInfo::exists(shared) ? c.expectedFolder : shared;
        const QString name = TopLevelWindowServerName(key);
        EXPECT_EQ(QFileInfo(name).absolutePath(), expected) << c.what;
        struct stat info;
        ASSERT_EQ(::lstat(QFile::encodeName(expected).constData(), &info), 0) << c.what;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << c.what;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << c.what;
        EXPECT_EQ(info.st_uid, getuid()) << c.what;

        SingleInstance instance(key);
        instance.setTitleSource([] { return kTitle; });
        ASSERT_TRUE(instance.listen()) << c.what << instance.errorString().toStdString();
        EXPECT_EQ(instance.serverName(), name);
    }
}
