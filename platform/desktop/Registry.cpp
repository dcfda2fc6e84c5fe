/*
 * Maps registry-style calls onto files. Keys other than the machine's Run key are read from and
 * written to a RegistryStore, picked by root: the user store for HKEY_CURRENT_USER and the machine
 * store for HKEY_LOCAL_MACHINE. Values of the machine's Run key are autostart entry files kept in
 * two folders. A Registry must first be opened with OpenKey or OpenKeyReadOnly; only then can
 * ReadString, WriteString or DeleteValue be called. Each of those calls clears lastError_ and sets
 * it again on failure.
 */
#include "Registry.h"

#include "AtomicSave.h"
#include "AutostartEntry.h"
#include "RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {

// rw-r--r--: the owner writes, everyone reads.
constexpr int kEveryoneReads = 0644;

// An unset variable and one set to an empty text both give `fallback`.
QString FromEnvironment(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

// Only an absolute XDG_CONFIG_HOME is used; an empty or relative one falls back to ~/.config.
QString UserConfigFolder()
{
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(configured))
        return configured;
    return QDir::homePath() + QStringLiteral("/.config");
}

// Whether files can be made in `folder`: the folder, or the nearest folder above it that
// exists, is a folder this process may write to.
bool CanWriteInto(const QString& folder)
{
    // Walks upward until it finds a path that exists, so a store in a folder not made yet counts
    // as writable when its nearest existing ancestor is. For a missing /etc/lumarra, for example,
    // /etc is checked. The loop ends at the root, whose parent is itself.
    QString path = QFileInfo(folder).absoluteFilePath();
    for (;;) {
        const QFileInfo info(path);
        // Making an entry in a folder needs both write and search permission on it; access()
        // checks them for the real user id.
        if (info.exists())
            return info.isDir() && ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
        const QString parent = info.absolutePath();
        if (parent == path)
            return false;
        path = parent;
    }
}

} // namespace

RegistryLocations RegistryLocations::Default()
{
    return {
        FromEnvironment("LUMARRA_REGISTRY_USER",
                        UserConfigFolder() + QStringLiteral("/lumarra/registry.json")),
        FromEnvironment("LUMARRA_REGISTRY_MACHINE", QStringLiteral("/etc/lumarra/registry.json")),
        FromEnvironment("LUMARRA_AUTOSTART_DIR", QStringLiteral("/etc/xdg/autostart")),
        UserConfigFolder() + QStringLiteral("/autostart"),
    };
}

Registry::Registry(RegistryRoot root, RegistryLocations locations)
    : root_(root), locations_(std::move(locations))
{
}

bool Registry::isRunKey() const
{
    // Only HKEY_LOCAL_MACHINE's Run key is redirected; HKEY_CURRENT_USER's Run key is an ordinary
    // store key. The path is normalized first, so "\Software\...\Run\" matches too.
    return root_ == RegistryRoot::HKEY_LOCAL_MACHINE
           && NormalizedKeyPath(key_).compare(kRunKey, Qt::CaseInsensitive) == 0;
}

QString Registry::storeFile() const
{
    return root_ == RegistryRoot::HKEY_LOCAL_MACHINE ? locations_.machineStore
                                                     : locations_.userStore;
}

QStringList Registry::runEntryFiles(const QString& name) const
{
    // The machine-wide file comes first and the user's file last; ReadString and WriteString rely
    // on this order. With no user folder there is one element, so first() and last() are the same
    // file.
    QStringList files{QDir(locations_.autostartFolder).filePath(AutostartEntryFileName(name))};
    if (!locations_.userAutostartFolder.isEmpty())
        files << QDir(locations_.userAutostartFolder).filePath(AutostartEntryFileName(name));
    return files;
}

bool Registry::OpenKey(const QString& key, bool canCreate)
{
    // Closing first means a failed open leaves no key open. Error texts are set after CloseKey has
    // cleared lastError_.
    CloseKey();
    key_ = NormalizedKeyPath(key);
    // The Run key always exists; changing it means changing one of the autostart folders.
    if (isRunKey()) {
        // Either folder is enough. An empty userAutostartFolder counts as not writable.
        if (!CanWriteInto(locations_.autostartFolder)
            && (locations_.userAutostartFolder.isEmpty()
                || !CanWriteInto(locations_.userAutostartFolder))) {
            lastError_ = QStringLiteral("no right to change %1 nor %2")
                             .arg(locations_.autostartFolder, locations_.userAutostartFolder);
            return false;
        }
    } else if (const QString folder = QFileInfo(storeFile()).absolutePath();
               !CanWriteInto(folder)) {
        lastError_ = QStringLiteral("no right to change %1").arg(folder);
        return false;
    }
    if (!isRunKey()) {
        RegistryStore store(storeFile());
        QString why;
        // A missing key is created only with `canCreate`. createKey reports its failure straight
        // into lastError_. Without `canCreate`, the reason keyExists gave in `why` is passed on.
        if (!store.keyExists(key_, &why) && (!canCreate || !store.createKey(key_, &lastError_))) {
            if (!canCreate)
                lastError_ = why;
            return false;
        }
    }
    // The Run key needs no existence check; it is treated as always present.
    access_ = Access::ReadWrite;
    return true;
}

