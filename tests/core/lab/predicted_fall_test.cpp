/*
 * Gives PredictedFall a contraction and the TSS a run settles at, then checks the slope and the
 * path drawn from them over a run's TSS on a log axis. Set comes first; Slope needs nothing more,
 * while Line and Path also take the kept runs. QuarteringRun supplies a run that falls just as the
 * figures say.
 */
#include "core/lab/predicted_fall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using lab::PredictedFall;

// A run whose TSS falls from 100 by a quarter each epoch: what contraction 0.5 toward TSS 0
// predicts.
lab::KeptRuns QuarteringRun(int epochs) {
    lab::KeptRuns runs;
    runs.Begin({0.05, epochs, "built-in digits"});
    for (int e = 0; e < epochs; ++e) runs.AddEpoch(100.0 * std::pow(0.25, e), true);
    return runs;
}

TEST(PredictedFallTest, OnlyAConvergingFallHasASlopeAndALine) {
    const struct {
        const char* name;
        std::optional<learning::TssFall> fall;
        // Decades per epoch: a TSS settling at 0 shrinks by the contraction squared, 2·log10(0.5)
        // ≈ -0.602, one settling above 0 by the contraction once, ≈ -0.301.
        std::optional<double> slope;
    } cases[] = {
        {"no figures yet", std::nullopt, std::nullopt},
        {"diverging", learning::TssFall{1.5, 0.0}, std::nullopt},
        {"settling at once", learning::TssFall{0.0, 0.0}, std::nullopt},
        {"every target met", learning::TssFall{0.5, 0.0}, 2.0 * std::log10(0.5)},
        {"settling above 0", learning::TssFall{0.5, 3.0}, std::log10(0.5)},
    };
    const lab::KeptRuns runs = QuarteringRun(10);
    for (const auto& c : cases) {
        PredictedFall predicted;
        predicted.Set(c.fall);
        EXPECT_EQ(predicted.Slope(), c.slope) << c.name;
        EXPECT_EQ(predicted.Line(runs).has_value(), c.slope.has_value()) << c.name;
        EXPECT_EQ(predicted.Path(runs, 1.0, {-5.0, 2.0}).empty(), !c.slope.has_value()) << c.name;
    }
}

TEST(PredictedFallTest, PathRunsBackFromTheLatestEpochToTheTopOfTheAxis) {
    lab::KeptRuns runs = QuarteringRun(10);
    PredictedFall predicted;
    predicted.Set(learning::TssFall{0.5, 0.0});
    const learning::LogAxis axis{-5.0, 1.0};  // 1E-5 to 10: the first epochs are above it

    const auto path = predicted.Path(runs, 1.0, axis);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front().epoch, 9.0);
    // Epoch 9 has 100/4^9 ≈ 3.8E-4, whose log10 is about -3.42: (-3.42 + 5)/6 ≈ 0.26 of the way
    // up.
    EXPECT_NEAR(path.front().position, (std::log10(100.0 * std::pow(0.25, 9)) + 5.0) / 6.0, 1e-12);
    EXPECT_GT(path.back().position, 1.0) << "its last point just beyond the top";
    EXPECT_EQ(path.back().epoch, 1.0) << "100/4 = 25 is above 10; epoch 2's 6.25 is not";
    for (std::size_t i = 1; i < path.size(); ++i) EXPECT_EQ(path[i].epoch, path[i - 1].epoch - 1.0);

    runs.AddEpoch(100.0 * std::pow(0.25, 10), true);
    EXPECT_EQ(predicted.Path(runs, 1.0, axis).front().epoch, 10.0) << "fitted again as the run grows";
    // This axis reaches 1000, above the run's first TSS of 100, so the path runs out of epochs
    // first.
    EXPECT_EQ(predicted.Path(runs, 4.0, {-9.0, 3.0}).back().epoch, 0.0) << "ends at the first epoch";
}

}  // namespace
