// The caption rules without a window: the scroll step and its passes, the text of an item's
// caption, the caption after new settings, the stored font style.
#include "CaptionPace.h"
#include "CaptionScroll.h"

#include <gtest/gtest.h>

namespace {

// Runs the scroll step until the caption finishes or maxTicks pass; the passes completed.
struct ScrollRun {
    int ticks = 0;
    int wraps = 0;
    bool finished = false;
    int8_t count = 0;
};
ScrollRun Scroll(int width, int stripWidth, int8_t count, int8_t cycles, int maxTicks)
{
    ScrollRun run;
    run.count = count;
    int left = stripWidth; // enters from the right
    while (run.ticks < maxTicks && !run.finished) {
        const CaptionStep step = ScrollCaption(left, width, 0, stripWidth, run.count, cycles);
        ++run.ticks;
        if (step.left > left)
            ++run.wraps;
        left = step.left;
        run.count = step.count;
        run.finished = step.finished;
    }
    return run;
}

TEST(ScrollCaption, OnePixelPerTickAndBackInFromTheRight)
{
    CaptionStep step = ScrollCaption(100, 40, 0, 500, 0, 0);
    EXPECT_EQ(step.left, 99);
    EXPECT_FALSE(step.finished);
    // Leaving on the left: left + width reaches the strip's left edge.
    step = ScrollCaption(-39, 40, 0, 500, 0, 0);
    EXPECT_EQ(step.left, 500);
    EXPECT_EQ(step.count, 0) << "cycles 0 counts nothing";
    // A label whose text got shorter while it was out of sight still comes back.
    step = ScrollCaption(-300, 40, 0, 500, 0, 0);
    EXPECT_EQ(step.left, 500);
}

TEST(ScrollCaption, PassesBeforeTheStripHides)
{
    struct Case {
        int8_t startCount, cycles;
        int wrapsWhenDone; // 0: never finishes
        int8_t countAfter;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, // endless
        {0, 3, 3, 0}, // hides after the third pass, the count starts again at 0
        {1, 3, 2, 0}, // one pass made by an interrupted caption counts toward the next
        {0, 1, 1, 0}, {5, 3, 1, 0}, // a count already beyond the cycles ends at the next pass
    };
    const int width = 30, strip = 100, perPass = width + strip;
    for (const Case& c : cases) {
        const ScrollRun run = Scroll(width, strip, c.startCount, c.cycles, perPass * 10);
        SCOPED_TRACE(testing::Message()
                     << "count " << int(c.startCount) << " cycles " << int(c.cycles));
        if (c.wrapsWhenDone == 0) {
            EXPECT_FALSE(run.finished);
            EXPECT_EQ(run.wraps, 10);
        } else {
            EXPECT_TRUE(run.finished);
            EXPECT_EQ(run.wraps, c.wrapsWhenDone);
            EXPECT_EQ(run.ticks, perPass * c.wrapsWhenDone);
            EXPECT_EQ(run.count, c.countAfter);
        }
    }
}

TEST(ScrollCaption, ALateTickTakesThePixelsDueAtOnce)
{
    // The same path as single steps: 7 pixels, then a step that crosses the left edge and
    // goes on from the right.
    EXPECT_EQ(ScrollCaption(100, 40, 0, 500, 0, 0, 7).left, 93);
    CaptionStep step = ScrollCaption(-35, 40, 0, 500, 0, 3, 10);
    EXPECT_EQ(step.left, 495) << "5 pixels to leave, 5 more from the right edge";
    EXPECT_EQ(step.count, 1);
    EXPECT_FALSE(step.finished);
    // The step that completes the last pass ends the run there.
    step = ScrollCaption(-35, 40, 0, 500, 2, 3, 1000);
    EXPECT_TRUE(step.finished);
    EXPECT_EQ(step.left, 500);
    EXPECT_EQ(step.count, 0);
    EXPECT_EQ(ScrollCaption(100, 40, 0, 500, 0, 0, 0).left, 100) << "nothing due, no move";
}

TEST(CaptionPace, PixelsDueByTheTimeSinceTheStart)
{
    CaptionPace pace;
    pace.start(1000);
    struct Tick {
        qint64 at;
        int interval;
        int pixels;
    } ticks[] = {
        {1004, 5, 0},  {1005, 5, 1},
        {1010, 5, 1},  {1045, 5, 7},  // late: the seven pixels due since the last tick
        {1047, 5, 0},                 // early: nothing yet
        {1050, 5, 1},  {1050, 20, 0}, // a new speed counts from here
        {1090, 20, 2}, {1091, 0, 1},  // a timer without interval moves a pixel a tick
    };
    for (const Tick& t : ticks)
        EXPECT_EQ(pace.due(t.at, t.interval), t.pixels) << "at " << t.at;
    pace.start(5000);
    EXPECT_EQ(pace.due(5040, 40), 1) << "started again: counted from the new start";
}

TEST(ItemCaptionText, OwnCaptionAndExtraText)
{
    struct Case {
        std::optional<QString> ad;
        bool extraForEveryItem;
        QString expected;
    };
    const Case cases[] = {
        {std::nullopt, false, ""},
        {std::nullopt, true, "附加"},
        {QString(""), false, "附加"}, // an empty caption is a caption
        {QString("新闻"), false, "新闻附加"},
        {QString("新闻"), true, "新闻附加"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemCaptionText(c.ad, "附加", c.extraForEveryItem), c.expected);
    EXPECT_FALSE(CaptionShown("  ", true));
    EXPECT_FALSE(CaptionShown("新闻", false));
    EXPECT_TRUE(CaptionShown(" 新闻 ", true));
}

TEST(ReplaceExtraCaption, KeepsTheItemsOwnPart)
{
    EXPECT_EQ(ReplaceExtraCaption("ABCxy", 2, "z"), "ABCz");
    EXPECT_EQ(ReplaceExtraCaption("xy", 2, "zzz"), "zzz");
    EXPECT_EQ(ReplaceExtraCaption("", 2, "z"), "z") << "nothing is kept from a shorter text";
    EXPECT_EQ(ReplaceExtraCaption("ABC", 0, ""), "ABC");
}

TEST(CaptionAfterApplying, ExtraTextAloneFollowsTheRadios)
{
    using A = CaptionAfterApply;
    struct Case {
        QString caption;
        bool rb4, playing;
        A expected;
    };
    const Case cases[] = {
        {"z", false, true, A::Hide}, // only the extra text, not wanted for such items
        {"z", true, true, A::Show},      {"z", true, false, A::Keep},
        {"ABCz", false, true, A::Show}, // the item's own caption
        {"ABCz", false, false, A::Keep},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionAfterApplying(c.caption, "z", c.rb4, c.playing), c.expected)
            << c.caption.toStdString() << " rb4 " << c.rb4 << " playing " << c.playing;
}

TEST(FontStyleText, BoldThenItalic)
{
    EXPECT_EQ(FontStyleText(false, false), "0");
    EXPECT_EQ(FontStyleText(true, false), "1");
    EXPECT_EQ(FontStyleText(false, true), "02");
    EXPECT_EQ(FontStyleText(true, true), "12");
}

} // namespace
