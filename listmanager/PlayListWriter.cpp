#include "PlayListWriter.h"

#include "Clock.h"
#include "Creatdata.h"
#include "DataConnection.h"
#include "DataError.h"
#include "DataSet.h"
#include "DataTransaction.h"
#include "DatabaseCopy.h"
#include "InterfaceLanguage.h"
#include "ListModeChecks.h"
#include "LocaleFormat.h"
#include "Main.h"
#include "ProgramFolder.h"
#include "TimeCode.h"
#include "TimedListPage.h"
#include "WriteFailure.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <memory>

namespace {

const QString kWriterCaption = QStringLiteral("创建播放列表");

// The progress caption with the day box's caption: "正在创建播放列表：星期一".
QString DayCaption(const QString& progressCaption, const QCheckBox* box)
{
    return progressCaption + QStringLiteral("：") + box->text();
}

// The grid row and day code being stored; row 0 when none is.
struct WritePosition {
    int32_t row = 0;
    int dayCode = 0;
};

// Appends every grid row for one day code, moving the bar after each row.
void AppendRows(DataSet& query, const PreviewRows& rows, int dayCode, TForm3& progress,
                WritePosition& at)
{
    const int32_t count = rows.DataRowCount();
    at.dayCode = dayCode;
    for (int32_t r = 1; r <= count; ++r) {
        at.row = r;
        query.appendRecord(PlayadValues(rows.Row(r), dayCode));
        progress.SetProgress(static_cast<int>(int64_t(r) * 1000 / count));
    }
    at.row = 0;
}

} // namespace

QString BackupFileName(const QDate& today)
{
    QString name = DateToStr(today);
    name.replace(localeFormats().dateSeparator, u'-');
    name.replace(u'/', u'-');
    name.replace(u'\\', u'-');
    return name + QStringLiteral(".mdb");
}

bool MakeBackupCopy(const QString& programFolder, const QDate& today)
{
    const QDir folder(programFolder);
    const QString backup = folder.filePath(QStringLiteral("Backup"));
    if (!QDir().mkpath(backup))
        return false;
    // Through SQLite: rows committed but still in the log are part of the copy, which is
    // self-contained, so that it opens from anywhere it is put.
    try {
        ArchiveDatabase(folder.filePath(QStringLiteral("play.mdb")),
                        QDir(backup).filePath(BackupFileName(today)));
        return true;
    } catch (const DataError&) {
        return false;
    }
}

std::vector<FieldValue> PlayadValues(const PreviewRow& row, int dayCode)
{
    const QString& start = row[kColStart];
    const std::optional<QDateTime> begin = StrToDateTime(start);
    if (!begin)
        throw DataError(LayerText("'%1' is not a valid date and time").arg(start));
    std::vector<FieldValue> values = {MakeTimeCode(dayCode, begin->time()), *begin, row[kColFile],
                                      row[kColMute] == kMuteMark, row[kColCaption]};
    if (dayCode != 0)
        values.emplace_back(WeekName[static_cast<size_t>(dayCode)]);
    return values;
}

