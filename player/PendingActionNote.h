#pragma once
// The names of the system actions and the pending-action note of status panel 1 at start-up.
#include <QDateTime>
#include <QString>
#include <QStringList>

// The name of a system action code: FStatusText entries 3 to 7 for codes 0 to 4, the digits
// of any other number.
QString SystemActionName(const QString& code, const QStringList& statusTexts);

// Status panel 1 at start-up from [Option] End, Date, Time and Schedule (each already read):
// the end-of-list action when End holds an action code, else the dated action when it still
// lies ahead; a value that is no action code names nothing.
QString PendingActionNote(const QString& end, const QString& date, const QString& time,
                          const QString& schedule, const QDateTime& now,
                          const QStringList& statusTexts);
