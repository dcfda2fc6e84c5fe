#pragma once
// The real player program, started from a copy in a program folder of its own with a private
// runtime folder (its single-instance socket), configuration and registry. What the folder
// holds besides the program is up to the test: without language.ini the player waits in its
// language chooser until it is ended.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

class RunningPlayerProgram {
public:
    // `prepare` fills the program folder (its path given) before the program starts.
    explicit RunningPlayerProgram(const QString& runtimeFolder,
                                  const std::function<void(const QString&)>& prepare = {})
    {
        const QString program = folder_.filePath(QStringLiteral("Brenvik"));
        copied_ = QFile::copy(QStringLiteral(TEST_PROGRAM_DIR "/Brenvik"), program);
        if (prepare)
            prepare(folder_.path());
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
    RunningPlayerProgram(const RunningPlayerProgram&) = delete;
    RunningPlayerProgram& operator=(const RunningPlayerProgram&) = delete;

    bool running() const { return copied_ && process_.state() == QProcess::Running; }
    QString path(const QString& name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
    QProcess process_;
    bool copied_ = false;
};
