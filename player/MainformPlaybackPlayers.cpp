// Preparing and starting items in the three players: mp1 and mp2 hold the next item paused
// in the preview panel while the other one plays, IMP holds the next timed insertion. Also
// the sound of the rows: muting and restoring the program's volume.
#include "Mainform.h"

#include "Clock.h"
#include "DataSet.h"
#include "LocalMoment.h"
#include "MediaPlayer.h"
#include "MomentTimer.h"
#include "NextTimedRow.h"
#include "PlayWindow.h"
#include "SoundVolume.h"
#include "TimeCode.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

MediaPlayer* TForm1::Player(uint8_t code) const
{
    switch (code) {
    case 2:
        return mp2;
    case 3:
        return IMP;
    default:
        return mp1;
    }
}

QString TForm1::TimedPath() const
{
    return lbledt3->text() + u'/' + qry1->value(QStringLiteral("playlist")).toString();
}

QString TForm1::RotationPath() const
{
    return lbledt_cycle->text() + u'/' + tbl1->value(QStringLiteral("file")).toString();
}

// Rows whose file is missing are passed over, forward. Past the last row there is nothing
// left to play: the list stops, as a start with a missing medium does.
bool TForm1::SkipToExistingRow(DataSet* set, const QString& folder, const QString& field)
{
    while (set->isEmpty() || !QFileInfo::exists(folder + u'/' + set->value(field).toString())) {
        if (set->isEmpty() || set->recNo() == set->recordCount()) {
            ReportUnplayableList();
            return false;
        }
        set->next();
    }
    return true;
}

void TForm1::ReportUnplayableList()
{
    ShowMessage({QStringLiteral("A27")}, QStringLiteral("A245"), MessageIcon::Error);
    btn_StopClick(nullptr);
}

void TForm1::ShowRotationRowAsNext()
{
    if (tbl1->recordCount() != 1 || (chk2->isEnabled() && chk2->isChecked())) {
        lbl_MNext->setText(tbl1->value(QStringLiteral("file")).toString());
        lbl_Nid->setText(QString::number(tbl1->recNo()));
    } else {
        lbl_MNext->setText(FInfoText.value(0));
        lbl_Nid->setText(FInfoText.value(0));
    }
}

bool TForm1::PrepareMedia(uint8_t player)
{
    const bool timed = FPlayMode == PlayMode::TimedList;
    DataSet* rows = timed ? qry1 : tbl1;
    for (;;) {
        if (timed) {
            if (!SkipToExistingRow(qry1, lbledt3->text(), QStringLiteral("playlist")))
                return false;
            lbl_MNext->setText(qry1->value(QStringLiteral("playlist")).toString());
            lbl_Nid->setText(QString::number(qry1->recNo()));
        } else {
            if (!SkipToExistingRow(tbl1, lbledt_cycle->text(), QStringLiteral("file")))
                return false;
            if (player != 3)
                ShowRotationRowAsNext();
        }

        if (player == 3) {
            // An insertion that cannot be opened stays closed and is passed over at its time.
            IMP->setFileName(TimedPath());
            try {
                ShowInPreview(IMP);
                IMP->openInBackground();
                IMP->setTimeFormat(MediaTimeFormat::Milliseconds);
            } catch (const MediaError&) {
            }
            lbl_MNow->setText(qry1->value(QStringLiteral("playlist")).toString());
            lbl_ID->setText(QString::number(qry1->recNo()));
            return true;
        }

        MediaPlayer* media = Player(player);
        if (FCurrentPlayer == player)
            media->close();
        media->setFileName(timed ? TimedPath() : RotationPath());
        ShowInPreview(media);
        try {
            // The window thread goes on while the stream reaches its first frame; a file that
            // turns out not to play stops at once when it is started, and is passed over then.
            media->openInBackground();
        } catch (const MediaError&) {
            // A file that cannot be played is passed over as a missing one is.
            if (rows->recNo() == rows->recordCount()) {
                ReportUnplayableList();
                return false;
            }
            rows->next();
            continue;
        }
        media->setTimeFormat(MediaTimeFormat::Milliseconds);
        // Opening leaves the player paused on its first frame, which is what playing and
        // pausing at once is for; a real play would let a few frames and their sound through
        // before the pause takes hold, over the item that plays now.
        media->pause();
        return true;
    }
}

