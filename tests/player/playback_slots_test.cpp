// Time slots (play modes 4 and 5) and the failures of Start: the slot timed at Start, its
// start and end events, the end of the last slot, empty lists, missing media, no slot.
#include "PlaybackFixture.h"

#include <QGroupBox>
#include <QLabel>

// Runs twice, without and with looping (the Play option chosen by `loop`), and each pass resets
// the clock to 14:30:00 and empties the slot tables, so the form always starts half a minute
// before the one slot, 14:30:30 to 14:31:00.
TEST_F(PlaybackTest, SlotStartsAndEndsAndTheLastEndsTheList)
{
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        clock.setNow(QDateTime(QDate(2026, 5, 12), QTime(14, 30, 0)));
        sql("DELETE FROM slot; DELETE FROM slotrecycle;");
        clip("s.mpg");
        slotRow(143100, QTime(14, 30, 30), QTime(14, 31, 0));
        rotationRow("s.mpg", "slotrecycle", 143100);
        rotationRow("s.mpg", "slotrecycle", 99); // another slot's row
        options(5, loop ? "0230" : "0200", "3");
        RecordingForm& f = startForm();
        f.btn_StartClick(nullptr);
        EXPECT_FALSE(stopped());
        EXPECT_EQ(f.StatusPanel(0), "媒体文件正在播放中")
            << "waiting for the slot counts as playing";
        EXPECT_EQ(f.FCurrentPlayer, 0);
        EXPECT_TRUE(f.tmr_start->enabled());
        EXPECT_FALSE(f.tmr_end->enabled());
        EXPECT_EQ(f.lbl9->text(), "时段开始时间：14:30:30          时段结束时间：14:31:00");

        // Thirty seconds bring the clock to the slot's start, so player 1 plays and the end timer
        // is due at 14:31:00, 30000 ms later.
        clock.advance(30000);
        EXPECT_EQ(f.FCurrentPlayer, 1);
        EXPECT_EQ(f.mp1->mode(), MediaMode::Playing);
        EXPECT_EQ(f.tbl1->recordCount(), 1) << "the rotation of this slot only";
        EXPECT_FALSE(f.tmr_start->enabled());
        EXPECT_NEAR(f.tmr_end->msToEvent(), 30000.0, 1.0);

        clock.advance(30000);
        if (!loop) {
            EXPECT_TRUE(stopped());
            EXPECT_EQ(f.lbl9->text(), "已经播放完毕");
            EXPECT_EQ(f.Form2->windowTitle(), "VeskorLumarra[播放完毕]");
            EXPECT_EQ(f.actions, std::vector<int>{3});
        } else {
            // Looping: the next slot in time is tomorrow's.
            EXPECT_FALSE(stopped());
            EXPECT_TRUE(f.actions.empty());
            EXPECT_TRUE(f.tmr_start->enabled());
            // At 14:31:00 the next start is 14:30:30 tomorrow: 86400000 ms in a day less 30000 ms.
            EXPECT_NEAR(f.tmr_start->msToEvent(), 86400000.0 - 30000, 1.0);
            EXPECT_EQ(f.lbl9->text(), "时段开始时间：2026-5-13 14:30:30      "
                                      "时段结束时间：2026-5-13  14:31:00");
            f.btn_StopClick(nullptr);
        }
    }
}

// Start at 14:30:00 falls inside the slot 14:00 to 15:00, so it plays at once with no start timer,
// and the end is 30 minutes or 1800000 ms away; the timed row at 14:30:10 meanwhile opens IMP and
// runs tmr2, and ten seconds later player 3 takes over.
TEST_F(PlaybackTest, StartInsideASlotPlaysAtOnce)
{
    clip("s.mpg");
    clip("i.mpg");
    slotRow(150000, QTime(14, 0, 0), QTime(15, 0, 0));
    rotationRow("s.mpg", "slotrecycle", 150000);
    timedRow(143010, QTime(14, 30, 10), "i.mpg");
    options(4, "0200");
    RecordingForm& f = startForm();
    f.btn_StartClick(nullptr);
    EXPECT_EQ(f.FCurrentPlayer, 1);
    EXPECT_FALSE(f.tmr_start->enabled());
    EXPECT_NEAR(f.tmr_end->msToEvent(), 1800000.0, 1.0);
    EXPECT_TRUE(f.tmr2->enabled());
    EXPECT_EQ(f.IMP->mode(), MediaMode::Open);
    clock.advance(10000);
    EXPECT_EQ(f.FCurrentPlayer, 3);
    f.btn_StopClick(nullptr);
}

