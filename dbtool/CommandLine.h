#pragma once
// The command lines Quarsel gives the maintenance command, and how such a line becomes an
// argument list. The line is never given to a shell: it is split here by the quoting rules of
// the platform the tool was designed for, so that a path stands whole however many blanks it
// holds.
#include <QString>
#include <QStringList>

namespace quarsel {

// The switches of the three commands.
inline const QString kCompactSwitch = QStringLiteral("/compact");
inline const QString kConvertSwitch = QStringLiteral("/convert");

// A path enclosed in double-quote characters. A double quote inside the path, and backslashes
// just before one or before the closing quote, are escaped with backslashes, so that
// SplitCommandLine gives the path back unchanged (such paths cannot occur where the design
// comes from, so any other path reads exactly "<path>").
QString QuotedPath(const QString& path);

// cmd, a blank, the quoted source, a blank and the switch; then, when a target is given, a
// blank and the quoted target. cmd is used unchanged.
QString MaintenanceCommandLine(const QString& cmd, const QString& source, const QString& switchText,
                               const QString& target = QString());

// Splits a command line into arguments: blanks and tabs separate them outside double quotes;
// a double quote begins or ends a quoted part; "" inside a quoted part stands for one quote;
// 2n backslashes before a quote give n backslashes and the quote keeps its meaning, 2n+1 give
// n backslashes and a literal quote; other backslashes stand for themselves. A quoted empty
// text is an empty argument.
QStringList SplitCommandLine(const QString& line);

} // namespace quarsel
