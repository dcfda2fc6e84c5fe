// The main window's commands for the play window: full screen on and off, and the primary or
// the second monitor, from the menu, the tool bar and the tray menu.
#include "Mainform.h"

#include "MediaPlayer.h"
#include "Monitors.h"
#include "PlayWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

// Returns 0 when no primary screen exists, and PlayWindowLeftFor receives that 0.
int PrimaryScreenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

// Must run only after vFullScreen, vmPrime, vmSecond, pSecond, btn_full and btn_sMonitor exist,
// since each is dereferenced here.
void TForm1::ConnectPlayWindowCommands()
{
    // A hidden top-level window owned by the main window. The players are parked on it while Form2
    // changes full-screen state.
    mp1Window = new QWidget(this, Qt::Window);
    mp1Window->setObjectName(QStringLiteral("mp1Window"));
    mp1Window->hide();

    monitorGroup = new QActionGroup(this);
    // ExclusiveOptional: at most one monitor action is checked, and both may be unchecked.
    monitorGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* a : {vmPrime, vmSecond}) {
        a->setCheckable(true);
        monitorGroup->addAction(a);
    }
    vmPrime->setChecked(true);

    // Each action's triggered signal calls its handler with the action itself as the sender.
    auto onAction = [this](QAction* action, void (TForm1::*handler)(QObject*)) {
        connect(action, &QAction::triggered, this,
                [this, action, handler] { (this->*handler)(action); });
    };
    onAction(vFullScreen, &TForm1::vFullScreenExecute);
    onAction(vmPrime, &TForm1::vmPrimeExecute);
    onAction(vmSecond, &TForm1::vmSecondExecute);
    onAction(pSecond, &TForm1::pSecondExecute);
    connect(btn_full, &QToolButton::clicked, this, [this] { btn_fullClick(btn_full); });
    connect(btn_sMonitor, &QToolButton::clicked, this, [this] { btn_sMonitorClick(btn_sMonitor); });
}

// Maps 1 to mp1, 2 to mp2 and 3 to IMP, and any other number, 0 included, to null. Player, by
// contrast, falls back to mp1.
MediaPlayer* TForm1::PlayerOf(int number) const
{
    switch (number) {
    case 1:
        return mp1;
    case 2:
        return mp2;
    case 3:
        return IMP;
    default:
        return nullptr;
    }
}

int TForm1::PlayWindowLeft() const
{
    return PlayWindowLeftFor(vmPrime->isChecked(), PrimaryScreenWidth());
}

// ---------------------------------------------------------------- full screen

void TForm1::vFullScreenExecute(QObject*)
{
    // Does nothing when there is no play window.
    if (!Form2)
        return;
    // The players that show in the play window: the current one, and during an insertion the
    // paused rotation player too (put back first, so that the insertion stays on top).
    QList<MediaPlayer*> shown;
    // FCurrentPlayer 3 is the insertion player IMP, and only then is the paused player also shown.
    if (FCurrentPlayer == 3)
        if (MediaPlayer* paused = PlayerOf(FPausedPlayer))
            shown << paused;
    if (MediaPlayer* current = PlayerOf(FCurrentPlayer))
        shown << current;

    for (MediaPlayer* player : shown)
        player->setDisplay(mp1Window);
    AimPreviewPlayers(false);
    if (vFullScreen->isChecked())
        Form2->EnterFullScreen();
    else
        Form2->LeaveFullScreen();
    for (MediaPlayer* player : shown) {
        player->setDisplay(Form2->pnl1);
        // The display rectangle is set from Form2's size after the switch. For example, 1920×1080
        // in full screen gives QRect(0, 0, 1920, 1080).
        player->setDisplayRect(QRect(0, 0, Form2->width(), Form2->height()));
    }
    AimPreviewPlayers(true);
    // The tool button follows the action, whichever of the two started the change.
    btn_full->setChecked(vFullScreen->isChecked());
}

void TForm1::btn_fullClick(QObject*)
{
    // The button's state is copied to the action before vFullScreenExecute reads the action.
    vFullScreen->setChecked(btn_full->isChecked());
    vFullScreenExecute(vFullScreen);
}

// ---------------------------------------------------------------- monitors

void TForm1::vmSecondExecute(QObject*)
{
    if (Form2) {
        // Moves the play window to the second monitor's left edge at top 0 and shows it.
        Form2->move(PlayWindowLeftFor(false, PrimaryScreenWidth()), 0);
        Form2->show();
    }
    // Checking one action of the group unchecks the other. The tool button is set to match.
    vmSecond->setChecked(true);
    btn_sMonitor->setChecked(true);
}

void TForm1::vmPrimeExecute(QObject*)
{
    if (Form2) {
        Form2->move(0, 0);
        Form2->show();
    }
    vmPrime->setChecked(true);
    btn_sMonitor->setChecked(false);
}

void TForm1::btn_sMonitorClick(QObject*)
{
    // The two monitor handlers set btn_sMonitor but not pSecond, so pSecond is brought into step
    // here. pSecondExecute does the same for btn_sMonitor.
    if (btn_sMonitor->isChecked())
        vmSecondExecute(vmSecond);
    else
        vmPrimeExecute(vmPrime);
    pSecond->setChecked(btn_sMonitor->isChecked());
}

void TForm1::pSecondExecute(QObject*)
{
    if (pSecond->isChecked())
        vmSecondExecute(vmSecond);
    else
        vmPrimeExecute(vmPrime);
    btn_sMonitor->setChecked(pSecond->isChecked());
}
