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
#include "SoundDelay.h"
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

namespace {
// The row after the current one, from the first after the last when the list goes on; false
// when the list ends there.
bool MoveToNextRow(DataSet* set, bool goesOn)
{
    if (set->recNo() < set->recordCount()) {
        set->next();
        return true;
    }
    if (!goesOn)
        return false;
    set->first();
    return true;
}
} // namespace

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

// A rotation that loops, or plays at random, goes on from its first row after its last.
bool TForm1::RotationGoesOn() const
{
    return (chk2->isEnabled() && chk2->isChecked())
           || (chk_random->isEnabled() && chk_random->isChecked() && tbl1->recordCount() > 2);
}

void TForm1::ShowRotationRowAsNext()
{
    if (tbl1->recordCount() != 1 || (chk2->isEnabled() && chk2->isChecked())) {
        lbl_MNext->setText(tbl1->value(QStringLiteral("file")).toString());
        lbl_Nid->setText(QString::number(tbl1->recNo()));
    } else {
        ShowNoNextItem();
    }
}

void TForm1::ShowNoNextItem()
{
    lbl_MNext->setText(FInfoText.value(0));
    lbl_Nid->setText(FInfoText.value(0));
}

// Rows that cannot be played are passed over wherever they stand, forward: a row whose file is
// missing without a word (every file was there at Start), one whose file is there but cannot
// be opened (damaged, or of no kind that plays) with a notice that names it. Each row is tried
// once at most. When no row is left, a rotation whose item now playing is its last ends after
// it; otherwise the list stops, saying why.
bool TForm1::PrepareMedia(uint8_t player, bool inBackground)
{
    const bool timed = FPlayMode == PlayMode::TimedList;
    DataSet* rows = timed ? qry1 : tbl1;
    const QString folder = timed ? lbledt3->text() : lbledt_cycle->text();
    const QString field = timed ? QStringLiteral("playlist") : QStringLiteral("file");
    const bool goesOn = !timed && RotationGoesOn();
    QStringList damaged;
    const int count = rows->isEmpty() ? 0 : rows->recordCount();
    for (int tried = 0; tried < count; ++tried) {
        if (tried > 0 && !MoveToNextRow(rows, goesOn))
            break;
        if (!QFileInfo::exists(folder + u'/' + rows->value(field).toString()))
            continue;
        if (timed) {
            lbl_MNext->setText(qry1->value(QStringLiteral("playlist")).toString());
            lbl_Nid->setText(QString::number(qry1->recNo()));
        } else if (player != 3) {
            ShowRotationRowAsNext();
        }

        if (player == 3) {
            // An insertion that cannot be opened stays closed and is passed over at its time.
            IMP->setFileName(TimedPath());
            try {
                ShowInPreview(IMP);
                if (inBackground)
                    IMP->openInBackground();
                else
                    IMP->open();
                IMP->setTimeFormat(MediaTimeFormat::Milliseconds);
            } catch (const MediaError&) {
                damaged << IMP->fileName();
            }
            lbl_MNow->setText(qry1->value(QStringLiteral("playlist")).toString());
            lbl_ID->setText(QString::number(qry1->recNo()));
            ReportDamagedMedia(damaged);
            return true;
        }

        MediaPlayer* media = Player(player);
        if (FCurrentPlayer == player)
            media->close();
        media->setFileName(timed ? TimedPath() : RotationPath());
        ShowInPreview(media);
        try {
            // In the background the window thread goes on while the stream reaches its first
            // frame; a file that turns out not to play is passed over when that is known
            // (PassOverUnplayableItem), or, when it is started first, as it ends at once.
            if (inBackground)
                media->openInBackground();
            else
                media->open();
        } catch (const MediaError&) {
            damaged << media->fileName();
            continue;
        }
        media->setTimeFormat(MediaTimeFormat::Milliseconds);
        // Opening leaves the player paused on its first frame, which is what playing and
        // pausing at once is for; a real play would let a few frames and their sound through
        // before the pause takes hold, over the item that plays now.
        media->pause();
        ReportDamagedMedia(damaged);
        return true;
    }

    if (!timed && player != 3 && !goesOn && FCurrentPlayer != 0) {
        // The item playing now was the last that can be played: the list ends after it.
        ShowNoNextItem();
        ReportDamagedMedia(damaged);
        return false;
    }
    ReportUnplayableList(damaged);
    return false;
}

// A pre-loaded item whose file turned out not to play while it waited (the player closed
// itself and told so) is passed over as a damaged row is when it is prepared: it is named once,
// and the rows after it are prepared in its place (a timed row then waited for at its own
// time). When every row turned out damaged in turn, or no row follows, the list stops or ends
// after the item playing now, as at preparing. True when the notification was that.
bool TForm1::PassOverUnplayableItem(uint8_t player, const MediaNotification& notification)
{
    const bool timed = FPlayMode == PlayMode::TimedList;
    DataSet* rows = timed ? qry1 : tbl1;
    bool& holdsNext = player == 1 ? FNextInMp1 : FNextInMp2;
    if (!notification.failed || notification.mode != MediaMode::NotReady
        || Player(player)->mode() != MediaMode::NotReady || FCurrentPlayer == player
        || !(timed || holdsNext) || !btn_Stop->isEnabled() || !rows->active())
        return false;
    try {
        const QStringList damaged{Player(player)->fileName()};
        const bool goesOn = !timed && RotationGoesOn();
        if (++FUnplayableInARow >= rows->recordCount() || !MoveToNextRow(rows, goesOn)) {
            if (!timed && !goesOn && FCurrentPlayer != 0
                && FUnplayableInARow < rows->recordCount()) {
                // The item playing now was the last that can be played: the list ends after it.
                holdsNext = false;
                ShowNoNextItem();
                ReportDamagedMedia(damaged);
            } else {
                ReportUnplayableList(damaged);
            }
            return true;
        }
        ReportDamagedMedia(damaged);
        if (!PrepareMedia(player)) {
            if (!timed)
                holdsNext = false;
            return true;
        }
        if (!timed)
            return true;
        const QDateTime now = currentClock().now();
        const QTime begin = qry1->value(QStringLiteral("begintime")).toTime();
        const RowWait wait = WaitForRow(int(qry1->value(QStringLiteral("index")).toInt()), begin,
                                        now.time(), DayOfWeek(now.date()));
        const QDate day = now.date().addDays(wait.daysShown);
        ArmTimedRow(LocalMoment(day, begin, now));
        ShowTimedRowDate(day);
    } catch (const std::exception& error) {
        ReportPlaybackError(error);
    }
    return true;
}

void TForm1::PlayPrepared(uint8_t player)
{
    HidePlayCaption();
    FUnplayableInARow = 0;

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
    FSoundDelay->aboutToPlay(media);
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
