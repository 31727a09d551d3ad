#include "ui/frame/row_rate_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// A clock fed by hand: the rows the run has shown and the milliseconds that have passed.
class RowRateClockTest : public testing::Test {
protected:
    // Rows shown and time passed by the end of the next step.
    void Advance(std::uint64_t moreRows, std::int64_t ms) {
        rows += moreRows;
        now += ms;
    }

    std::uint64_t rows = 0;
    std::int64_t now = 1000;
    RowRateClock clock{[this] { return rows; }, [this] { return now; }};
};

TEST_F(RowRateClockTest, MeasuresTheRowsSinceMeasuringStartedUntilTheWindowIsFull) {
    int measured = 0;
    QObject::connect(&clock, &RowRateClock::Measured, [&] { ++measured; });
    Advance(100, 0);  // rows shown before measuring do not count
    clock.SetMeasuring(true);
    EXPECT_TRUE(clock.Measuring());
    EXPECT_EQ(clock.RowsPerSecond(), 0.0);

    Advance(500, 250);
    clock.Measure();
    EXPECT_EQ(clock.RowsPerSecond(), 2000.0);
    Advance(50, 500);
    clock.Measure();
    EXPECT_DOUBLE_EQ(clock.RowsPerSecond(), 550.0 / 0.75);
    EXPECT_EQ(measured, 2);
}

// Rows arriving at a slow, steady pace read as that pace at every refresh once the window has
// filled, never 0 between two rows.
TEST_F(RowRateClockTest, ASteadyPaceReadsAsItselfAtEveryRefresh) {
    for (const int pace : {1, 2, 5, 10, 20, 1000}) {
        rows = 0;
        clock.SetMeasuring(true);
        clock.RunStarted();
        const std::int64_t start = now;
        for (int refresh = 1; refresh <= 60; ++refresh) {
            now = start + static_cast<std::int64_t>(refresh) * RowRateClock::kPeriodMs;
            // A row at the start of each of its intervals, as a paced run shows them.
            rows = static_cast<std::uint64_t>((now - start) * pace / 1000) + 1;
            clock.Measure();
            if (now - start > RowRateClock::kWindowMs) {
                EXPECT_EQ(std::lround(clock.RowsPerSecond()), pace) << pace << " rows/s after " << now - start << " ms";
            }
        }
        clock.SetMeasuring(false);
    }
}

// A speed change while rows come asks to measure again: the period under way goes on.
TEST_F(RowRateClockTest, MeasuringAgainKeepsThePeriodUnderWay) {
    clock.SetMeasuring(true);
    Advance(150, 100);
    clock.SetMeasuring(true);
    Advance(50, 100);
    clock.Measure();
    EXPECT_EQ(clock.RowsPerSecond(), 1000.0);
}

// A pause forgets the rate; on resuming, only the rows from then on count.
TEST_F(RowRateClockTest, StoppingForgetsTheRateAndRestartingCountsFromThen) {
    clock.SetMeasuring(true);
    Advance(500, 250);
    clock.Measure();
    ASSERT_EQ(clock.RowsPerSecond(), 2000.0);

    clock.SetMeasuring(false);
    EXPECT_FALSE(clock.Measuring());
    EXPECT_EQ(clock.RowsPerSecond(), 0.0);
    Advance(7, 60000);

    clock.SetMeasuring(true);
    Advance(20, 200);
    clock.Measure();
    EXPECT_EQ(clock.RowsPerSecond(), 100.0);
}

// A run started while the previous one was measured counts its own rows from zero.
TEST_F(RowRateClockTest, ANewRunCountsFromItsFirstRow) {
    clock.SetMeasuring(true);
    Advance(5000, 250);
    clock.Measure();
    ASSERT_EQ(clock.RowsPerSecond(), 20000.0);

    rows = 0;
    clock.RunStarted();
    EXPECT_EQ(clock.RowsPerSecond(), 0.0);
    Advance(50, 250);
    clock.Measure();
    EXPECT_EQ(clock.RowsPerSecond(), 200.0);
}

// A measurement in the millisecond measuring started leaves the rate as it was, never infinite.
TEST_F(RowRateClockTest, NoTimePassedKeepsTheLastRate) {
    clock.SetMeasuring(true);
    Advance(10, 0);
    clock.Measure();
    EXPECT_EQ(clock.RowsPerSecond(), 0.0);
}

}  // namespace