bool Registry::OpenKeyReadOnly(const QString& key)
{
    CloseKey();
    key_ = NormalizedKeyPath(key);
    // A read-only open needs no write right; the Run key opens even when neither folder exists.
    if (!isRunKey() && !RegistryStore(storeFile()).keyExists(key_, &lastError_))
        return false;
    access_ = Access::Read;
    return true;
}

void Registry::CloseKey()
{
    key_.clear();
    access_ = Access::None;
    lastError_.clear();
}

std::optional<QString> Registry::ReadString(const QString& name)
{
    lastError_.clear();
    if (access_ == Access::None) {
        lastError_ = QStringLiteral("no key is open");
        return std::nullopt;
    }
    if (!isRunKey())
        return RegistryStore(storeFile()).value(key_, name, &lastError_);

    // The user's own entry takes the place of a machine-wide one of the same name.
    const QStringList files = runEntryFiles(name);
    // The user's file wins when it exists, otherwise the machine-wide one is read. When neither
    // exists the open fails and the value counts as missing.
    QFile entry(QFile::exists(files.last()) ? files.last() : files.first());
    if (!entry.open(QIODevice::ReadOnly)) {
        lastError_ = QStringLiteral("no value \"%1\" under %2").arg(name, key_);
        return std::nullopt;
    }
    const auto program = AutostartEntryProgram(entry.readAll());
    if (!program)
        lastError_ = QStringLiteral("%1 starts no program").arg(entry.fileName());
    return program;
}

bool Registry::ValueExists(const QString& name)
{
    // LastError() is left as ReadString set it, so a false result still carries a reason.
    return ReadString(name).has_value();
}

bool Registry::WriteString(const QString& name, const QString& value)
{
    lastError_.clear();
    if (access_ != Access::ReadWrite) {
        lastError_ = QStringLiteral("no key is open for writing");
        return false;
    }
    if (!isRunKey())
        return RegistryStore(storeFile()).setValue(key_, name, value, &lastError_);

    // The folder is chosen by the write right held now, not by which folder let OpenKey succeed.
    const bool machineWide = CanWriteInto(locations_.autostartFolder);
    const QString folder =
        machineWide ? locations_.autostartFolder : locations_.userAutostartFolder;
    const QString entry = QDir(folder).filePath(AutostartEntryFileName(name));
    QString why;
    // Every user's session reads the entry, whatever the writer's umask.
    if (!QDir().mkpath(folder)
        || !SaveFileAtomically(entry, AutostartEntryText(name, value), kEveryoneReads, &why,
                               AtomicSave::Link::Follow)) {
        lastError_ = QStringLiteral("cannot write %1: %2").arg(entry, why);
        return false;
    }
    // A user's own entry of an earlier write would take the place of the machine-wide one.
    if (machineWide && runEntryFiles(name).size() > 1)
        QFile::remove(runEntryFiles(name).last());
    return true;
}

bool Registry::DeleteValue(const QString& name)
{
    lastError_.clear();
    if (access_ != Access::ReadWrite) {
        lastError_ = QStringLiteral("no key is open for writing");
        return false;
    }
    if (!isRunKey())
        return RegistryStore(storeFile()).removeValue(key_, name, &lastError_);

    // The value is deleted from both folders. The call fails when neither file existed, or when
    // any removal failed; lastError_ then holds the last removal error.
    bool found = false;
    bool removed = true;
    for (const QString& file : runEntryFiles(name)) {
        QFile entry(file);
        if (!entry.exists())
            continue;
        found = true;
        if (!entry.remove()) {
            lastError_ = QStringLiteral("cannot remove %1: %2").arg(file, entry.errorString());
            removed = false;
        }
    }
    if (!found)
        lastError_ = QStringLiteral("no value \"%1\" under %2").arg(name, key_);
    return found && removed;
}

bool RegisterDatabaseCommand(const QString& program, QString* error,
                             const RegistryLocations& locations)
{
    // Uses the per-user store and creates the Extensions key when it is missing.
    Registry registry(RegistryRoot::HKEY_CURRENT_USER, locations);
    const bool opened = registry.OpenKey(kExtensionsKey, true);
    // A non-empty value already stored counts as success and is not changed. A failed read simply
    // falls through to writing.
    if (opened && !registry.ReadString(QStringLiteral("mdb")).value_or(QString()).isEmpty())
        return true;
    // For example, "/opt/a b/tool" becomes "\"/opt/a b/tool\"", while "/opt/tool" stays as it is.
    const QString command = program.contains(u' ') ? u'"' + program + u'"' : program;
    if (opened && registry.WriteString(QStringLiteral("mdb"), command))
        return true;
    // If OpenKey failed, LastError() still holds the reason for that failure.
    if (error)
        *error = registry.LastError();
    return false;
}
