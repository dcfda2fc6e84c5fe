// The manual page's handlers: adding, replacing and inserting files with durations from the
// media player, repeating the list, the recomputation of start times, the week boxes, the
// append-mode check and the writer.
#include "Main.h"

#include "AutoFill.h"
#include "DefaultErrorReport.h"
#include "FileRows.h"
#include "InterfaceLanguage.h"
#include "ListModeChecks.h"
#include "MediaDuration.h"
#include "PlayListWriter.h"
#include "TimedListPage.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using EditKind = PreviewGridModel::EditKind;

const QString kPlayerDurationErrorText = QStringLiteral(
    "自动获取媒体播放时长出错！请检查媒体文件是否损坏或手动设定每一媒体的起播时刻！");

// The duration of the selected file of fllst2 from the media player alone; empty, after the
// error box, when the player cannot read it.
QString PlayerDuration(TMainForm& f)
{
    // Any std::exception from the player becomes the error box and an empty duration; other
    // exception types are not caught here.
    try {
        return DurationFromPlayer(*f.MTest, f.fllst2->FileName());
    } catch (const std::exception&) {
        ShowMessageBox(kPlayerDurationErrorText, QStringLiteral("错误"), MessageIcon::Error);
        return QString();
    }
}

// The mute cell of a row added, replaced or inserted now.
QString MuteCell(const TMainForm& f)
{
    return f.chk_mute->isChecked() ? kMuteMark : QString();
}

} // namespace

void TMainForm::btn_AddcycleClick()
{
    // An empty name means no file is selected, and then nothing is added and no duration is read.
    const QString name = SelectedFileName(fllst2);
    if (name.isEmpty())
        return;
    // A failed read still adds the row, with an empty duration cell.
    const QString duration = PlayerDuration(*this);
    // Taken before the edit, so only the first row added to an empty grid enables the pop-up and
    // the filled-page buttons.
    const bool first = strngrd2->IsEmpty();
    strngrd2->Edit([&](PreviewRows& rows) {
        const int32_t row = NextFileRow(rows);
        rows.SetCell(kColFile, row, name);
        rows.SetCell(kColDuration, row, duration);
        rows.SetCell(kColMute, row, MuteCell(*this));
    });
    if (first) {
        EnableGridPopup(true);
        for (QPushButton* button : ManualListPage(*this).filledButtons)
            button->setEnabled(true);
    }
    // The newly added last row becomes the current row.
    FManualRow = strngrd2->RowCount() - 1;
}

void TMainForm::btn_RpcycleClick()
{
    // The duration is read before the empty check, so the error box can show even when the grid is
    // empty and nothing then changes.
    const QString duration = PlayerDuration(*this);
    if (strngrd2->IsEmpty())
        return;
    strngrd2->SetCells(kColFile, FManualRow, SelectedFileName(fllst2));
    strngrd2->SetCells(kColDuration, FManualRow, duration);
    // When the box is not checked, the existing mute cell is kept, whereas an added row gets an
    // empty one.
    if (chk_mute->isChecked())
        strngrd2->SetCells(kColMute, FManualRow, kMuteMark);
}

void TMainForm::btn_IncycleClick()
{
    if (strngrd2->IsEmpty())
        return;
    const QString duration = PlayerDuration(*this);
    const QString name = SelectedFileName(fllst2);
    // The insert position is at least row 1 and is then clamped to the data rows, and the row is
    // opened before its cells are filled.
    FManualRow = ClampToDataRows(strngrd2->rows(), std::max<int32_t>(FManualRow, 1));
    strngrd2->Edit([&](PreviewRows& rows) {
        OpenRowAt(rows, FManualRow);
        rows.SetCell(kColFile, FManualRow, name);
        rows.SetCell(kColDuration, FManualRow, duration);
        if (chk_mute->isChecked())
            rows.SetCell(kColMute, FManualRow, kMuteMark);
    });
}

void TMainForm::btn_PlaytimesClick()
{
    ReportingErrors([&] {
        const QString answer = dialogs().inputBox({QStringLiteral("重复次数"),
                                                   QStringLiteral("请输入媒体的重复播放次数(1~10)"),
                                                   QStringLiteral("1")});
        bool isNumber = false;
        const int n = answer.toInt(&isNumber);
        // Text that is not an integer throws, and ReportingErrors shows that error.
        if (!isNumber)
            throw std::runtime_error(
                LayerText("'%1' is not a valid integer value").arg(answer).toStdString());
        // Out-of-range counts are pulled in: 25 gives 10 and 0 gives 1; a count of 1 changes
        // nothing.
        const int times = std::clamp(n, 1, 10);
        if (times > 1)
            strngrd2->Edit([&](PreviewRows& rows) { RepeatRows(rows, times); });
    });
}

void TMainForm::btn8Click()
{
    // The current row needs a start time to compute from; without one, only the start-time box is
    // shown.
    if (strngrd2->Cells(kColStart, FManualRow).isEmpty()) {
        ShowStartTimeBox(*this, true);
        return;
    }
    int failures = 0;
    strngrd2->Edit([&](PreviewRows& rows) { failures = RecomputeStarts(rows, FManualRow); },
                   EditKind::Cells);
    // One start-time box is shown for each failure that RecomputeStarts counted.
    for (int i = 0; i < failures; ++i)
        ShowStartTimeBox(*this, true);
}

void TMainForm::chk_maweekClick()
{
    AllWeekBoxClicked(ManualListPage(*this));
}

void TMainForm::chk_mmonClick()
{
    WeekdayBoxClicked(ManualListPage(*this));
}

void TMainForm::rb_addmanualClick(QObject* sender)
{
    // The flag is true only when the append button itself sent the click.
    ReportingErrors([&] { CheckAppendMode(*this, ManualListPage(*this), sender == rb_addmanual); });
}

void TMainForm::btn_manulClick()
{
    ReportingErrors([&] { RunPlayListWriter(*this, ManualListPage(*this)); });
}
