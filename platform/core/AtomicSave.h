#pragma once
// Files replaced atomically: the new content goes to a temporary file beside the target, is
// flushed to disk and renamed over the target, and the folder is flushed so that the rename
// lasts too. Readers see either the old file or the new one, never a part; when anything
// fails, the old file stays as it was and the temporary file is removed.
#include <QByteArray>
#include <QString>
#include <sys/types.h>

// The permissions a new file of this process gets: 0666 less the umask.
mode_t NewFilePermissions();

// One save in progress, for callers that write the temporary file themselves or through
// another library (by its path) before they commit it.
class AtomicSave {
public:
    // The step that failed, so that a caller can report in its own words.
    enum class Step { None, Create, Write, Flush, Replace, OpenFolder, FlushFolder };
    // The new file keeps the permissions of the file it replaces; a new file gets
    // NewFilePermissions().
    static constexpr int KeepPermissions = -1;
    // What becomes of a symbolic link at the target: replaced by the new file, or followed so
    // that the file it names is replaced and the link stays.
    enum class Link { Replace, Follow };

    // Creates the empty temporary file beside target with the given permissions (a mode such
    // as 0600, or KeepPermissions). isOpen() tells whether that worked.
    explicit AtomicSave(const QString& target, int permissions = KeepPermissions,
                        Link link = Link::Replace);
    ~AtomicSave();
    AtomicSave(const AtomicSave&) = delete;
    AtomicSave& operator=(const AtomicSave&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const QString& target() const { return target_; }
    const QString& temporaryPath() const { return temporary_; }

    // Appends bytes to the temporary file.
    bool write(const QByteArray& bytes);
    // Flushes the temporary file and renames it over the target. True once the target holds
    // the new content; a failure to flush the folder afterwards is still noted in failedStep().
    bool commit();

    // The step that failed last, and the system's reason.
    Step failedStep() const { return failedStep_; }
    int errorNumber() const { return errno_; }
    QString errorString() const;

private:
    bool fail(Step step);
    void flushFolder();

    QString target_;
    QString temporary_;
    int fd_ = -1;
    bool committed_ = false;
    Step failedStep_ = Step::None;
    int errno_ = 0;
};

// Saves bytes as the whole content of path in one AtomicSave. On failure returns false and
// sets *error (when given) to the system's reason; the old file is then as it was. A failure
// to flush the folder after the rename does not count: the file has been replaced.
bool SaveFileAtomically(const QString& path, const QByteArray& bytes,
                        int permissions = AtomicSave::KeepPermissions, QString* error = nullptr,
                        AtomicSave::Link link = AtomicSave::Link::Replace);
