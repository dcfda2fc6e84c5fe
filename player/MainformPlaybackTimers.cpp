// The events of the schedule: tmr2 plays the timed row that falls due and arms itself for
// the next; tmr_start and tmr_end start and end the time slot.
#include "Mainform.h"

#include "Clock.h"
#include "DataSet.h"
#include "LocalMoment.h"
#include "MediaPlayer.h"
#include "MomentTimer.h"
#include "NextTimedRow.h"
#include "TimeCode.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

void TForm1::tmr2Timer()
{
    tmr2->setEnabled(false);
    try {
        const bool timed = FPlayMode == PlayMode::TimedList;
        const bool insertions = InsertsTimedItems(FPlayMode);
        MediaPlayer* playing = FCurrentPlayer == 2 ? mp2 : mp1;

        if (FPlayedRecNo == FScheduleCount) {
            qry1->close();
            if (timed) {
                con1.close();
                btn_Start->setEnabled(true);
                pPlay->setEnabled(true);
                btn_Stop->setEnabled(false);
                pStop->setEnabled(false);
                playing->close();
                FCurrentPlayer = 0;
                ShowPlaybackState(PlaybackState::Finished);
            }
            for (QLabel* label : {lbl_MTime, lbl_MNow, lbl_ID})
                label->setText(FInfoText.value(0));
            SetPlayTitle(QStringLiteral("Lumarra[定时播放完毕]"));
            if (timed)
                RunEndOfListAction();
            return;
        }

        bool insertionPassedOver = false;
        if (timed) {
            const bool sameFile = lbl_MNext->text() == lbl_MNow->text();
            if (FCurrentPlayer == 1 || FCurrentPlayer == 2) {
                if (sameFile) {
                    playing->stop();
                    playing->rewind();
                    PlayPrepared(FCurrentPlayer);
                } else {
                    playing->close();
                    PlayPrepared(FCurrentPlayer == 1 ? 2 : 1);
                }
            } else {
                PlayPrepared(1);
            }
        } else if (insertions) {
            const bool insertionPlaying = FCurrentPlayer == 3;
            if (insertionPlaying) {
                // The insertion still playing gives way: the one now due starts from its
                // beginning, and the rotation stays paused until the last one ends.
                IMP->close();
                PrepareMedia(3);
            }
            if (IMP->mode() == MediaMode::NotReady) {
                // Its file could not be opened: it is passed over, and the rotation plays on
                // (again, when the insertion it replaced had paused it).
                insertionPassedOver = true;
                if (insertionPlaying)
                    ResumePausedRotation();
            } else {
                if (FCurrentPlayer == 1 || FCurrentPlayer == 2) {
                    playing->pause();
                    FPausedPlayer = FCurrentPlayer;
                } else if (!insertionPlaying) {
                    FPausedPlayer = 1;
                }
                PlayPrepared(3);
            }
        }

        FPlayedRecNo = qry1->recNo();
        const qint64 startedIndex = qry1->value(QStringLiteral("index")).toInt();
        auto showNextInsertion = [&] {
            lbl_MNow->setText(qry1->value(QStringLiteral("playlist")).toString());
            lbl_ID->setText(QString::asprintf("%i", qry1->recNo()));
            FInsertPending = true;
        };
        if (qry1->recNo() != qry1->recordCount()) {
            qry1->next();
            if (insertions)
                showNextInsertion();
        } else if (chk1->isEnabled() && chk1->isChecked()) {
            qry1->first();
            FPlayedRecNo = 0;
            if (insertions)
                showNextInsertion();
        } else {
            FInsertPending = false;
            for (QLabel* label : {lbl_MTime, lbl_MNow, lbl_ID})
                label->setText(FInfoText.value(0));
            if (timed) {
                MediaPlayer* now = FCurrentPlayer == 2 ? mp2 : mp1;
                FTimedRowDue = {}; // tmr2 waits for the end of the item now
                tmr2->setInterval(int(now->length() - now->position()));
                for (QLabel* label : {lbl_NTime, lbl_MNext, lbl_Nid})
                    label->setText(FInfoText.value(0));
                tmr2->setEnabled(true);
            }
            return;
        }

        if (timed && qry1->value(QStringLiteral("playlist")).toString() != lbl_MNow->text()) {
            if (!PrepareMedia(FCurrentPlayer == 1 ? 2 : 1))
                return;
        }
        // The insertion that was passed over left IMP free for the next one now.
        if (insertionPassedOver && !PrepareMedia(3))
            return;

        const QDateTime now = TimedEventNow();
        FTimedRowDue = {};
        const int index = int(qry1->value(QStringLiteral("index")).toInt());
        const QTime begin = qry1->value(QStringLiteral("begintime")).toTime();
        RowWait wait = WaitForRow(index, begin, now.time(), DayOfWeek(now.date()));
        if (wait.ms <= 0 && index == startedIndex) {
            // The only row of a looping list, due again on the very millisecond it started:
            // its next occurrence is meant, not another play at once.
            wait = WaitForRow(index, begin, now.time().addMSecs(1), DayOfWeek(now.date()));
        }
        const QDate day = now.date().addDays(wait.daysShown);
        ArmTimedRow(LocalMoment(day, begin, now));
        ShowTimedRowDate(day);
    } catch (const std::exception& error) {
        ReportPlaybackError(error);
    }
}

void TForm1::tmr_startTimer()
{
    tmr_start->setEnabled(false);
    try {
        StartSlotSchedule();
        if (btn_Start->isEnabled())
            return; // the slot's rotation was empty: playback stopped
        const QTime end = tbl_time->value(QStringLiteral("end")).toTime();
        const QDateTime now = currentClock().now();
        const QDate day = now.date().addDays(end >= now.time() ? 0 : 1);
        tmr_end->setMoment(LocalMoment(day, end, now));
    } catch (const std::exception& error) {
        ReportPlaybackError(error);
    }
}

void TForm1::tmr_endTimer()
{
    tmr_end->setEnabled(false);
    try {
        const bool lastSlot = tbl_time->recNo() == tbl_time->recordCount();
        btn_StopClick(nullptr);
        if (!lastSlot || (chk_time->isEnabled() && chk_time->isChecked())) {
            btn_StartClick(nullptr);
            return;
        }
        lbl9->setText(FStatusText.value(2));
        SetPlayTitle(QStringLiteral("VeskorLumarra[播放完毕]"));
        RunEndOfListAction();
    } catch (const std::exception& error) {
        ReportPlaybackError(error);
    }
}
