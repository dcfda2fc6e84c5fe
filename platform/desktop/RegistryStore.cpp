/*
 * Implements the file-backed store as one JSON object whose top-level names are full key paths,
 * each holding an object of value names and texts. Reads load the whole file on every call.
 * Changes go through Change, which makes the folder, takes the lock file, loads again, applies a
 * lambda and saves. FindName looks up names without regard to case and returns the spelling
 * already stored. This way a write with a different case updates the existing entry and does not
 * add a duplicate.
 */
#include "RegistryStore.h"

#include "AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <functional>

namespace {

// QLockFile::tryLock keeps retrying for up to 10 seconds before Change gives up.
constexpr int kLockWaitMs = 10000;

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The stored spelling of `wanted` among the names of `object`, compared without case.
std::optional<QString> FindName(const QJsonObject& object, const QString& wanted)
{
    // A linear scan. If the file holds two spellings of one name, the first in the object's key
    // order is returned.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().compare(wanted, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return std::nullopt;
}

// The whole store; an empty one when the file does not exist yet.
std::optional<QJsonObject> Load(const QString& file, QString* error)
{
    QFile in(file);
    // A missing file is an empty store, not an error, so reads from a fresh store report a missing
    // key instead.
    if (!in.exists())
        return QJsonObject();
    if (!in.open(QIODevice::ReadOnly)) {
        SetError(error, QStringLiteral("cannot read %1: %2").arg(file, in.errorString()));
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &parseError);
    // An unreadable or non-object file, such as a JSON array, is an error. Because Change stops
    // when Load fails, such a file is never overwritten.
    if (!document.isObject()) {
        SetError(
            error,
            QStringLiteral("%1 is not a registry store: %2").arg(file, parseError.errorString()));
        return std::nullopt;
    }
    return document.object();
}

bool Save(const QString& file, const QJsonObject& store, QString* error)
{
    // The machine's store is read by every user; the user's own holds nothing secret either.
    QString why;
    // The file is written with mode 0644 so that every user can read it.
    if (!SaveFileAtomically(file, QJsonDocument(store).toJson(QJsonDocument::Indented), 0644, &why,
                            AtomicSave::Link::Follow)) {
        SetError(error, QStringLiteral("cannot write %1: %2").arg(file, why));
        return false;
    }
    return true;
}

// Runs `change` on the store under its lock and saves the result when `change` says so.
bool Change(const QString& file, QString* error,
            const std::function<bool(QJsonObject&, QString*)>& change)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder)) {
        SetError(error, QStringLiteral("cannot create the folder %1").arg(folder));
        return false;
    }
    // The lock file sits beside the store, for example registry.json.lock. Loading only after
    // locking means the change applies to the latest contents, not to a copy read earlier.
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs)) {
        SetError(error, QStringLiteral("cannot lock %1").arg(file));
        return false;
    }
    auto store = Load(file, error);
    // When `change` returns false, the file is left untouched and the error it set is kept.
    if (!store || !change(*store, error))
        return false;
    return Save(file, *store, error);
}

} // namespace

QString NormalizedKeyPath(const QString& key)
{
    // Splitting with SkipEmptyParts folds doubled separators, so "A\\\\B" gives "A\\B". An empty
    // path, or one made only of backslashes, gives an empty text.
    return key.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

RegistryStore::RegistryStore(QString file) : file_(std::move(file))
{
}

bool RegistryStore::keyExists(const QString& key, QString* error) const
{
    const auto store = Load(file_, error);
    if (!store)
        return false;
    const QString path = NormalizedKeyPath(key);
    // The trailing backslash makes "Software" match a stored "Software\Microsoft" but not
    // "SoftwareX".
    const QString below = path + u'\\';
    for (auto it = store->begin(); it != store->end(); ++it) {
        if (it.key().compare(path, Qt::CaseInsensitive) == 0
            || it.key().startsWith(below, Qt::CaseInsensitive))
            return true;
    }
    SetError(error, QStringLiteral("no key %1 in %2").arg(path, file_));
    return false;
}

std::optional<QString> RegistryStore::value(const QString& key, const QString& name,
                                            QString* error) const
{
    const auto store = Load(file_, error);
    if (!store)
        return std::nullopt;
    const QString path = NormalizedKeyPath(key);
    if (const auto storedKey = FindName(*store, path)) {
        // A stored entry that is not an object reads as an empty object, so its values count as
        // missing.
        const QJsonObject values = store->value(*storedKey).toObject();
        if (const auto storedName = FindName(values, name))
            return values.value(*storedName).toString();
    }
    SetError(error, QStringLiteral("no value \"%1\" under %2").arg(name, path));
    return std::nullopt;
}

bool RegistryStore::createKey(const QString& key, QString* error)
{
    const QString path = NormalizedKeyPath(key);
    return Change(file_, error, [&](QJsonObject& store, QString*) {
        // Succeeds whether or not the key was already there; in both cases the store is saved
        // again.
        if (!FindName(store, path))
            store.insert(path, QJsonObject());
        return true;
    });
}

bool RegistryStore::setValue(const QString& key, const QString& name, const QString& data,
                             QString* error)
{
    const QString path = NormalizedKeyPath(key);
    return Change(file_, error, [&](QJsonObject& store, QString*) {
        // Both a missing key and a missing value are created here, using the caller's spelling.
        // Existing spellings are reused, so writing "run" updates a stored "Run".
        const QString storedKey = FindName(store, path).value_or(path);
        QJsonObject values = store.value(storedKey).toObject();
        values.insert(FindName(values, name).value_or(name), data);
        store.insert(storedKey, values);
        return true;
    });
}

bool RegistryStore::removeValue(const QString& key, const QString& name, QString* error)
{
    const QString path = NormalizedKeyPath(key);
    return Change(file_, error, [&](QJsonObject& store, QString* why) {
        const auto storedKey = FindName(store, path);
        // With no such key, `values` is empty, so the check below returns before *storedKey is
        // used. Removing the last value leaves an empty key object, so the key still exists.
        QJsonObject values = storedKey ? store.value(*storedKey).toObject() : QJsonObject();
        const auto storedName = FindName(values, name);
        if (!storedName) {
            SetError(why, QStringLiteral("no value \"%1\" under %2").arg(name, path));
            return false;
        }
        values.remove(*storedName);
        store.insert(*storedKey, values);
        return true;
    });
}
