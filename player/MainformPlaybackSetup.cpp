// The parts of the main window that carry playback: the tables of the lists, the three media
// players, the schedule timers and the play window, and the binding of their events.
#include "Mainform.h"

#include "DataSet.h"
#include "MediaPlayer.h"
#include "MomentTimer.h"
#include "SoundDelay.h"
#include "PlayWindow.h"

#include <QAction>
#include <QPushButton>

void TForm1::BuildPlayback()
{
    tmr2 = new MomentTimer(this, 1000, false);
    FSoundDelay = new SoundDelay(this);
    tmr_start = new MomentTimer(this, 1000, false);
    tmr_end = new MomentTimer(this, 1000, false);

    con1.setObjectName(QStringLiteral("con1"));
    qry1 = new DataSet(this);
    qry1->setObjectName(QStringLiteral("qry1"));
    qry1->setConnection(&con1);
    qry1->setCommandText(QStringLiteral("select * from playad order by index ASC"));
    tbl1 = new DataSet(this);
    tbl1->setObjectName(QStringLiteral("tbl1"));
    tbl1->setConnection(&con1);
    tbl1->setTableName(QStringLiteral("recycle"));
    tbl_time = new DataSet(this);
    tbl_time->setObjectName(QStringLiteral("tbl_time"));
    tbl_time->setConnection(&con1);
    tbl_time->setTableName(QStringLiteral("slot"));
    tbl_time->setSort(QStringLiteral("id ASC"));

    mp1 = new MediaPlayer(this);
    mp1->setObjectName(QStringLiteral("mp1"));
    mp2 = new MediaPlayer(this);
    mp2->setObjectName(QStringLiteral("mp2"));
    IMP = new MediaPlayer(this);
    IMP->setObjectName(QStringLiteral("IMP"));

    // The play window, hidden, owned by this window.
    Form2 = std::make_unique<TForm2>(this);

    // The tray's play and stop commands show by their check marks which of them is in force.
    pPlay->setCheckable(true);
    pStop->setCheckable(true);
}

void TForm1::ConnectPlaybackHandlers()
{
    tmr2->OnTimer = [this] { tmr2Timer(); };
    tmr_start->OnTimer = [this] { tmr_startTimer(); };
    tmr_end->OnTimer = [this] { tmr_endTimer(); };
    connect(mp1, &MediaPlayer::notify, this, &TForm1::mp1Notify);
    connect(mp2, &MediaPlayer::notify, this, &TForm1::mp2Notify);
    connect(IMP, &MediaPlayer::notify, this, &TForm1::IMPNotify);
    // The row waited for starts ahead by what was measured last.
    connect(FSoundDelay, &SoundDelay::measured, this, [this] {
        if (tmr2->enabled() && FTimedRowDue.isValid())
            ArmTimedRow(FTimedRowDue);
    });

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
    connect(btn_newlist, &QPushButton::clicked, this, [this] { btn_newlistClick(btn_newlist); });
    connect(aShutdown, &QAction::triggered, this, [this] { aShutdownExecute(aShutdown); });
    connect(aPlay, &QAction::triggered, this, [this] { aPlayExecute(aPlay); });
}