// A pre-loaded item whose file turned out not to play while it waited (the player closed
// itself and told so) is passed over as one that cannot be opened: the row after it is
// prepared in its place, and a timed row is waited for at its own time. True when the
// notification was that.
bool TForm1::PassOverUnplayableItem(uint8_t player, const MediaNotification& notification)
{
    const bool timed = FPlayMode == PlayMode::TimedList;
    DataSet* rows = timed ? qry1 : tbl1;
    const bool holdsNext = timed || (player == 1 ? FNextInMp1 : FNextInMp2);
    if (!notification.failed || notification.mode != MediaMode::NotReady
        || Player(player)->mode() != MediaMode::NotReady || FCurrentPlayer == player || !holdsNext
        || !btn_Stop->isEnabled() || !rows->active())
        return false;
    try {
        if (rows->recNo() == rows->recordCount()) {
            ReportUnplayableList();
            return true;
        }
        rows->next();
        if (!PrepareMedia(player) || !timed)
            return true;
        const QDateTime now = currentClock().now();
        const QTime begin = qry1->value(QStringLiteral("begintime")).toTime();
        const RowWait wait = WaitForRow(int(qry1->value(QStringLiteral("index")).toInt()), begin,
                                        now.time(), DayOfWeek(now.date()));
        const QDate day = now.date().addDays(wait.daysShown);
        tmr2->setMoment(LocalMoment(day, begin, now));
        ShowTimedRowDate(day);
    } catch (const std::exception& error) {
        ReportHandlerError(error);
    }
    return true;
}

void TForm1::PlayPrepared(uint8_t player)
{
    HidePlayCaption();

    FieldValue ad;
    if (FPlayMode == PlayMode::TimedList) {
        lbl_MTime->setText(qry1->value(QStringLiteral("begintime")).toString());
        lbl_MNow->setText(qry1->value(QStringLiteral("playlist")).toString());
        lbl_ID->setText(QString::number(qry1->recNo()));
        ApplyRowSound(qry1->value(QStringLiteral("mute")).toBool());
        ad = qry1->value(QStringLiteral("ad"));
    } else {
        if (FPlayMode == PlayMode::Rotation || FPlayMode == PlayMode::SlotRotation) {
            lbl_MNow->setText(tbl1->value(QStringLiteral("file")).toString());
            lbl_ID->setText(QString::number(tbl1->recNo()));
        }
        ad = tbl1->value(QStringLiteral("ad"));
    }

    QString caption;
    if (!ad.isNull())
        caption = ad.toString() + FExtraSubtitle;
    else if (rb4->isChecked())
        caption = FExtraSubtitle;
    Form2->lbl_font->setText(caption);
    SetPlayTitle(lbl_MNow->text());
    if (FSubtitleEnabled && !caption.trimmed().isEmpty())
        ShowPlayCaption();
    UpdatePlayWindowVisibility(player);

    MediaPlayer* media = Player(player);
    ShowVideoIn(media);
    if (player == 3)
        media->setPosition(0);
    media->play();
    FCurrentPlayer = player;
    if (player == 3) {
        SetPlayTitle(media->fileName());
        ApplyRowSound(qry1->value(QStringLiteral("mute")).toBool());
    } else if (FPlayMode != PlayMode::TimedList) {
        SetPlayTitle(media->fileName());
    }
}

// The rows' mute field counts while the sound follows the list (or no choice is made).
void TForm1::ApplyRowSound(bool mute)
{
    const bool followsList = aList->isChecked() || (!aPlay->isChecked() && !aShutdown->isChecked());
    if (!followsList)
        return;
    if (mute)
        aShutdownExecute(aShutdown);
    else
        aPlayExecute(aPlay);
}

void TForm1::aShutdownExecute(QObject*)
{
    if (!FMuted)
        FSavedVolume = waveOutGetVolume();
    waveOutSetVolume(0);
    FMuted = true;
}

void TForm1::aPlayExecute(QObject*)
{
    waveOutSetVolume((FSavedVolume & 0xFFFFu) * 65537u);
    FMuted = false;
}
