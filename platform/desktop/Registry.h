#pragma once
// The registry: string values addressed by a root, a key path such as
// "Software\Microsoft\Windows\CurrentVersion\Run" and a value name; key paths and value names
// compare without regard to case. The values live in small store files, one per user for
// HKEY_CURRENT_USER and one for the machine for HKEY_LOCAL_MACHINE. The values of the
// machine's Run key are autostart entries instead (AutostartEntry.h): written to the
// system-wide autostart folder where this user may write it, else to the user's own autostart
// folder, which starts the program in this user's sessions; a value is removed from both.
// Opening that key for writing needs the right to write one of the two folders.
#include <QString>
#include <optional>

enum class RegistryRoot { HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER };

inline const QString kRunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
inline const QString kExtensionsKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Extensions");

// Where the values live. The defaults can be moved by environment variables (for tests and
// trial installs): LUMARRA_REGISTRY_USER, LUMARRA_REGISTRY_MACHINE and LUMARRA_AUTOSTART_DIR.
struct RegistryLocations {
    QString userStore;           // default: $XDG_CONFIG_HOME/lumarra/registry.json
    QString machineStore;        // default: /etc/lumarra/registry.json
    QString autostartFolder;     // default: /etc/xdg/autostart
    QString userAutostartFolder; // default: $XDG_CONFIG_HOME/autostart; empty: none

    static RegistryLocations Default();
};

class Registry {
public:
    explicit Registry(RegistryRoot root,
                      RegistryLocations locations = RegistryLocations::Default());

    // Opens `key` for reading and writing; with `canCreate` a missing key is created. False
    // when the key is missing (and not created) or cannot be changed; LastError() says why.
    bool OpenKey(const QString& key, bool canCreate);
    // Opens an existing key for reading only.
    bool OpenKeyReadOnly(const QString& key);
    void CloseKey();

    // Nothing when no key is open or the value is missing.
    std::optional<QString> ReadString(const QString& name);
    bool ValueExists(const QString& name);
    // False, with the reason in LastError(), when no key is open for writing or the change
    // could not be made. Deleting a value that does not exist fails too.
    bool WriteString(const QString& name, const QString& value);
    bool DeleteValue(const QString& name);

    const QString& LastError() const { return lastError_; }

private:
    enum class Access { None, Read, ReadWrite };

    bool isRunKey() const;
    QString storeFile() const;
    // The Run key's entry for a value in the machine-wide folder and in the user's own.
    QStringList runEntryFiles(const QString& name) const;

    RegistryRoot root_;
    RegistryLocations locations_;
    QString key_;
    Access access_ = Access::None;
    QString lastError_;
};

// For the set-up: makes HKEY_CURRENT_USER "...\Extensions" value "mdb" name the maintenance
// command `program` (in double quotes when it holds a blank) unless the value already holds
// a command. False, with the reason in `error`, when it could not be written.
bool RegisterDatabaseCommand(const QString& program, QString* error = nullptr,
                             const RegistryLocations& locations = RegistryLocations::Default());
