// The automatic page's handlers: durations, adding, replacing and inserting files, going to a
// row, the automatic fill, the recomputation of start times, the week boxes, the append-mode
// check and the writer.
#include "Main.h"

#include "AutoFill.h"
#include "DefaultErrorReport.h"
#include "FileRows.h"
#include "ListModeChecks.h"
#include "LocaleFormat.h"
#include "MediaDuration.h"
#include "PlayListWriter.h"
#include "TimedListPage.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

using EditKind = PreviewGridModel::EditKind;

// Shown when neither the file name nor the player yields a duration.
const QString kDurationErrorText = QStringLiteral(
    "获取媒体播放时长出错，请检查媒体文件是否损坏或通过修改文件名以使本软件获取相关信息！\n\n"
    "提示：请参考帮助文档中关于自动创建模式下对文件名的要求进行修改文件名！");

// Rebuilds the time from hours, minutes and seconds, which drops any milliseconds. For example,
// 07:00:00.250 gives 25200000.
qint64 TimeOfDay(const QTimeEdit* picker)
{
    const QTime t = picker->time();
    return QTime(t.hour(), t.minute(), t.second()).msecsSinceStartOfDay();
}

// The row-number box accepts the data rows of the automatic grid.
void FollowRowCount(TMainForm& f)
{
    // One row of the grid is not a data row, hence the minus one. With 5 rows the maximum becomes
    // 4. With 1 row, max keeps it at 1, so the range never becomes empty.
    f.csedt1->setMaximum(std::max<int32_t>(f.strngrd1->RowCount() - 1, 1));
}

} // namespace

// The duration is read from the file name first; MTest is asked only when that yields nothing. A
// player failure shows kDurationErrorText and returns an empty string, which callers take as no
// duration.
QString TMainForm::GetMediaLength()
{
    const QString path = fllst1->FileName();
    if (const std::optional<QString> duration = DurationFromFileName(path))
        return *duration;
    try {
        return DurationFromPlayer(*MTest, path);
    } catch (const std::exception&) {
        ShowMessageBox(kDurationErrorText, QStringLiteral("错误"), MessageIcon::Error);
        return QString();
    }
}

void TMainForm::btn_aaddClick()
{
    const QString duration = GetMediaLength();
    const QString name = SelectedFileName(fllst1);
    // The row is added only when both a duration and a selected name exist.
    if (duration.isEmpty() || name.isEmpty())
        return;
    // `first` is read before the edit, because after it the grid is no longer empty. Only the
    // first row gets its start from dtp_autostart; later starts are left empty.
    const bool first = strngrd1->IsEmpty();
    const QString start = TimeToStr(dtp_autostart->time());
    strngrd1->Edit([&](PreviewRows& rows) {
        const int32_t row = NextFileRow(rows);
        if (first)
            rows.SetCell(kColStart, row, start);
        rows.SetCell(kColFile, row, name);
        rows.SetCell(kColDuration, row, duration);
        rows.SetCell(kColMute, row, QString());
    });
    // Adding the first row enables pm1 and the page's filled-state buttons.
    if (first) {
        EnableGridPopup(true);
        for (QPushButton* button : AutoListPage(*this).filledButtons)
            button->setEnabled(true);
    }
    // The new last row becomes the current row.
    FAutoRow = strngrd1->RowCount() - 1;
    FollowRowCount(*this);
}

// This overwrites the file, duration and mute cells of FAutoRow. If the duration lookup failed,
// the duration cell is written empty.
void TMainForm::btn_ReplaceClick()
{
    const QString duration = GetMediaLength();
    if (strngrd1->IsEmpty())
        return;
    const QString name = SelectedFileName(fllst1);
    strngrd1->SetCells(kColFile, FAutoRow, name);
    strngrd1->SetCells(kColDuration, FAutoRow, duration);
    strngrd1->SetCells(kColMute, FAutoRow, QString());
}

void TMainForm::btn_InsertClick()
{
    if (strngrd1->IsEmpty())
        return;
    const QString duration = GetMediaLength();
    const QString name = SelectedFileName(fllst1);
    // FAutoRow is raised to at least 1 and clamped to the data rows. The new row opens at that
    // position, and the rows from there on move down one place.
    FAutoRow = ClampToDataRows(strngrd1->rows(), std::max<int32_t>(FAutoRow, 1));
    strngrd1->Edit([&](PreviewRows& rows) {
        OpenRowAt(rows, FAutoRow);
        rows.SetCell(kColFile, FAutoRow, name);
        // When the duration lookup failed, the inserted row keeps only the file name.
        if (!duration.isEmpty()) {
            rows.SetCell(kColDuration, FAutoRow, duration);
            rows.SetCell(kColMute, FAutoRow, QString());
        }
    });
    FollowRowCount(*this);
}

void TMainForm::btn1Click()
{
    strngrd1->SetRow(csedt1->value());
}

// Fills strngrd1 from the four pickers in one edit. A refusal shows a single start-time box and
// stops. Otherwise one box is shown for each start not computed, then a conversion error is
// reported. btn_amake is enabled only when neither a refusal nor a conversion error occurred.
void TMainForm::btn_PreviewClick()
{
    const FillTimes times{TimeOfDay(dtp_autostart), TimeOfDay(dtp_autoend),
                          TimeOfDay(dtp_autoaudiostart), TimeOfDay(dtp_autoaudioend)};
    FillOutcome outcome;
    strngrd1->Edit([&](PreviewRows& rows) { outcome = FillFromPool(rows, times); });
    // The fill may change the row count, so FAutoRow is clamped back into the data rows.
    FAutoRow = ClampToDataRows(strngrd1->rows(), FAutoRow);
    FollowRowCount(*this);
    if (outcome.refused) {
        ShowStartTimeBox(*this, true);
        return;
    }
    for (int i = 0; i < outcome.startsNotComputed; ++i)
        ShowStartTimeBox(*this, true);
    if (outcome.conversionError) {
        ShowDefaultErrorReport(*outcome.conversionError);
        return;
    }
    btn_amake->setEnabled(true);
}

void TMainForm::btn2Click()
{
    // Recomputing needs a start already in the current row; without one, only the box is shown.
    if (strngrd1->Cells(kColStart, FAutoRow).isEmpty()) {
        ShowStartTimeBox(*this, false);
        return;
    }
    int failures = 0;
    strngrd1->Edit([&](PreviewRows& rows) { failures = RecomputeStarts(rows, FAutoRow); },
                   EditKind::Cells);
    // RecomputeStarts counts its failures, and each failure gets a box of its own.
    for (int i = 0; i < failures; ++i)
        ShowStartTimeBox(*this, false);
}

void TMainForm::chk_aweekClick()
{
    // The week-box logic is shared through the AutoListPage view of this page's controls.
    AllWeekBoxClicked(AutoListPage(*this));
}

void TMainForm::chk_amonClick()
{
    WeekdayBoxClicked(AutoListPage(*this));
}

void TMainForm::rb_addautoClick(QObject* sender)
{
    // ReportingErrors reports what the check throws. `sender == rb_addauto` tells the check
    // whether append mode was chosen.
    ReportingErrors([&] { CheckAppendMode(*this, AutoListPage(*this), sender == rb_addauto); });
}

void TMainForm::btn_amakeClick()
{
    ReportingErrors([&] { RunPlayListWriter(*this, AutoListPage(*this)); });
}
