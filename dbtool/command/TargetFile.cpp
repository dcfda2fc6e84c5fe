/*
 * Wraps AtomicSave to create a target's temporary file beside it and turns each AtomicSave failure
 * into a Failure naming the file involved, with the fault taken from the system error.
 */
#include "TargetFile.h"
#include "Failure.h"
#include <QFile>
#include <filesystem>

namespace dbcompact {

namespace {

std::string folderOf(const std::string& path)
{
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent, so its folder is the current one.
    return folder.empty() ? "." : folder;
}

} // namespace

TargetFile::TargetFile(const std::string& target)
    : target_(target), save_(QFile::decodeName(target.c_str()), int(NewFilePermissions()))
{
    if (!save_.isOpen())
        throw Failure(
            ExitFailed,
            target + ": cannot create a file beside it: " + save_.errorString().toStdString(),
            FaultOfSystemError(save_.errorNumber(), Fault::Unwritable), target);
    temporary_ = QFile::encodeName(save_.temporaryPath()).toStdString();
}

void TargetFile::commit()
{
    if (!save_.commit()) {
        const std::string why = ": " + save_.errorString().toStdString();
        const Fault fault = FaultOfSystemError(save_.errorNumber(), Fault::Unwritable);
        // Only a failed rename names the target in the message; any other failure is reported
        // against the temporary file.
        if (save_.failedStep() == AtomicSave::Step::Replace)
            throw Failure(ExitFailed, target_ + ": cannot replace" + why, fault, target_);
        throw Failure(ExitFailed, temporary_ + ": cannot flush to disk" + why, fault, target_);
    }
    // The rename is done; it has not reached the disk for sure.
    const std::string folder = folderOf(target_);
    const std::string why = ": " + save_.errorString().toStdString();
    if (save_.failedStep() == AtomicSave::Step::OpenFolder)
        throw Failure(ExitFailed, folder + ": cannot open to flush" + why);
    if (save_.failedStep() == AtomicSave::Step::FlushFolder)
        throw Failure(ExitFailed, folder + ": cannot flush to disk" + why);
}

} // namespace dbcompact