void RunPlayListWriter(TMainForm& f, const TimedListPage& page)
{
    const PreviewRows& rows = page.grid->rows();
    // 1. An empty grid.
    if (rows.Cell(kColFile, 1).trimmed().isEmpty()) {
        ShowKeyedMessage(PageMessage({QStringLiteral("B5")}, {}, {}, MessageIcon::Error),
                         f.FLanguage, f.FMessageText);
        return;
    }
    // 2. Every row of the manual page needs a start time.
    if (page.manual) {
        for (int32_t r = 1; r < rows.RowCount(); ++r) {
            if (rows.Cell(kColStart, r).isEmpty()) {
                ShowStartTimeBox(f, true);
                return;
            }
        }
    }
    // 3. The append-mode check, as if no control had sent it.
    CheckAppendMode(f, page, false);
    // 4., 5. The back-up question and copy.
    KeyedMessage question =
        PageMessage({QStringLiteral("B6"), QStringLiteral("B61"), QStringLiteral("B62")},
                    QStringLiteral("\n\n"), kWriterCaption, MessageIcon::Question);
    question.buttons = MessageButtons::YesNoCancel;
    const MessageAnswer answer = ShowKeyedMessage(question, f.FLanguage, f.FMessageText);
    if (answer == MessageAnswer::Cancel) {
        ShowKeyedMessage(
            PageMessage({QStringLiteral("B7")}, {}, kWriterCaption, MessageIcon::Information),
            f.FLanguage, f.FMessageText);
        return;
    }
    // A back-up that cannot be made is told, and the list is built without it.
    if (answer == MessageAnswer::Yes
        && !MakeBackupCopy(ProgramFolder(), currentClock().now().date()))
        ShowMessageBox(kBackupFailedText, QCoreApplication::applicationName(), MessageIcon::None,
                       MessageButtons::Ok, false);
    // 6., 7. The connection and the whole table.
    QDir::setCurrent(ProgramFolder());
    f.con1->open();
    f.qry1->close();
    f.qry1->setCommandText(QStringLiteral("SELECT * FROM playad"));
    f.qry1->open();
    // 8. A progress window of this run.
    auto progress = std::make_unique<TForm3>([&f] { return f.FLanguage; }, &f);
    progress->show();
    // From the deletion of the old list to the last row of the new one, the run is one
    // transaction: the file holds the new list whole or, after any failure or a kill, the
    // list it held before.
    DataTransaction transaction(*f.con1);
    // 9. A new list replaces every row of every day.
    if (!f.qry1->isEmpty() && page.newList->isChecked()) {
        f.qry1->close();
        f.qry1->setCommandText(QStringLiteral("DELETE FROM playad"));
        f.con1->execute(f.qry1->commandText());
    }
    // 10.
    const QString progressCaption = f.FInfoText[1];
    if (!f.qry1->active() || f.qry1->isEmpty())
        progress->setWindowTitle(progressCaption);
    // 11.
    f.qry1->close();
    f.qry1->setCommandText(
        QStringLiteral("SELECT index,begintime,playlist,mute,ad,week FROM playad"));
    f.qry1->open();
    // 12. The rows; a failure stores none of them and keeps the old list.
    WritePosition at;
    try {
        if (page.allWeek->isChecked()) {
            AppendRows(*f.qry1, rows, 0, *progress, at);
        } else {
            for (size_t day = 0; day < page.weekdays.size(); ++day) {
                QCheckBox* box = page.weekdays[day];
                if (!box->isChecked())
                    continue;
                progress->setWindowTitle(DayCaption(progressCaption, box));
                AppendRows(*f.qry1, rows, WeekdayBlockOrder[day], *progress, at);
            }
        }
        transaction.commit();
    } catch (const std::exception& error) {
        // 13. The query's rows are those rolled back: it is closed, the connection stays.
        transaction.rollback();
        f.qry1->close();
        const QString file = f.con1->connected() ? f.con1->engine().sourceName()
                                                 : ProgramFolderPath(QStringLiteral("play.mdb"));
        const WriteFailure failure = DescribeWriteFailure(error, rows, at.row, at.dayCode, file);
        const QString caption =
            page.manual ? GetMessageText(kGeneralCaptionKey, f.FLanguage) : QStringLiteral("错误");
        ShowMessageBox(WriteFailedText(failure), caption, MessageIcon::Error);
        progress.reset();
        return;
    }
    progress.reset();
    f.qry1->close();
    f.con1->close();
    ShowKeyedMessage(PageMessage({QStringLiteral("B8")}, {}, QStringLiteral("创建成功"),
                                 MessageIcon::Information),
                     f.FLanguage, f.FMessageText);
    page.append->setEnabled(true);
}
