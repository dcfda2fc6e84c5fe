// Starting playback: the lists of the play mode are opened, the time slot chosen and timed,
// every medium checked, the rotation started and the next timed row found and armed.
#include "Mainform.h"

#include "Clock.h"
#include "DataSet.h"
#include "LocalMoment.h"
#include "LocaleFormat.h"
#include "MediaPlayer.h"
#include "MomentTimer.h"
#include "SoundDelay.h"
#include "NextTimedRow.h"
#include "PlayerStart.h"
#include "SlotChoice.h"
#include "TimeCode.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <optional>

namespace {
} // namespace

void TForm1::btn_StartClick(QObject*)
{
    try {
        FReportedMedia.clear();
        FUnplayableInARow = 0;
        if (btn_Save->isEnabled())
            btn_SaveClick(btn_Save);

        if (PlaysSlots(FPlayMode))
            tbl1->setTableName(QStringLiteral("slotrecycle"));
        else if (FPlayMode == PlayMode::RotationWithInsertions || FPlayMode == PlayMode::Rotation)
            tbl1->setTableName(QStringLiteral("recycle"));
        tbl1->setFiltered(false);
        tbl1->setFilter(QString());

        con1.open();
        qry1->open();
        tbl1->open();
        tbl1->first();
        FRandom.seed(quint32(currentClock().now().toMSecsSinceEpoch()));

        if (PlaysSlots(FPlayMode)) {
            tbl_time->open();
            const int32_t slot = FindSlotId();
            tbl_time->setFiltered(false);
            if (tbl_time->isEmpty() || !tbl_time->locate(QStringLiteral("id"), FieldValue(slot))) {
                ReportNoSlot();
                return;
            }
            TimeSlotAtStart(slot);
        }

        ArmScheduledAction();

        btn_Stop->setEnabled(true);
        pStop->setEnabled(true);
        pStop->setChecked(false);
        btn_Start->setEnabled(false);
        pPlay->setChecked(true);
        pPlay->setEnabled(false);

        bool missing = PlaysTimedList(FPlayMode) && !qry1->isEmpty()
                       && MediaMissing(qry1, lbledt3->text(), QStringLiteral("playlist"));
        if (!missing && PlaysRotation(FPlayMode))
            missing = MediaMissing(tbl1, lbledt_cycle->text(), QStringLiteral("file"));
        if (missing) {
            ShowMessage({QStringLiteral("A27")}, QStringLiteral("A245"), MessageIcon::Error);
            btn_StopClick(nullptr);
            return;
        }

        if (!PlaysSlots(FPlayMode))
            StartSchedule();
        else if (tmr_end->enabled())
            StartSlotSchedule();
        // A start that found an empty list or no medium to play has stopped again.
        if (btn_Start->isEnabled())
            return;

        ShowPlaybackState(PlaybackState::Playing);
        PlacePlayWindow();
        if (FSubtitleEnabled)
            TakeOverCaptionPreview();
    } catch (const std::exception& error) {
        // A start that failed before playback began (a table that cannot be read) leaves no
        // connection open, so that the next start connects afresh with the settings then saved.
        if (btn_Start->isEnabled())
            con1.close();
        ReportHandlerError(error);
    }
}

// One pass over the rows from the first: whether a row names a file that is not there.
bool TForm1::MediaMissing(DataSet* set, const QString& folder, const QString& field)
{
    QHash<QString, bool> seen; // long lists name the same files again and again
    bool missing = false;
    set->first();
    const int count = set->recordCount();
    for (int i = 0; i < count && !missing; ++i) {
        const QString path = folder + u'/' + set->value(field).toString();
        auto known = seen.constFind(path);
        if (known == seen.constEnd())
            known = seen.insert(path, QFileInfo::exists(path));
        missing = !known.value();
        set->next();
    }
    set->first();
    return missing;
}

