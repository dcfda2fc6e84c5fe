// The play window's handlers: the caption's scroll step and the calls playback makes to show
// or hide it, Esc, closing, resizing, and the frame changes of full screen.
#include "PlayWindow.h"

#include "CaptionScroll.h"
#include "Clock.h"
#include "Mainform.h"
#include "MediaPlayer.h"
#include "Timer.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QToolButton>

// ---------------------------------------------------------------- caption

void TForm2::tmr1Timer()
{
    const int8_t cycles = Form1 ? Form1->FScrollCycles : 0;
    const int pixels = FCaptionPace.due(currentClock().monotonicMs(), tmr1->interval());
    const CaptionStep step = ScrollCaption(lbl_font->x(), lbl_font->width(), pnl_font->x(),
                                           pnl_font->width(), FScrollCount, cycles, pixels);
    lbl_font->move(step.left, lbl_font->y());
    FScrollCount = step.count;
    if (step.finished)
        HideCaption();
}

void TForm2::HideCaption()
{
    pnl_font->setVisible(false);
    lbl_font->setVisible(false);
    tmr1->setEnabled(false);
}

void TForm2::SetCaptionText(const QString& text)
{
    lbl_font->setText(text);
    lbl_font->adjustSize();
}

void TForm2::StartCaption()
{
    // A hidden strip keeps the width it had when last shown: lay it out first.
    pnl_font->setVisible(true);
    layout()->activate();
    lbl_font->adjustSize();
    lbl_font->move(pnl_font->x() + pnl_font->width(), lbl_font->y());
    ResumeCaption();
}

void TForm2::ResumeCaption()
{
    pnl_font->setVisible(true);
    lbl_font->setVisible(true);
    FCaptionPace.start(currentClock().monotonicMs());
    tmr1->setEnabled(true);
}

// ---------------------------------------------------------------- video

void TForm2::ShowPlayerVideo(MediaPlayer* player)
{
    if (!player)
        return;
    player->setDisplay(pnl1, QRect(0, 0, width(), height()));
}

void TForm2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm2::FormResize()
{
    if (!Form1)
        return;
    const int number = Form1->FCurrentPlayer == 0 ? 1 : Form1->FCurrentPlayer;
    if (MediaPlayer* player = Form1->PlayerOf(number))
        player->setDisplayRect(QRect(0, 0, pnl1->width(), pnl1->height()));
}

// ---------------------------------------------------------------- frame

void TForm2::EnterFullScreen()
{
    FSavedWidth = width();
    FSavedHeight = height();
    FSavedTop = y();
    FSavedLeft = x();
    const bool shown = isVisible();
    setWindowFlag(Qt::FramelessWindowHint, true);
    setWindowState(Qt::WindowFullScreen);
    if (shown)
        show();
}

void TForm2::LeaveFullScreen()
{
    const bool shown = isVisible();
    setWindowFlag(Qt::FramelessWindowHint, false);
    setWindowState(Qt::WindowNoState);
    // Placed once shown again, when the frame it is placed by is known.
    if (shown)
        show();
    move(FSavedLeft, FSavedTop);
    resize(FSavedWidth, FSavedHeight);
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        FormKeyPress(27);
    else
        QWidget::keyPressEvent(event);
}

// Esc leaves full screen. Outside full screen there is nothing to leave, and the saved bounds
// (all 0 before the first full screen) would only make the window vanish.
void TForm2::FormKeyPress(int key)
{
    if (key != 27 || !Form1 || !Form1->vFullScreen->isChecked())
        return;
    MediaPlayer* current = Form1->PlayerOf(Form1->FCurrentPlayer);
    if (current)
        current->setDisplay(Form1->mp1Window);
    Form1->AimPreviewPlayers(false);
    LeaveFullScreen();
    if (current) {
        current->setDisplay(pnl1);
        current->setDisplayRect(QRect(0, 0, pnl1->width(), pnl1->height()));
    }
    Form1->AimPreviewPlayers(true);
    Form1->vmPrime->setChecked(false);
    Form1->vFullScreen->setChecked(false);
    Form1->btn_full->setChecked(false);
}

// ---------------------------------------------------------------- closing

void TForm2::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event); // hidden, not destroyed: it can be shown again
}

void TForm2::FormClose()
{
    if (Form1)
        Form1->btn_StopClick(nullptr);
}
