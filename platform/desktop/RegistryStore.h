#pragma once
// One file of registry keys and their string values (a JSON object of key paths, each an
// object of value names and texts). Key paths and value names compare without regard to
// case, as in the registry; a key exists when it was created or a key below it was. Every
// call reads the file afresh, and every change is made under a lock file and written through
// a temporary file renamed over the old one, so that two programs never lose each other's
// changes and a crash never leaves half a file.
#include <QString>
#include <optional>

class RegistryStore {
public:
    explicit RegistryStore(QString file);

    const QString& file() const { return file_; }

    // Nothing for a missing store, key or value; `error` (when given) tells why.
    bool keyExists(const QString& key, QString* error = nullptr) const;
    std::optional<QString> value(const QString& key, const QString& name,
                                 QString* error = nullptr) const;

    // Each returns false with the reason in `error` when the store cannot be changed.
    bool createKey(const QString& key, QString* error = nullptr);
    bool setValue(const QString& key, const QString& name, const QString& data,
                  QString* error = nullptr);
    // False, with a reason, also when there is no such value.
    bool removeValue(const QString& key, const QString& name, QString* error = nullptr);

private:
    QString file_;
};

// "\Software\\Microsoft\" → "Software\Microsoft": no empty parts, no leading or trailing '\'.
QString NormalizedKeyPath(const QString& key);
