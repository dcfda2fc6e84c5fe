#pragma once
// The system-wide autostart entries that stand for the values of the registry key
// HKEY_LOCAL_MACHINE "Software\Microsoft\Windows\CurrentVersion\Run": one XDG desktop entry
// per value, whose Exec line starts the program the value names. The text of an entry and the
// quoting of its Exec line follow the freedesktop.org Desktop Entry standard.
#include <QString>
#include <QStringList>
#include <optional>

// The Exec value, as written in the file, that starts `program` without arguments.
QString DesktopExecValue(const QString& program);

// The arguments of an Exec value as written in a file; nothing when its quoting is broken.
std::optional<QStringList> DesktopExecArguments(const QString& execValue);

// The file name of the entry for a value name. Value names compare without regard to case,
// as registry names do, so names differing only in case share one entry.
QString AutostartEntryFileName(const QString& valueName);

// The whole entry for a value.
QByteArray AutostartEntryText(const QString& valueName, const QString& program);

// The program an entry starts: its Exec line's arguments joined by blanks (a single argument,
// for the entries written here). Nothing when the entry has no usable Exec line.
std::optional<QString> AutostartEntryProgram(const QByteArray& entryText);
