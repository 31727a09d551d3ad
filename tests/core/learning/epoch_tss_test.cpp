#include "core/learning/epoch_tss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

#include "core/delta_rule.h"

namespace {

using learning::EpochTssAccumulator;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Feeds one epoch of errors (pattern 0 upward) and returns the TSS of the epoch's last record.
double EpochTss(const std::vector<double>& errors) {
    EpochTssAccumulator accumulator(static_cast<int>(errors.size()));
    bool finished = false;
    for (std::size_t p = 0; p < errors.size(); ++p) {
        finished = accumulator.Add(static_cast<double>(p), errors[p]);
        EXPECT_EQ(finished, p + 1 == errors.size()) << "pattern " << p;
    }
    EXPECT_TRUE(finished);
    return accumulator.Tss();
}

TEST(EpochTssAccumulatorTest, SumsTheSquaresInPatternOrder) {
    const struct {
        const char* name;
        std::vector<double> errors;
        double tss;
    } cases[] = {
        {"3-4-5", {3.0, -4.0}, 25.0},
        // WM_TSS would carry 2 here.
        {"eleven halves", std::vector<double>(11, 0.5), 2.75},
        // 1e16 + 1 rounds back to 1e16 (ulp 2) twice over; summed the other way round it
        // would be 1e16 + 2.
        {"order matters", {1e8, 1.0, 1.0}, 1e16},
        {"square overflows", {1e200, 1.0}, kInf},
        {"infinite error", {1.0, -kInf, 2.0}, kInf},
        {"zero", {0.0, 0.0, 0.0}, 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(EpochTss(c.errors), c.tss) << c.name;
    EXPECT_TRUE(std::isnan(EpochTss({1.0, kNaN, 2.0})));
    EXPECT_TRUE(std::isnan(EpochTss({kInf, 1.0, -kInf, 0.0 * kInf})));
}

TEST(EpochTssAccumulatorTest, EqualsTheEnginesTssAndRestartsAtPatternZero) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> error(-1e3, 1e3);
    EpochTssAccumulator accumulator(11);
    for (int epoch = 0; epoch < 50; ++epoch) {
        DoubleSeq errors;
        for (int p = 0; p < 11; ++p) errors.push_back(error(random));
        // An epoch cut short before this one must not leak into its sum.
        for (int p = 0; p < 4; ++p) accumulator.Add(p, 1e6);
        for (int p = 0; p < 11; ++p) accumulator.Add(p, errors[p]);
        ASSERT_EQ(accumulator.Tss(), delta_rule::SumOfSquares(errors)) << epoch;
    }
}

TEST(EpochTssAccumulatorTest, EpochsAsLongAsTheSetInUse) {
    EpochTssAccumulator accumulator;
    for (int p = 0; p < 10; ++p) EXPECT_FALSE(accumulator.Add(p, 1.0)) << p;
    EXPECT_TRUE(accumulator.Add(10, 1.0));
    EXPECT_EQ(accumulator.Tss(), 11.0);

    accumulator.Add(0, 5.0);
    accumulator.SetPatternsPerEpoch(3);
    EXPECT_EQ(accumulator.Tss(), 0.0);
    EXPECT_FALSE(accumulator.Add(0, 1.0));
    EXPECT_FALSE(accumulator.Add(1, 2.0));
    EXPECT_TRUE(accumulator.Add(2, 3.0));
    EXPECT_EQ(accumulator.Tss(), 14.0);

    // One pattern: every record ends its epoch.
    accumulator.SetPatternsPerEpoch(1);
    EXPECT_TRUE(accumulator.Add(0, 4.0));
    EXPECT_EQ(accumulator.Tss(), 16.0);
    EXPECT_TRUE(accumulator.Add(0, 2.0));
    EXPECT_EQ(accumulator.Tss(), 4.0);
}

}  // namespace
