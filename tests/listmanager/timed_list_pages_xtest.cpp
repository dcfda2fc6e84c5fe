// Screens of the automatic page after a fill, the manual page after adds and a repeat, and
// the progress window of the writer, saved under build/screenshots/ to look at.
#include "TimedListFixture.h"

#include "Creatdata.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

class TimedListScreens : public TimedListTest { };

TEST_F(TimedListScreens, FilledGridsAndProgressWindow)
{
    addClip(QStringLiteral("spot000500.mp3"));
    addClip(QStringLiteral("news001000.mp3"));
    addClip(QStringLiteral("clip.avi"), QStringLiteral("clip.avi"));
    const QString shots = QStringLiteral(TEST_BINARY_DIR "/screenshots");
    QDir().mkpath(shots);
    TMainForm& f = startWith(0);
    f.resize(1280, 800);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));

    // Automatic page: two files, a fill from 6:30 to 8:00 with sound from 7:00.
    f.dtp_autostart->setTime(QTime(6, 30, 0));
    f.dtp_autoend->setTime(QTime(8, 0, 0));
    for (const char* name : {"spot000500.mp3", "news001000.mp3"}) {
        select(f.fllst1, name);
        f.btn_aaddClick();
    }
    f.strngrd1->SetCells(kColCaption, 2, "整点新闻");
    f.btn_PreviewClick();
    EXPECT_EQ(f.strngrd1->RowCount() - 1, 12); // 6:30, 6:35, 6:45 ... 7:50
    EXPECT_TRUE(dialogs.nothingShown());
    QTest::qWait(80);
    EXPECT_TRUE(f.grab().save(shots + "/timed_auto_filled.png"));

    // Manual page: three files, muted as added, repeated twice.
    f.pgc1->setCurrentWidget(f.ts_manual);
    for (const char* name : {"clip.avi", "spot000500.mp3", "news001000.mp3"}) {
        select(f.fllst2, name);
        f.btn_AddcycleClick();
        f.chk_mute->setChecked(true);
    }
    f.strngrd2->SetCells(kColStart, 1, "12:00:00");
    f.FManualRow = 1;
    f.btn8Click();
    dialogs.answerInput("2");
    f.btn_PlaytimesClick();
    EXPECT_EQ(f.strngrd2->RowCount() - 1, 6);
    select(f.fllst2, "clip.avi");
    f.btn_manualtestClick(); // the test captions show
    QTest::qWait(80);
    EXPECT_TRUE(f.grab().save(shots + "/timed_manual_filled.png"));
    f.btn_manualtestClick();

    TForm3 progress([] { return uint8_t(1); });
    progress.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
    progress.SetProgress(666);
    EXPECT_EQ(progress.windowTitle(), "正在創建播放列表");
    EXPECT_EQ(progress.ClientArea().size(), QSize(353, 39));
    EXPECT_TRUE(progress.grab().save(shots + "/timed_progress.png"));
}
