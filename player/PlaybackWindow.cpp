// What playback does to the play window: its caption strip, its title, the video panel the
// playing player draws into, and where the window stands when playback starts. The play
// window's own handlers (scrolling, resizing, full screen) are its own.
#include "Mainform.h"

#include "MediaPlayer.h"
#include "Playwindow.h"
#include "Timer.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

void TForm1::HidePlayCaption()
{
    Form2->pnl_font->setVisible(false);
    Form2->lbl_font->setVisible(false);
    Form2->tmr1->setEnabled(false);
}

// The caption enters from the right edge of the strip.
void TForm1::ShowPlayCaption()
{
    Form2->lbl_font->adjustSize();
    Form2->lbl_font->move(Form2->pnl_font->x() + Form2->pnl_font->width(), Form2->lbl_font->y());
    Form2->pnl_font->setVisible(true);
    Form2->lbl_font->setVisible(true);
    Form2->tmr1->setEnabled(true);
}

void TForm1::SetPlayTitle(const QString& title)
{
    Form2->setWindowTitle(title);
}

// A started player draws into the play window's video panel, over the window's whole size.
void TForm1::ShowVideoIn(MediaPlayer* player)
{
    player->setDisplay(Form2->pnl1);
    player->setDisplayRect(QRect(0, 0, Form2->width(), Form2->height()));
}

void TForm1::UpdatePlayWindowVisibility(uint8_t player)
{
    bool show = true;
    if (!FShowWindowForAudio) {
        const QString name = Player(player)->fileName();
        const QString extension = name.mid(name.lastIndexOf(u'.') + 1).toLower();
        for (const char* audio : {"mp3", "wma", "cda", "mdi"})
            if (extension.contains(QLatin1String(audio)))
                show = false;
    }
    Form2->setVisible(show);
}

// On the primary screen, or just right of it on the second one.
void TForm1::PlacePlayWindow()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    const int left = vmPrime->isChecked() || !primary ? 0 : primary->geometry().width() + 1;
    Form2->move(left, 0);
    vFullScreen->setEnabled(true);
}

// The caption strip of the play window takes the look of the preview on the caption page.
void TForm1::TakeOverCaptionPreview()
{
    Form2->tmr1->setInterval(tmr_font->interval());
    Form2->pnl_font->setFixedHeight(pnl4->height());
    Form2->pnl_font->setPalette(pnl4->palette());
    Form2->lbl_font->setFont(lbl_font->font());
    Form2->lbl_font->setStyleSheet(lbl_font->styleSheet());
    Form2->lbl_font->move(Form2->pnl_font->x() + Form2->pnl_font->width(), 1);
}
