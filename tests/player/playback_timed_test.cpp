// The timed list (play mode 1) and timed insertions into the rotation (play mode 2) on real
// clips, driven by the fake clock: the search for the next row at Start, the timed events,
// the sound rule, the end of the list.
#include "PlaybackFixture.h"

#include <QLabel>

namespace {
QTime At(int s)
{
    return QTime(14, 30, s);
} // the fixture's clock starts at 14:30:00
} // namespace

// The three rows follow one another in the order they play. The first row's pre-load goes to mp1
// and the next row's to mp2. The third argument `true` on the second row mutes it. Options are
// mode 1 (timed list), Play digits "0000" and, as the closing check shows, action 1 run once when
// the list ends.
TEST_F(PlaybackTest, TimedItemsPlayAtTheirTimesAndTheListFinishes)
{
    clip("a.mpg");
    clip("b.mpg");
    timedRow(143010, At(10), "a.mpg");
    timedRow(143020, At(20), "b.mpg", true);
    timedRow(143030, At(30), "b.mpg");
    options(1, "0000", "1");
    RecordingForm& f = startForm();
    f.btn_StartClick(nullptr);
    // At Start nothing plays yet. The first row waits pre-loaded and paused in mp1, and tmr2 is
    // armed for 14:30:10, 10 000 ms ahead.
    EXPECT_EQ(f.StatusPanel(0), "媒体文件正在播放中");
    EXPECT_EQ(f.FCurrentPlayer, 0) << "nothing plays before the first row";
    EXPECT_EQ(f.FScheduleCount, 3);
    EXPECT_EQ(f.mp1->mode(), MediaMode::Paused);
    EXPECT_EQ(f.lbl_MNext->text(), "a.mpg");
    EXPECT_EQ(f.lbl_NTime->text(), "2026-05-12  14:30:10");
    EXPECT_TRUE(f.tmr2->enabled());

    // 9 999 ms leaves the clock one millisecond short of 14:30:10, so the row must not fire yet.
    // The single millisecond that follows must fire it.
    clock.advance(9999);
    EXPECT_EQ(f.FCurrentPlayer, 0);
    clock.advance(1);
    EXPECT_EQ(f.FCurrentPlayer, 1);
    EXPECT_EQ(f.mp1->mode(), MediaMode::Playing);
    EXPECT_EQ(f.lbl_MNow->text(), "a.mpg");
    EXPECT_EQ(f.lbl_MNext->text(), "b.mpg");
    // While mp1 plays, the following row is pre-loaded paused in mp2, so the two players take
    // turns.
    EXPECT_EQ(f.mp2->mode(), MediaMode::Paused);
    EXPECT_EQ(f.lbl_NTime->text(), "2026-05-12  14:30:20");

    // At 14:30:20 mp2 becomes current. mp1 is released (NotReady), and the volume drops to 0
    // because the row is muted.
    clock.advance(10000); // b.mpg, muted by its row while the sound follows the list
    EXPECT_EQ(f.FCurrentPlayer, 2);
    EXPECT_EQ(f.mp1->mode(), MediaMode::NotReady);
    EXPECT_EQ(waveOutGetVolume(), 0u);
    EXPECT_TRUE(f.FMuted);
    // The third row names the playing file: nothing is pre-loaded, the player is rewound.
    EXPECT_EQ(f.mp1->mode(), MediaMode::NotReady);

    // The third row names b.mpg, which mp2 already holds, so mp2 plays it again and FCurrentPlayer
    // stays 2. The unmuted row sets the volume back to full.
    clock.advance(10000);
    EXPECT_EQ(f.FCurrentPlayer, 2);
    EXPECT_EQ(f.mp2->mode(), MediaMode::Playing);
    EXPECT_EQ(waveOutGetVolume(), 0xFFFFFFFFu) << "a row without mute restores the sound";
    // With no row after the last, both the next-item and next-time labels show the end text
    // instead of a name and a time.
    EXPECT_EQ(f.lbl_MNext->text(), "(播放完毕)");
    EXPECT_EQ(f.lbl_NTime->text(), "(播放完毕)");
    EXPECT_TRUE(f.tmr2->enabled()) << "armed for the rest of the last item";
    EXPECT_FALSE(stopped());

    // tmr2, armed for the rest of the last item, fires within these 5 000 ms. The list then stops,
    // FCurrentPlayer returns to 0 and the end action 1 runs exactly once.
    clock.advance(5000);
    EXPECT_TRUE(stopped());
    EXPECT_EQ(f.StatusPanel(0), "已经播放完毕");
    EXPECT_EQ(f.Form2->windowTitle(), "Lumarra[定时播放完毕]");
    EXPECT_EQ(f.FCurrentPlayer, 0);
    EXPECT_EQ(f.actions, std::vector<int>{1});
}

