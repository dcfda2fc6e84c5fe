#pragma once
// The command registered for play-list database files: the registry value mdb under
// HKEY_CURRENT_USER "Software\Microsoft\Windows\CurrentVersion\Extensions". The set-up writes
// it, naming the maintenance command installed in the program folder.
#include <QString>

namespace quarsel {

inline const QString kMdbValue = QStringLiteral("mdb");

// The value as stored; empty when the key or the value is missing. The key is never created.
QString ReadMdbCommand();

} // namespace quarsel
