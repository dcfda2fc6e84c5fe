#pragma once
// The play-list writer of the automatic and the manual page: it turns the rows of the page's
// preview grid into the timed list of play.mdb, as an every-day list or one list per checked
// weekday, after an optional back-up copy of play.mdb, while a progress window shows how far
// it has got.
#include "FieldValue.h"
#include "PreviewRows.h"

#include <QDate>
#include <QString>
#include <vector>

class TMainForm;
struct TimedListPage;

// The name of the day's back-up copy: the date in the short date format, its separators
// replaced by "-" so that it is one file name, and ".mdb".
QString BackupFileName(const QDate& today);
// Copies play.mdb of the program folder into its folder Backup (made when missing) under the
// day's name, replacing a copy of the same day; false when the folder or the copy fails.
bool MakeBackupCopy(const QString& programFolder, const QDate& today);

// The values of one playad row (index, begintime, playlist, mute, ad, and week for a weekday
// list) from a grid row; raises a DataError when the start is not a time.
std::vector<FieldValue> PlayadValues(const PreviewRow& row, int dayCode);

// The whole run of the writer on a page, with every box it shows. The old list goes and the
// new one is stored in one transaction, so that a run that fails keeps the old list. Failures
// before the rows are written reach the caller.
void RunPlayListWriter(TMainForm& form, const TimedListPage& page);

// The text shown when the back-up copy cannot be made (its folder, or the copy itself).
inline const QString kBackupFailedText =
    QStringLiteral("备份播放列表失败。请确认硬盘未满并可写入！");
