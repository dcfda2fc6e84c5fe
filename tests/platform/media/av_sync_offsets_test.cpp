// How the sync tests and benchmark read sound against picture from the flashes on the screen
// and the beeps at the card (SyncOffsets): each flash paired with its nearest beep, and the
// summary that the bounds are set on.
#include "SyncOffsets.h"

#include <gtest/gtest.h>
#include <iterator>

namespace {

TEST(SyncOffsets, PairsEachFlashWithItsNearestBeepWithinTheWindow)
{
    // Beeps due every two seconds: the card lost those of 5 s and 7 s, and played the one of
    // 9 s 300 ms early.
    const std::vector<double> beeps{1010, 2990, 8700, 10005};
    const std::vector<double> flashes{1000, 3000, 5000, 7000, 9000, 10000};
    const std::vector<SyncOffset> pairs = PairFlashesWithBeeps(flashes, beeps, 900);
    const SyncOffset expected[] = {{1000, 10}, {3000, -10}, {9000, -300}, {10000, 5}};
    ASSERT_EQ(pairs.size(), std::size(expected)) << "5 s and 7 s have no beep within 900 ms";
    for (size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(pairs[i].atMs, expected[i].atMs);
        EXPECT_DOUBLE_EQ(pairs[i].offsetMs, expected[i].offsetMs);
    }
}

struct SummaryCase {
    const char* name;
    std::vector<double> offsets; // one a second, from 0
    double median;
    double maxAbs;
    double walk;
};

class SyncSummaryOf : public testing::TestWithParam<SummaryCase> { };

TEST_P(SyncSummaryOf, TellsMedianFurthestAndWalk)
{
    std::vector<SyncOffset> offsets;
    for (size_t i = 0; i < GetParam().offsets.size(); ++i)
        offsets.push_back({1000.0 * double(i), GetParam().offsets[i]});
    const SyncSummary s = Summarize(offsets);
    EXPECT_EQ(s.count, int(offsets.size()));
    EXPECT_DOUBLE_EQ(s.medianMs, GetParam().median);
    EXPECT_DOUBLE_EQ(s.maxAbsMs, GetParam().maxAbs);
    EXPECT_DOUBLE_EQ(s.walkMs, GetParam().walk);
}

INSTANTIATE_TEST_SUITE_P(
    Sync, SyncSummaryOf,
    testing::Values(
        // steady: no walk
        SummaryCase{"Steady", {5, 5, 5, 5, 5, 5}, 5, 5, 0},
        // drifting 1 ms a second (1000 ppm): thirds' medians 0.5 and 4.5
        SummaryCase{"Drifting", {0, 1, 2, 3, 4, 5}, 2.5, 5, 4},
        // one flash seen a frame late: the furthest, but neither median nor walk move
        SummaryCase{"OneLate", {2, 2, 2, -38, 2, 2, 2, 2, 2}, 2, -38, 0},
        // sound ahead of the picture: the furthest keeps its sign
        SummaryCase{"Ahead", {-100, -110, -105}, -105, -110, -5},
        SummaryCase{"Empty", {}, 0, 0, 0}),
    [](const testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

} // namespace