// The first Play digit is "1" here and the last row's end loops the list. The only row comes round
// again exactly a day later: from 14:30:10 to 14:30:10 is 86 400 000 ms.
TEST_F(PlaybackTest, TimedListLoopsToTomorrow)
{
    clip("a.mpg");
    timedRow(143010, At(10), "a.mpg");
    options(1, "1000");
    RecordingForm& f = startForm();
    f.btn_StartClick(nullptr);
    clock.advance(10000);
    EXPECT_EQ(f.FPlayedRecNo, 0) << "looped back to the first row";
    EXPECT_EQ(f.lbl_NTime->text(), "2026-05-13  14:30:10");
    EXPECT_TRUE(f.tmr2->enabled());
    EXPECT_NEAR(f.tmr2->msToEvent(), 86400000.0, 1.0);
}

TEST_F(PlaybackTest, SearchForTheNextTimedRow)
{
    clip("a.mpg");
    // Each wait is counted from Start. Passing 14:20:00 and waiting for it tomorrow is 86 400 000
    // − 600 000 ms. A 9:00 row tomorrow from 14:30 is a day less 5 h 30 min. A row two seconds
    // ahead that is passed over waits a day plus 2 000 ms.
    struct Case {
        const char* what;
        std::vector<std::pair<int, QTime>> rows;
        const char* label; // lbl_NTime
        qint64 wait;       // ms to the event
        int startMs = 0;   // Start pressed this far into 14:30:00
    } cases[] = {
        {"a row within three seconds is passed over",
         {{143002, At(2)}, {143040, At(40)}},
         "2026-05-12  14:30:40",
         40000},
        {"passed over, the last row: the search goes on with the first",
         {{142000, QTime(14, 20, 0)}, {143002, At(2)}},
         "2026-05-13  14:20:00",
         86400000 - 600000},
        {"every row of the day passed: the first plays tomorrow",
         {{90000, QTime(9, 0, 0)}, {120000, QTime(12, 0, 0)}},
         "2026-05-13  9:00:00",
         86400000 - 5 * 3600000 - 1800000},
        {"the only row begins within three seconds: it waits for tomorrow",
         {{143002, At(2)}},
         "2026-05-13  14:30:02",
         86400000 + 2000},
        {"weekday list, every row earlier in the week (today is Tuesday)",
         {{2090000, QTime(9, 0, 0)}, {3100000, QTime(10, 0, 0)}},
         "2026-05-18  9:00:00",
         6 * 86400000 - 5 * 3600000 - 1800000},
        {"the row of the very second of Start is passed over, not kept for tomorrow",
         {{143000, At(0)}, {143040, At(40)}},
         "2026-05-12  14:30:40",
         40000 - 400,
         400},
        {"weekday list: the row of the very second of Start is passed over, not kept a week",
         {{3143000, At(0)}, {3143040, At(40)}},
         "2026-05-12  14:30:40",
         40000 - 400,
         400},
    };
    // Each case empties the table, writes its own rows and starts a fresh form. Start is then
    // pressed at 14:30:00 plus startMs. Stop at the end leaves no timer armed for the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM playad");
        for (const auto& [index, begin] : c.rows)
            timedRow(index, begin, "a.mpg");
        options(1);
        RecordingForm& f = startForm();
        // The clock is set after the form is made and before Start, because Start's search reads
        // the time. With startMs 400 a row at 14:30:40 is 39 600 ms away.
        clock.setNow(QDateTime(QDate(2026, 5, 12), QTime(14, 30, 0, c.startMs)));
        f.btn_StartClick(nullptr);
        EXPECT_FALSE(stopped());
        EXPECT_EQ(f.lbl_NTime->text(), c.label);
        EXPECT_TRUE(f.tmr2->enabled());
        EXPECT_NEAR(f.tmr2->msToEvent(), double(c.wait), 1.0);
        f.btn_StopClick(nullptr);
    }
}

