// What playback does to the play window: its caption strip, its title, the video panel the
// playing player draws into, and where the window stands when playback starts. The play
// window's own handlers (scrolling, resizing, full screen) are its own.
#include "Mainform.h"

#include "MediaPlayer.h"
#include "PlayWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>

void TForm1::HidePlayCaption()
{
    Form2->HideCaption();
}

// The caption enters from the right edge of the strip.
void TForm1::ShowPlayCaption()
{
    Form2->StartCaption();
}

void TForm1::SetPlayTitle(const QString& title)
{
    Form2->setWindowTitle(title);
}

// A started player draws into the play window's video panel, over the window's whole size.
void TForm1::ShowVideoIn(MediaPlayer* player)
{
    Form2->ShowPlayerVideo(player);
}

// A prepared player shows in the preview panel. It goes there before its file opens, so that
// the first frame, which opening draws, never shows in the play window over the item playing.
// Its picture is made ready for the play window meanwhile, so that starting it there does
// not wait for the picture to be scaled.
void TForm1::ShowInPreview(MediaPlayer* player)
{
    player->setNextDisplay(Form2->pnl1, QRect(0, 0, Form2->width(), Form2->height()));
    player->setDisplay(pnl1, QRect(0, 0, pnl1->width(), pnl1->height()));
}

void TForm1::AimPreviewPlayers(bool atPlayWindow)
{
    for (MediaPlayer* player : {mp1, mp2, IMP})
        if (player->display() == pnl1)
            player->setNextDisplay(atPlayWindow ? Form2->pnl1 : nullptr,
                                   QRect(0, 0, Form2->width(), Form2->height()));
}

void TForm1::UpdatePlayWindowVisibility(uint8_t player)
{
    bool show = true;
    if (!FShowWindowForAudio) {
        // The extension of the file's own name: a folder's name does not count.
        const QString extension = QFileInfo(Player(player)->fileName()).suffix().toLower();
        for (const char* audio : {"mp3", "wma", "cda", "mdi"})
            if (extension.contains(QLatin1String(audio)))
                show = false;
    }
    Form2->setVisible(show);
}

// On the primary screen, or just right of it on the second one.
void TForm1::PlacePlayWindow()
{
    Form2->move(PlayWindowLeft(), 0);
    vFullScreen->setEnabled(true);
}

// The caption strip of the play window takes the look of the preview on the caption page.
void TForm1::TakeOverCaptionPreview()
{
    TransferCaptionStyle();
}
