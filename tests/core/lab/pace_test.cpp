#include "core/lab/pace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using lab::Pace;

// Rows offered one after another until the pace holds one back: how many went through. Every
// row is a pattern row except those listed as "TSS Value" rows (by their position).
int RowsLetThrough(Pace& pace, int offered, const std::vector<int>& tssRows = {}) {
    int delivered = 0;
    while (delivered < offered && pace.MayDeliver()) {
        pace.Delivered(std::find(tssRows.begin(), tssRows.end(), delivered) != tssRows.end());
        ++delivered;
    }
    return delivered;
}

TEST(PaceTest, EachSpeedHasItsRateAndATickNoFinerThanAScreenRefresh) {
    const struct {
        int speed;
        int rowsPerSecond;
        int tickMs;
    } cases[] = {{0, 0, 16}, {1, 5000, 16}, {5, 200, 16}, {6, 100, 16}, {9, 10, 100}, {12, 1, 1000}};
    for (const auto& c : cases) {
        Pace pace;
        pace.SetSpeed(c.speed);
        EXPECT_EQ(Pace::RowsPerSecond(c.speed), c.rowsPerSecond) << c.speed;
        EXPECT_EQ(pace.TickMs(), c.tickMs) << c.speed;
    }
    Pace pace;
    EXPECT_TRUE(pace.SetSpeed(99));
    EXPECT_EQ(pace.Speed(), Pace::kSlowestSpeed) << "clamped";
    EXPECT_FALSE(pace.SetSpeed(Pace::kSlowestSpeed)) << "no change";
    EXPECT_TRUE(pace.SetSpeed(-3));
    EXPECT_EQ(pace.Speed(), Pace::kFullSpeed);
}

TEST(PaceTest, FullSpeedIsOpenAndAPausedRunLetsOnlyItsStepsThrough) {
    Pace pace;
    pace.RunStarted();
    EXPECT_TRUE(pace.Open());
    EXPECT_EQ(RowsLetThrough(pace, 1000), 1000);

    EXPECT_TRUE(pace.SetPaused(true));
    EXPECT_FALSE(pace.Open());
    EXPECT_EQ(RowsLetThrough(pace, 1000), 0);
    pace.Step();
    pace.Step();
    EXPECT_EQ(RowsLetThrough(pace, 1000), 2) << "one row a step";
    pace.StepEpoch();
    EXPECT_EQ(RowsLetThrough(pace, 1000, {4}), 5) << "up to and including the TSS row";
    EXPECT_FALSE(pace.Ticking()) << "a paused run needs no clock";

    pace.Step();
    EXPECT_TRUE(pace.SetPaused(false)) << "resuming forgets steps not taken";
    EXPECT_TRUE(pace.Open());
}

TEST(PaceTest, APacedRunTakesTheRowsItsTicksAllowAndALateTickNoBurst) {
    Pace pace;
    pace.SetSpeed(9);  // 10 rows a second, a tick each 100 ms
    pace.RunStarted();
    EXPECT_TRUE(pace.Ticking());
    EXPECT_FALSE(pace.Open());
    EXPECT_EQ(RowsLetThrough(pace, 100), 1) << "a run shows its first row at once";
    EXPECT_FALSE(pace.Tick(0.05));
    EXPECT_TRUE(pace.Tick(0.05));
    EXPECT_EQ(RowsLetThrough(pace, 100), 1);
    EXPECT_TRUE(pace.Tick(10.0));
    EXPECT_EQ(RowsLetThrough(pace, 100), 2) << "at most two ticks' worth";

    pace.Drain();
    EXPECT_TRUE(pace.Open());
    EXPECT_EQ(RowsLetThrough(pace, 100), 100) << "a stopped run finishes";
    pace.RunEnded();
    EXPECT_FALSE(pace.Ticking());
    EXPECT_FALSE(pace.Open()) << "the next run is paced again";
}

// A run that computes a row only when it is shown asks how many rows it may show: the same
// pace as rows offered one at a time.
TEST(PaceTest, PulledRowsFollowTheSamePace) {
    Pace pace;
    pace.RunStarted();
    EXPECT_EQ(pace.RowsAllowed(12), Pace::kAnyRows) << "full speed";
    pace.Step();
    pace.Step();
    EXPECT_EQ(pace.RowsAllowed(12), 2U);
    pace.Shown(2, false);
    EXPECT_EQ(pace.RowsAllowed(12), 0U) << "paused after its steps";
    pace.StepEpoch();
    EXPECT_EQ(pace.RowsAllowed(7), 7U) << "up to and including the TSS row";
    pace.Shown(7, true);
    EXPECT_EQ(pace.RowsAllowed(12), 0U);

    pace.SetSpeed(9);  // 10 rows a second
    pace.SetPaused(false);
    EXPECT_EQ(pace.RowsAllowed(12), 1U) << "the first row at once";
    pace.Shown(1, false);
    EXPECT_EQ(pace.RowsAllowed(12), 0U);
    pace.Tick(10.0);
    EXPECT_EQ(pace.RowsAllowed(12), 2U) << "at most two ticks' worth";
    pace.Drain();
    EXPECT_EQ(pace.RowsAllowed(12), Pace::kAnyRows);
}

}  // namespace