// In mode 2 the rotation plays in mp1 from Start, while the timed row waits opened in IMP. The
// "now" labels describe the waiting insertion and lbl_MNext the rotation's next item.
TEST_F(PlaybackTest, InsertionPausesAndResumesTheRotation)
{
    for (const char* name : {"r1.mpg", "r2.mpg", "i.mpg"})
        clip(name);
    rotationRow("r1.mpg");
    rotationRow("r2.mpg");
    timedRow(143010, At(10), "i.mpg", true);
    options(2, "0200");
    RecordingForm& f = startForm();
    f.btn_StartClick(nullptr);
    EXPECT_EQ(f.FCurrentPlayer, 1);
    EXPECT_EQ(f.mp1->mode(), MediaMode::Playing);
    EXPECT_EQ(f.IMP->mode(), MediaMode::Open) << "the insertion waits opened, not played";
    EXPECT_EQ(f.lbl_MNow->text(), "i.mpg");
    EXPECT_EQ(f.lbl_MTime->text(), "2026-05-12  14:30:10");
    EXPECT_EQ(f.lbl_MNext->text(), "r2.mpg");

    // At 14:30:10 IMP becomes current (FCurrentPlayer 3). The rotation is paused in mp1,
    // FPausedPlayer remembers player 1, and the muted row sets the volume to 0.
    clock.advance(10000);
    EXPECT_EQ(f.FCurrentPlayer, 3);
    EXPECT_EQ(f.FPausedPlayer, 1);
    EXPECT_EQ(f.mp1->mode(), MediaMode::Paused);
    EXPECT_EQ(f.IMP->mode(), MediaMode::Playing);
    EXPECT_EQ(waveOutGetVolume(), 0u);
    EXPECT_FALSE(f.FInsertPending);
    EXPECT_FALSE(f.tmr2->enabled()) << "the last insertion of a list that does not loop";

    // The insertion ends in real time, not fake time, so this waits for IMP to finish. mp1 then
    // resumes the paused rotation and IMP is released.
    ASSERT_TRUE(waitFor([&] { return f.FCurrentPlayer != 3; }));
    EXPECT_EQ(f.FCurrentPlayer, 1);
    EXPECT_EQ(f.mp1->mode(), MediaMode::Playing);
    EXPECT_EQ(f.IMP->mode(), MediaMode::NotReady);
    EXPECT_EQ(waveOutGetVolume(), 0xFFFFFFFFu) << "the muted insertion's end restores the sound";
    EXPECT_EQ(f.Form2->windowTitle(), "Lumarra[定时播放完毕]");
    // The rotation goes on to its next item.
    ASSERT_TRUE(waitFor([&] { return f.lbl_MNext->text() == "r1.mpg"; }));
    EXPECT_FALSE(stopped());
}

// FInsertPending is true once the first insertion plays, because a second row is due one second
// later. When that second row comes, i2 replaces i1 in IMP rather than queuing behind it. The
// rotation stays paused until i2 ends.
TEST_F(PlaybackTest, InsertionDueWhileAnotherPlaysReplacesIt)
{
    for (const char* name : {"r1.mpg", "i1.mpg", "i2.mpg"})
        clip(name);
    rotationRow("r1.mpg");
    timedRow(143010, At(10), "i1.mpg");
    timedRow(143011, At(11), "i2.mpg");
    options(2, "0200");
    RecordingForm& f = startForm();
    f.btn_StartClick(nullptr);
    clock.advance(10000);
    EXPECT_EQ(f.IMP->mode(), MediaMode::Playing);
    EXPECT_TRUE(f.FInsertPending);
    clock.advance(1000);
    EXPECT_EQ(QFileInfo(f.IMP->fileName()).fileName(), "i2.mpg");
    EXPECT_EQ(f.IMP->mode(), MediaMode::Playing);
    EXPECT_EQ(f.FPausedPlayer, 1);
    EXPECT_EQ(f.mp1->mode(), MediaMode::Paused) << "the rotation stays paused";
    ASSERT_TRUE(waitFor([&] { return f.FCurrentPlayer == 1; }));
    EXPECT_EQ(f.mp1->mode(), MediaMode::Playing);
}