int32_t TForm1::FindSlotId()
{
    const QDateTime now = currentClock().now();
    const int dayOfWeek = DayOfWeek(now.date());
    int moment = TimeOfDayCode(now.time()) + 2;
    auto firstId = [this](const QString& filter) -> std::optional<int> {
        tbl_time->setFilter(filter);
        tbl_time->setFiltered(true);
        tbl_time->first();
        if (tbl_time->isEmpty())
            return std::nullopt;
        return int(tbl_time->value(QStringLiteral("id")).toInt());
    };

    std::optional<int> daily = firstId(QStringLiteral("id<240000"));
    if (daily)
        if (const auto later = firstId(QStringLiteral("id<240000 and id>%1").arg(moment)))
            daily = later;
    std::optional<int> weekly = firstId(QStringLiteral("id>240000"));
    if (weekly) {
        moment += dayOfWeek * 1000000;
        if (const auto later = firstId(QStringLiteral("id>%1").arg(moment)))
            weekly = later;
    }
    return ChooseSlotId(daily, weekly, moment, dayOfWeek);
}

// tbl_time stands on the slot: arm tmr_start when the slot lies ahead, tmr_end when the
// start falls inside it, and show when it starts and ends.
void TForm1::TimeSlotAtStart(int32_t slotId)
{
    const QDateTime now = currentClock().now();
    const int days = SlotDaysAhead(slotId, DayOfWeek(now.date()), TimeOfDayCode(now.time()) + 3);
    const FieldValue start = tbl_time->value(QStringLiteral("start"));
    const FieldValue end = tbl_time->value(QStringLiteral("end"));
    const QTime clock = now.time();

    if (days == 0) {
        if (start.toTime() > clock)
            tmr_start->setMoment(LocalMoment(now.date(), start.toTime(), now));
        else
            tmr_end->setMoment(LocalMoment(now.date(), end.toTime(), now));
        ShowSlotTimes(FInfoText.value(4) + start.toString(), 10,
                      FInfoText.value(5) + end.toString(), false);
        return;
    }
    tmr_start->setMoment(LocalMoment(now.date().addDays(days), start.toTime(), now));
    const QString date = DateToStr(now.date().addDays(days));
    ShowSlotTimes(FInfoText.value(6) + date + u' ' + start.toString(), 6,
                  FInfoText.value(7) + date + QString(2, u' ') + end.toString(), true);
}

