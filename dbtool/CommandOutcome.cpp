/*
 * Runs the maintenance command as a separate process and turns its outcome into a message for the
 * operator. StartCommand calls done when the process finishes or fails to start. FailureReason
 * checks the outcome against the files on disk and returns the first cause that applies, or an
 * empty text on success.
 */
#include "CommandOutcome.h"
#include "CommandReport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace quarsel {

namespace {

const QString kSourceMissing = QStringLiteral("找不到要处理的数据库文件：");
const QString kNotPlayList =
    QStringLiteral("所选文件不是可以处理的播放列表数据库（不是数据库文件，或数据库已损坏）：");
const QString kTargetFolder =
    QStringLiteral("无法在目标文件夹中写入文件，请确认该文件夹存在并可写入：");
const QString kNotDone = QStringLiteral("无法读写数据库文件，可能正被其他程序使用，或硬盘已满：");
const QString kCommandEnded = QStringLiteral("数据库维护命令异常结束，数据库未作改动。");

bool folderTakesFiles(const QString& target)
{
    // The absolute folder of the target must exist and be writable.
    const QFileInfo folder(QFileInfo(target).absolutePath());
    return folder.isDir() && folder.isWritable();
}

} // namespace

QString FailureReason(const CommandOutcome& outcome, const QString& source, const QString& target)
{
    // exitStatus holds the process exit code, and finished is true only for a normal exit; success
    // needs both and an exit code of 0.
    if (outcome.started && outcome.finished && outcome.exitStatus == 0)
        return QString();
    // An abnormal end or exit code 2 means the database was left untouched, whatever the files
    // show.
    if (!outcome.finished || outcome.exitStatus == 2)
        return kCommandEnded;
    // A missing source is checked before exit code 1, so it takes precedence over "not a play
    // list".
    if (!QFileInfo(source).isFile())
        return kSourceMissing + QDir::toNativeSeparators(source);
    if (outcome.exitStatus == 1)
        return kNotPlayList + QDir::toNativeSeparators(source);
    // Only commands with a target, such as a conversion, are checked for a writable target folder.
    if (!target.isEmpty() && !folderTakesFiles(target))
        return kTargetFolder + QDir::toNativeSeparators(QFileInfo(target).absolutePath());
    // A fault named in the command's report text comes before the general read/write message.
    if (const QString fault = ReportedFault(outcome.report); !fault.isEmpty())
        return fault;
    // Names the target when there is one, else the source.
    return kNotDone + QDir::toNativeSeparators(target.isEmpty() ? source : target);
}

void StartCommand(const QString& program, const QStringList& arguments, CommandDone done)
{
    // The process lives until it has ended, whatever happens to the window meanwhile.
    auto* process = new QProcess;
    // Error output goes to this program's own error channel; only standard output becomes the
    // report.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    auto finish = [process, done = std::move(done)](const CommandOutcome& outcome) {
        const CommandDone tell = done; // the connections holding this go now
        process->disconnect();
        // deleteLater defers deletion to the event loop, so the process stays valid while this
        // signal handler runs.
        process->deleteLater();
        tell(outcome);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, finish](int exitCode, QProcess::ExitStatus status) {
                         // The report is read in one piece after the end and decoded as UTF-8.
                         finish({true, status == QProcess::NormalExit, exitCode,
                                 QString::fromUtf8(process->readAllStandardOutput())});
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [finish](QProcess::ProcessError error) {
                         // Only a failed start ends the command here; a crash also emits finished,
                         // which reports it.
                         if (error == QProcess::FailedToStart)
                             finish({});
                     });
    // Opened read-only: nothing is written to the command's input.
    process->start(program, arguments, QIODevice::ReadOnly);
}

} // namespace quarsel