// Stop during an insertion releases all three players and puts the stop text in every label. It
// disarms tmr2, disconnects con1 and checks the stop action. The 0 volume that the muted insertion
// set is left in place.
TEST_F(PlaybackTest, StopWhileAnInsertionPlays)
{
    clip("r1.mpg");
    clip("i.mpg");
    rotationRow("r1.mpg");
    timedRow(143010, At(10), "i.mpg", true);
    options(2, "0200");
    RecordingForm& f = startForm();
    f.btn_StartClick(nullptr);
    clock.advance(10000);
    ASSERT_EQ(f.FCurrentPlayer, 3);
    f.btn_StopClick(nullptr);
    for (MediaPlayer* p : {f.mp1, f.mp2, f.IMP})
        EXPECT_EQ(p->mode(), MediaMode::NotReady);
    for (QLabel* l : {f.lbl_MNext, f.lbl_MNow, f.lbl_MTime, f.lbl_NTime, f.lbl_ID, f.lbl_Nid})
        EXPECT_EQ(l->text(), "停止播放");
    EXPECT_EQ(waveOutGetVolume(), 0u) << "Stop leaves the volume as it is";
    EXPECT_FALSE(f.tmr2->enabled());
    EXPECT_FALSE(f.con1.connected());
    EXPECT_TRUE(f.pStop->isChecked());
    EXPECT_FALSE(f.pPlay->isChecked());
}

// An insertion whose file cannot be opened is passed over at its time, as a missing medium
// is: the rotation plays on and the next insertion waits in IMP. No error box stops the
// schedule, wherever the insertion was prepared, whether the failure was found while it
// waited or only when it was due.
TEST_F(PlaybackTest, InsertionsThatCannotBeOpenedArePassedOver)
{
    // Each case reaches the failing bad.avi row by its own path. Every case then ends in the same
    // state: the rotation playing in mp1 and the next good insertion opened in IMP at nextAt. No
    // dialog may have been shown.
    for (const char* name : {"r1.mpg", "i1.mpg", "i2.mpg"})
        clip(name);
    clip("bad.avi", "broken.avi");
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> rows; // second after 14:30:00, file
        std::function<void(RecordingForm&)> reachTheBadOne;
        int nextAt; // the good insertion after it
    } cases[] = {
        {"prepared at Start",
         {{10, "bad.avi"}, {20, "i2.mpg"}},
         [this](RecordingForm& f) {
             // This waits until IMP has given up on bad.avi (NotReady) before its time comes, then
             // lets the clock reach 14:30:10.
             ASSERT_TRUE(waitFor([&] { return f.IMP->mode() == MediaMode::NotReady; }));
             clock.advance(10000);
         },
         20},
        {"prepared at Start, due before it was found not to play",
         {{10, "bad.avi"}, {20, "i2.mpg"}},
         [this](RecordingForm& f) {
             // Here the time comes before the failure is found. The rotation must still come back
             // to mp1.
             clock.advance(10000);
             ASSERT_TRUE(waitFor([&] { return f.FCurrentPlayer == 1; }));
         },
         20},
        {"prepared at the end of the insertion before it",
         {{10, "i1.mpg"}, {30, "bad.avi"}, {40, "i2.mpg"}},
         [this](RecordingForm& f) {
             // i1 plays at 14:30:10. When it ends, bad.avi is prepared and found not to open. 20
             // 000 ms more then brings the clock to its time, 14:30:30.
             clock.advance(10000);
             ASSERT_EQ(f.FCurrentPlayer, 3);
             ASSERT_TRUE(waitFor([&] { return f.FCurrentPlayer == 1; }));
             EXPECT_TRUE(waitFor([&] { return f.IMP->mode() == MediaMode::NotReady; }))
                 << "it could not be opened";
             clock.advance(20000);
         },
         40},
        {"due while another insertion plays",
         {{10, "i1.mpg"}, {11, "bad.avi"}, {40, "i2.mpg"}},
         [this](RecordingForm& f) {
             // bad.avi is due at 14:30:11 while i1 plays and mp1 is paused. The rotation must
             // resume when i1 ends, not wait for the bad row.
             clock.advance(10000);
             ASSERT_EQ(f.FCurrentPlayer, 3);
             ASSERT_EQ(f.mp1->mode(), MediaMode::Paused);
             clock.advance(1000);
             ASSERT_TRUE(waitFor([&] { return f.FCurrentPlayer == 1; }));
         },
         40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock is reset each case, because the previous case moved it past 14:30:40.
        clock.setNow(QDateTime(QDate(2026, 5, 12), QTime(14, 30, 0)));
        sql("DELETE FROM playad; DELETE FROM recycle;");
        rotationRow("r1.mpg");
        for (const auto& [second, file] : c.rows)
            timedRow(143000 + second, At(second), file);
        options(2, "0200");
        RecordingForm& f = startForm();
        // Dialogs are cleared after the form is made, so only boxes shown from Start on count
        // against the case.
        dialogs.clear();
        f.btn_StartClick(nullptr);
        c.reachTheBadOne(f);

        EXPECT_EQ(f.FCurrentPlayer, 1) << "the rotation plays on";
        EXPECT_EQ(f.mp1->mode(), MediaMode::Playing);
        EXPECT_EQ(QFileInfo(f.IMP->fileName()).fileName(), "i2.mpg");
        EXPECT_EQ(f.IMP->mode(), MediaMode::Open);
        EXPECT_EQ(f.lbl_MNow->text(), "i2.mpg");
        EXPECT_EQ(f.lbl_MTime->text(),
                  QStringLiteral("2026-05-12  %1").arg(At(c.nextAt).toString("H:mm:ss")));
        EXPECT_TRUE(f.tmr2->enabled());
        EXPECT_TRUE(dialogs.nothingShown()) << dialogs.log().join('\n').toStdString();

        // Setting the clock straight to nextAt fires the good insertion. IMP becomes current and
        // the rotation pauses in mp1 again.
        clock.setNow(QDateTime(QDate(2026, 5, 12), At(c.nextAt)));
        EXPECT_EQ(f.FCurrentPlayer, 3);
        EXPECT_EQ(f.IMP->mode(), MediaMode::Playing);
        EXPECT_EQ(f.mp1->mode(), MediaMode::Paused);
        f.btn_StopClick(nullptr);
    }
}

