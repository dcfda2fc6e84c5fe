// The ends of play: the end of a rotation item moves the rotation on through the double
// buffer (or ends the list), the end of a timed insertion resumes the rotation it paused.
#include "Mainform.h"

#include "DataSet.h"
#include "MediaPlayer.h"
#include "OptionFile.h"
#include "SoundDelay.h"
#include "SoundVolume.h"
#include "SystemActions.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>

namespace {
// Only the end of play counts: the player reported playing at its end, and still is. The
// notifications of open, pause and close, and an end that a later command has overtaken
// (the player paused for an insertion, or opened again), are passed by.
bool EndOfPlay(const MediaPlayer* player, const MediaNotification& notification)
{
    return notification.mode == MediaMode::Playing && !notification.failed
           && notification.position == player->length() && player->mode() == MediaMode::Playing
           && player->position() == player->length();
}

// The item of the player now playing is over: it played to its end, or its stream broke off
// (the player stopped with an error and nothing has been done with it since). A broken item
// is passed over as one that cannot be opened is, so that the schedule goes on.
bool ItemOver(const MediaPlayer* player, bool playingNow, const MediaNotification& notification)
{
    if (notification.failed)
        return playingNow && player->mode() == MediaMode::Stopped;
    return EndOfPlay(player, notification);
}

QString FileNamePart(const QString& path)
{
    return QFileInfo(path).fileName();
}
} // namespace

void TForm1::mp1Notify(const MediaNotification& notification)
{
    RotationItemEnded(1, notification);
}

void TForm1::mp2Notify(const MediaNotification& notification)
{
    RotationItemEnded(2, notification);
}

// The double buffer: the player that ended (X) and the other one (Y). When Y holds the next
// item, Y plays and X takes the item after it; when the next item is X's own file, X plays
// again from its start and Y takes the item after it.
void TForm1::RotationItemEnded(uint8_t ended, const MediaNotification& notification)
{
    if (PassOverUnplayableItem(ended, notification))
        return;
    MediaPlayer* x = Player(ended);
    if (!ItemOver(x, FCurrentPlayer == ended, notification))
        return;
    try {
        HidePlayCaption();
        if (FPlayMode == PlayMode::TimedList)
            return;
        if (lbl_MNext->text() == FInfoText.value(0)) {
            btn_StopClick(nullptr);
            SetPlayTitle(QStringLiteral("VeskorLumarra[播放完毕]"));
            RunEndOfListAction();
            return;
        }

        const uint8_t other = ended == 1 ? 2 : 1;
        MediaPlayer* y = Player(other);
        bool& nextInX = ended == 1 ? FNextInMp1 : FNextInMp2;
        bool& nextInY = ended == 1 ? FNextInMp2 : FNextInMp1;
        const QString file = QStringLiteral("file");
        if (nextInY) {
            x->close();
            nextInX = false; // X holds nothing now, whatever follows
            PlayPrepared(other);
            if (!AdvanceRotation())
                return;
            if (tbl1->value(file).toString() == FileNamePart(y->fileName())) {
                nextInX = false;
            } else {
                if (!PrepareMedia(ended))
                    return;
                nextInX = true;
            }
        } else {
            if (ended == 1)
                x->setPosition(0);
            else
                x->rewind();
            PlayPrepared(ended);
            if (!AdvanceRotation())
                return;
            if (tbl1->value(file).toString() == FileNamePart(x->fileName())) {
                nextInY = false;
            } else {
                if (!PrepareMedia(other))
                    return;
                nextInY = true;
            }
        }
    } catch (const std::exception& error) {
        ReportPlaybackError(error);
    }
}

// The rotation player that an insertion paused plays on, in the play window, with the sound
// that the insertion may have muted.
void TForm1::ResumePausedRotation()
{
    if (FPausedPlayer != 1 && FPausedPlayer != 2)
        return;
    MediaPlayer* paused = Player(FPausedPlayer);
    if (paused->mode() == MediaMode::NotReady)
        return;
    ShowVideoIn(paused);
    if (FMuted) {
        waveOutSetVolume((FSavedVolume & 0xFFFFu) * 65537u);
        FMuted = false;
    }
    FSoundDelay->aboutToPlay(paused);
    paused->play();
    FCurrentPlayer = FPausedPlayer;
    SetPlayTitle(paused->fileName());
}

// Moves tbl1 to the next rotation item. False at the end of a rotation that does not loop:
// the next-item labels then show the finished marker.
bool TForm1::AdvanceRotation()
{
    const int count = tbl1->recordCount();
    if (chk_random->isEnabled() && chk_random->isChecked() && count > 2) {
        const int r = int(FRandom.bounded(count + 1));
        if (r == 0)
            tbl1->next();
        else
            tbl1->setRecNo(r);
        return true;
    }
    if (tbl1->recNo() == count) {
        if (chk2->isEnabled() && chk2->isChecked()) {
            tbl1->first();
            return true;
        }
        ShowNoNextItem();
        return false;
    }
    tbl1->next();
    return true;
}

void TForm1::IMPNotify(const MediaNotification& notification)
{
    if (!ItemOver(IMP, FCurrentPlayer == 3, notification))
        return;
    try {
        HidePlayCaption();
        if (!InsertsTimedItems(FPlayMode))
            return;
        ResumePausedRotation();
        IMP->close();
        if (FInsertPending)
            PrepareMedia(3);
        else
            SetPlayTitle(QStringLiteral("Lumarra[定时播放完毕]"));
    } catch (const std::exception& error) {
        ReportPlaybackError(error);
    }
}

// The end-of-list action of option.ini, when one is set.
void TForm1::RunEndOfListAction()
{
    if (const std::optional<uint8_t> code = StoredSystemAction(ReadOption(OptionKeys::End)))
        PerformSystemAction(*code);
}

void TForm1::ShowFirstRotationAsNext()
{
    if (!tbl1->active() || tbl1->isEmpty())
        return;
    tbl1->first();
    lbl_MNext->setText(tbl1->value(QStringLiteral("file")).toString());
    lbl_Nid->setText(QString::number(tbl1->recNo()));
    tbl1->last();
}