TEST_F(PlaybackTest, StartFailuresEndStopped)
{
    // Each case gives the play mode, the rows it writes, the message keys whose texts are expected
    // joined by a blank line, and the buttons of the error box.
    struct Case {
        const char* what;
        int mode;
        std::function<void()> lists;
        QStringList keys;
        MessageButtons buttons;
    } cases[] = {
        {"timed list empty", 1, [] {}, {"A18", "A181"}, MessageButtons::YesNo},
        {"rotation empty, mode 3", 3, [] {}, {"A18", "A181"}, MessageButtons::YesNo},
        {"rotation empty, mode 2",
         2,
         [this] { timedRow(143010, QTime(14, 30, 10), "a.mpg"); },
         {"A19", "A191"},
         MessageButtons::YesNo},
        {"a medium missing in a row that plays days later",
         1,
         [this] {
             timedRow(143010, QTime(14, 30, 10), "a.mpg");
             timedRow(7090000, QTime(9, 0, 0), "gone.mpg");
         },
         {"A27"},
         MessageButtons::Ok},
        {"no time slot",
         5,
         [this] { rotationRow("a.mpg", "slotrecycle", 1); },
         {"A28"},
         MessageButtons::Ok},
        {"the slot's rotation empty",
         5,
         [this] { slotRow(150000, QTime(14, 0, 0), QTime(15, 0, 0)); },
         {"A19", "A191"},
         MessageButtons::YesNo},
    };
    clip("a.mpg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case empties all four tables first, so no row of an earlier case reaches the next
        // Start.
        sql("DELETE FROM playad; DELETE FROM recycle; DELETE FROM slot; DELETE FROM slotrecycle;");
        c.lists();
        options(c.mode);
        RecordingForm& f = startForm();
        // Dialogs are cleared after the form starts, so the one message counted comes from Start;
        // a Yes/No box is answered No.
        dialogs.clear();
        if (c.buttons == MessageButtons::YesNo)
            dialogs.answerMessage(MessageAnswer::No);
        f.btn_StartClick(nullptr);
        EXPECT_TRUE(stopped());
        EXPECT_EQ(f.StatusPanel(0), "媒体文件已停止播放");
        EXPECT_FALSE(f.con1.connected());
        ASSERT_EQ(dialogs.messages().size(), 1u);
        QStringList texts;
        for (const QString& key : c.keys)
            texts << f.GetMessageText(key);
        // The expected text is built with the form's own GetMessageText, so it holds in whichever
        // language the form reads; the next line rules out that one error text.
        EXPECT_EQ(dialogs.lastMessage().text, texts.join("\n\n"));
        EXPECT_NE(dialogs.lastMessage().text, "读取信息内容出现错误！");
        EXPECT_EQ(dialogs.lastMessage().caption, f.GetMessageText("A245"));
        EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Error);
        EXPECT_EQ(dialogs.lastMessage().buttons, c.buttons);
        EXPECT_EQ(dialogs.lastMessage().owner, &f);
        // Every failure must leave all three timers off, so nothing fires later.
        for (MomentTimer* t : {f.tmr2, f.tmr_start, f.tmr_end})
            EXPECT_FALSE(t->enabled());
    }
}

// The slot 9:00 to 9:30 is over by 14:30, so the label must show tomorrow's date, checked in both
// languages.
TEST_F(PlaybackTest, SlotOnALaterDayShowsItsWholeTimes)
{
    clip("s.mpg");
    slotRow(93000, QTime(9, 0, 0), QTime(9, 30, 0)); // over today: tomorrow's
    rotationRow("s.mpg", "slotrecycle", 93000);
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        chooseLanguage(language);
        options(5, "0200");
        RecordingForm& f = startForm();
        f.show();
        f.btn_StartClick(nullptr);
        QApplication::processEvents();
        const QString text = f.lbl9->text();
        EXPECT_TRUE(text.endsWith("2026-5-13  9:30:00")) << text.toStdString();
        // Every line the text takes fits the label, and the label its box.
        const QRect room = f.lbl9->contentsRect();
        // A box of the label's width and great height lets the wrapped text take as many lines as
        // it needs, so its size can be held against the label's room.
        const QRect needed = f.lbl9->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000),
                                                                Qt::TextWordWrap, text);
        EXPECT_LE(needed.width(), room.width()) << "cut on the right";
        EXPECT_LE(needed.height(), room.height()) << "cut below";
        EXPECT_TRUE(f.grp5->contentsRect().contains(f.lbl9->geometry()));
        // From where the end-time label, FInfoText entry 7, begins, the rest of the text must fit
        // within one line's width.
        const QString end = text.mid(text.indexOf(f.FInfoText.value(7)));
        EXPECT_GE(room.width(), f.lbl9->fontMetrics().horizontalAdvance(end))
            << "the end on a line of its own";
        f.btn_StopClick(nullptr);
    }
}