// A stream that breaks off while it plays ends its item: the rotation moves on to the next
// item, an insertion gives the rotation back, as at the end of play.
TEST_F(PlaybackTest, AnItemWhoseStreamBreaksOffEndsThere)
{
    // Each notification passes `true` as its first field. It ends the current player's item only
    // when it comes from the player that is playing.
    for (const char* name : {"r1.mpg", "r2.mpg", "i.mpg"})
        clip(name);
    rotationRow("r1.mpg");
    rotationRow("r2.mpg");
    timedRow(143010, At(10), "i.mpg");
    options(2, "0200");
    RecordingForm& f = startForm();
    f.btn_StartClick(nullptr);

    // mp1 stops with an error while it plays r1: mp2 plays r2.
    f.mp1->stop();
    // This notification reports mp1 stopped while mp1 is current, which ends r1. mp2 plays r2, and
    // because the two-item rotation wraps, r1 waits paused in mp1 again.
    f.mp1Notify({true, MediaMode::Stopped, 300});
    EXPECT_EQ(f.FCurrentPlayer, 2);
    EXPECT_EQ(f.mp2->mode(), MediaMode::Playing);
    EXPECT_EQ(QFileInfo(f.mp1->fileName()).fileName(), "r1.mpg") << "the next item waits in mp1";
    EXPECT_EQ(f.mp1->mode(), MediaMode::Paused);
    // A failure of the player that is not playing now is no end.
    f.mp1Notify({true, MediaMode::Paused, 0});
    EXPECT_EQ(f.FCurrentPlayer, 2);

    clock.advance(10000);
    ASSERT_EQ(f.FCurrentPlayer, 3);
    f.IMP->stop();
    // The same end reported by IMP hands play back to mp2, which the insertion had paused. IMP is
    // released and no dialog is shown.
    f.IMPNotify({true, MediaMode::Stopped, 200});
    EXPECT_EQ(f.FCurrentPlayer, 2);
    EXPECT_EQ(f.mp2->mode(), MediaMode::Playing);
    EXPECT_EQ(f.IMP->mode(), MediaMode::NotReady);
    EXPECT_EQ(f.Form2->windowTitle(), "Lumarra[定时播放完毕]");
    EXPECT_TRUE(dialogs.nothingShown());
    f.btn_StopClick(nullptr);
}
