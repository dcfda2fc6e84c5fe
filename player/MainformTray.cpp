// The icon in the notification area: its menu, the balloon summary of the settings in force,
// and showing the main window again.
#include "Mainform.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QToolButton>

// Fills the tray menu with the form's existing QAction objects rather than copies, so their
// enabled and checked states, set elsewhere, show in this menu too.
void TForm1::BuildTray()
{
    pctnbr1 = new QMenu(this);
    pctnbr1->setObjectName(QStringLiteral("pctnbr1"));
    pctnbr1->addAction(pRestore);
    pctnbr1->addSeparator();
    pctnbr1->addAction(pPlay);
    pctnbr1->addAction(pStop);
    pctnbr1->addAction(vFullScreen);
    pctnbr1->addAction(pSecond);
    pctnbr1->addSeparator();
    pctnbr1->addAction(cCopyright);
    pctnbr1->addAction(fExit);

    // The icon comes from the style's standard play icon, and the form is its Qt parent, so it is
    // destroyed with the form.
    trycn1 = new QSystemTrayIcon(style()->standardIcon(QStyle::SP_MediaPlay), this);
    trycn1->setObjectName(QStringLiteral("trycn1"));
    trycn1->setContextMenu(pctnbr1);
    trycn1->setToolTip(QStringLiteral("Player"));
    // A single click re-shows the summary balloon and a double click shows the window; other
    // activation reasons, such as the context menu, fall through to Qt.
    connect(trycn1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    trycn1Click();
                else if (reason == QSystemTrayIcon::DoubleClick)
                    trycn1DblClick();
            });
    trycn1->show();
}

void TForm1::BuildTraySummary(bool hideWindow, bool withRandom, bool showBalloon)
{
    if (hideWindow)
        hide();
    FBalloonTitle = windowTitle();
    // The hint is cleared first, so each call rebuilds it from the controls' current state instead
    // of appending to the last summary.
    FBalloonHint.clear();
    if (FPlayMode != PlayMode::Unset)
        FBalloonHint += ModeRadio(FPlayMode)->text() + u'\n';
    // A box counts only when it is both enabled and checked, and chk_random is left out when
    // withRandom is false.
    for (QCheckBox* box : {chk1, chk2, chk_time, chk_random}) {
        if (box == chk_random && !withRandom)
            continue;
        if (box->isEnabled() && box->isChecked())
            FBalloonHint += box->text() + u'\n';
    }
    if (btn_sMonitor->isChecked())
        FBalloonHint += btn_sMonitor->text() + u'\n';
    if (btn_full->isChecked())
        FBalloonHint += btn_full->text() + u'\n';
    FBalloonHint += btn_Start->isEnabled() ? btn_Stop->text() : btn_Start->text();
    if (showBalloon)
        trycn1->showMessage(FBalloonTitle, FBalloonHint, QSystemTrayIcon::Information);
}

// The balloon is rebuilt only once a summary exists, and with hideWindow false, so a click never
// hides the window.
void TForm1::trycn1Click()
{
    if (!FBalloonHint.isEmpty())
        BuildTraySummary(false, true, true);
}

void TForm1::trycn1DblClick()
{
    show();
}

// showNormal brings the window back from hidden or minimized, and raise with activateWindow puts
// it in front with focus.
void TForm1::pRestoreExecute(QObject*)
{
    showNormal();
    raise();
    activateWindow();
}

void TForm1::btn_hideClick(QObject*)
{
    BuildTraySummary(true, true, true);
}