// The start and the end of the slot, joined by blanks. With their dates they are wider than
// the box: the label is then exactly as wide as the wider of the two, so that the end goes onto a
// second line as a whole, and the box is laid out again for the lines the text needs (a
// label's height for its width is not passed up by itself).
void TForm1::ShowSlotTimes(const QString& start, int blanks, const QString& end, bool twoLines)
{
    const QFontMetrics metrics = lbl9->fontMetrics();
    if (twoLines) {
        lbl9->setFixedWidth(qMax(metrics.horizontalAdvance(start), metrics.horizontalAdvance(end))
                            + 2);
    } else {
        lbl9->setMinimumWidth(0);
        lbl9->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    lbl9->setText(start + QString(blanks, u' ') + end);
    grp5->updateGeometry();
}

void TForm1::StartSlotSchedule()
{
    tbl1->setFilter(QStringLiteral("order=") + tbl_time->value(QStringLiteral("id")).toString());
    tbl1->setFiltered(true);
    tbl1->first();
    StartSchedule();
}

void TForm1::StartSchedule()
{
    if (FPlayMode == PlayMode::Rotation || FPlayMode == PlayMode::SlotRotation) {
        if (tbl1->isEmpty()) {
            if (FPlayMode == PlayMode::Rotation)
                ReportEmptyList(QStringLiteral("A18"), QStringLiteral("A181"));
            else
                ReportEmptyList(QStringLiteral("A19"), QStringLiteral("A191"));
            return;
        }
        RandomStartRow();
        if (!PrepareMedia(1, false))
            return;
        PlayPrepared(1);
        FCurrentPlayer = 1;
        PrepareNextRotationItem();
        return;
    }

    if (qry1->isEmpty()) {
        ReportEmptyList(QStringLiteral("A18"), QStringLiteral("A181"));
        return;
    }
    const bool insertions = InsertsTimedItems(FPlayMode);
    if (insertions && tbl1->isEmpty()) {
        ReportEmptyList(QStringLiteral("A19"), QStringLiteral("A191"));
        return;
    }
    const TimedRowFound found = SearchNextTimedRow();
    ShowTimedRowDate(found.day.addDays(found.daysAhead));
    RandomStartRow();
    if (!PrepareMedia(1, !insertions))
        return;
    if (insertions) {
        PlayPrepared(1);
        FCurrentPlayer = 1;
        if (!PrepareNextRotationItem() || !PrepareMedia(3))
            return;
    }
    ArmNextTimedRow(found);
}

// qry1 ends on the next timed row: the first whose index is not below the present code (or
// the list's first row), passing over rows that begin within three seconds, and rows that
// fell due in the last three seconds: the row of the very second of Start (whose next
// occurrence would otherwise be tomorrow, or next week in a weekday list, with every row in
// between left out), or one whose time came while the search ran. A row still within those
// seconds after every row was passed over once waits for its next occurrence.
TForm1::TimedRowFound TForm1::SearchNextTimedRow()
{
    FScheduleCount = qry1->recordCount();
    FPlayedRecNo = 0;
    qry1->first();
    const bool weekdayList = IsWeekdayCode(int(qry1->value(QStringLiteral("index")).toInt()));
    TimedRowFound found;
    const QDateTime now = currentClock().now();
    found.present = PresentCode(now, weekdayList);
    found.day = now.date();

    qry1->setFilter(QStringLiteral("index>=%1").arg(found.present));
    qry1->setFiltered(true);
    qry1->first();
    if (qry1->isEmpty()) {
        qry1->setFiltered(false);
        qry1->first();
    }
    const FieldValue index = qry1->value(QStringLiteral("index"));
    qry1->setFiltered(false);
    qry1->locate(QStringLiteral("index"), index);

    auto daysAhead = [&] {
        return DaysAheadOfRow(int(qry1->value(QStringLiteral("index")).toInt()), found.present);
    };
    const int nextOccurrence = weekdayList ? 7 : 1;
    auto dueAboutNow = [&](double left) {
        const bool startSecond = qry1->value(QStringLiteral("index")).toInt() == found.present;
        return startSecond || (left >= -3000 && left <= 3000);
    };
    found.daysAhead = daysAhead();
    double left = TimeLeftOfCurrentRow(found, found.daysAhead);
    for (int passed = 0; dueAboutNow(left); ++passed) {
        if (passed == FScheduleCount) {
            found.daysAhead += nextOccurrence;
            break;
        }
        if (qry1->recNo() == FScheduleCount)
            qry1->first();
        else
            qry1->next();
        found.daysAhead = daysAhead();
        left = TimeLeftOfCurrentRow(found, found.daysAhead);
    }
    while (TimeLeftOfCurrentRow(found, found.daysAhead) < 0)
        found.daysAhead += nextOccurrence;
    found.index = qry1->value(QStringLiteral("index")).toInt();
    return found;
}

// The row begins when the local clock shows its begin time on its day, whatever daylight-saving
// change lies in between; the days ahead count from the day of the present code, also when
// the clock has passed midnight since.
QDateTime TForm1::MomentOfCurrentRow(const QDate& day, int daysAhead) const
{
    return LocalMoment(day.addDays(daysAhead), qry1->value(QStringLiteral("begintime")).toTime(),
                       currentClock().now());
}

double TForm1::TimeLeftOfCurrentRow(const TimedRowFound& found, int daysAhead) const
{
    return double(currentClock().now().msecsTo(MomentOfCurrentRow(found.day, daysAhead)));
}

void TForm1::ShowTimedRowDate(const QDate& date)
{
    const QString text = date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("  ")
                         + qry1->value(QStringLiteral("begintime")).toString();
    (FPlayMode == PlayMode::TimedList ? lbl_NTime : lbl_MTime)->setText(text);
}

// The wait is taken afresh once the row is pre-loaded. A row that the pre-load passed over
// (its file had gone) has days of its own.
void TForm1::ArmNextTimedRow(TimedRowFound found)
{
    if (qry1->value(QStringLiteral("index")).toInt() != found.index) {
        found.daysAhead =
            DaysAheadOfRow(int(qry1->value(QStringLiteral("index")).toInt()), found.present);
        const int nextOccurrence = IsWeekdayCode(found.present) ? 7 : 1;
        while (TimeLeftOfCurrentRow(found, found.daysAhead) < 0)
            found.daysAhead += nextOccurrence;
        ShowTimedRowDate(found.day.addDays(found.daysAhead));
    }
    const QDateTime moment = MomentOfCurrentRow(found.day, found.daysAhead);
    if (currentClock().now().msecsTo(moment) > FSoundDelay->startAheadMs()) {
        ArmTimedRow(moment);
    } else {
        FTimedRowDue = moment;
        tmr2Timer();
    }
}

void TForm1::ArmTimedRow(const QDateTime& moment)
{
    FTimedRowDue = moment;
    tmr2->setMoment(moment.addMSecs(-FSoundDelay->startAheadMs()));
}

QDateTime TForm1::TimedEventNow() const
{
    const QDateTime now = currentClock().now();
    const qint64 early = now.msecsTo(FTimedRowDue);
    return early > 0 && early <= kLongestDelayMs ? FTimedRowDue : now;
}

// With more than two rows and random order asked for, the rotation starts at a random row;
// the first row is drawn for 0 as well as for 1.
void TForm1::RandomStartRow()
{
    const int count = tbl1->recordCount();
    if (!chk_random->isEnabled() || !chk_random->isChecked() || count <= 2)
        return;
    const int r = int(FRandom.bounded(count + 1));
    try {
        if (r == 0)
            tbl1->first();
        else
            tbl1->setRecNo(r);
    } catch (const std::exception&) {
        tbl1->first();
    }
}

// After the start row plays in mp1: the row after it waits in mp2, unless it is the same file
// (mp1 is then played again from its start) or nothing follows. False when the list stopped.
bool TForm1::PrepareNextRotationItem()
{
    if (tbl1->recordCount() > 1 || (chk2->isEnabled() && chk2->isChecked())) {
        tbl1->next();
        if (tbl1->value(QStringLiteral("file")).toString()
            == QFileInfo(mp1->fileName()).fileName()) {
            FNextInMp2 = false;
            return true;
        }
        // Nothing prepared: the list stopped, or the item playing is the last one.
        FNextInMp2 = PrepareMedia(2);
        return !btn_Start->isEnabled();
    }
    ShowNoNextItem();
    return true;
}

void TForm1::ReportEmptyList(const QString& key, const QString& detailKey)
{
    if (ShowMessage({key, detailKey}, QStringLiteral("A245"), MessageIcon::Error,
                    MessageButtons::YesNo)
        == MessageAnswer::Yes)
        btn_listClick(fManager);
    btn_StopClick(nullptr);
}

// There is no time slot to play: the start ends stopped, with the message that says so.
void TForm1::ReportNoSlot()
{
    ShowMessage({QStringLiteral("A28")}, QStringLiteral("A245"), MessageIcon::Error);
    btn_StopClick(nullptr);
}

void TForm1::ReportHandlerError(const std::exception& error)
{
    if (const QString damaged = DamagedListText(error); !damaged.isEmpty()) {
        FMessageText = damaged;
        ShowMessageBox(damaged, GetMessageText(QStringLiteral("A245")), MessageIcon::Error,
                       MessageButtons::Ok, true, this);
        return;
    }
    ShowExceptionBox(QString::fromStdString(error.what()));
}
