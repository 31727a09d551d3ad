#include "core/learning/tss_fall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <vector>

#include "core/analysis/rate_analysis.h"
#include "core/delta_rule.h"
#include "core/patterns/pattern_file.h"
#include "support/builtin_set.h"

namespace {

using learning::FallLine;
using learning::TssFall;
using learning::TssHistory;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Set {
    PatternSeq patterns;
    DoubleSeq targets;
};

Set UnfittableSet() {
    const patterns::ReadResult read =
        patterns::LoadPatternFile(std::filesystem::path(DELTAPAD_EXAMPLES_DIR) / "more-than-it-can-fit.txt");
    EXPECT_TRUE(read.set.has_value()) << read.error;
    if (!read.set) return {};
    return {read.set->Inputs(), read.set->Targets()};
}

// The TSS of every epoch of a run with the kernel's step, from all-zero weights.
std::vector<double> RunTss(const Set& set, double rate, int epochs) {
    DoubleSeq weights(set.patterns.front().size(), 0.0);
    DoubleSeq deltas(weights.size(), 0.0);
    DoubleSeq errors(set.patterns.size(), 0.0);
    std::vector<double> curve;
    for (int epoch = 0; epoch < epochs; ++epoch) {
        for (std::size_t p = 0; p < set.patterns.size(); ++p) {
            errors[p] = delta_rule::Step(set.patterns[p], set.targets[p], rate, weights, deltas).error;
        }
        curve.push_back(delta_rule::SumOfSquares(errors));
    }
    return curve;
}

TssHistory HistoryOf(const std::vector<double>& curve) {
    TssHistory history;
    for (const double tss : curve) history.Append(tss);
    return history;
}

TssFall FallOf(const Set& set, double rate) {
    const analysis::RateFigures figures = analysis::AnalyseRate(set.patterns, set.targets, rate);
    return {figures.contraction, figures.settledTss};
}

TEST(TssFallTest, OnlyAConvergingFallIsDrawn) {
    const struct {
        TssFall fall;
        bool converges;
    } cases[] = {
        {{0.5, 0.0}, true},   {{0.5, 1451.8}, true}, {{0.0, 0.0}, false},
        {{1.0, 0.0}, false},  {{1.2, 0.0}, false},   {{kNaN, 0.0}, false},
        {{0.5, kNaN}, false},
    };
    const TssHistory history = HistoryOf({100.0, 50.0, 25.0});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fall.contraction << ", " << c.fall.settledTss);
        EXPECT_EQ(c.fall.Converges(), c.converges);
        EXPECT_EQ(FallLine::Fit(c.fall, history).has_value(), c.converges);
    }
    EXPECT_FALSE(FallLine::Fit({0.5, 0.0}, HistoryOf({100.0}))) << "one epoch has no fall to show";
}

TEST(TssFallTest, ExactFitFallsBySquaredContractionOtherwiseByTheContraction) {
    EXPECT_EQ((TssFall{0.5, 0.0}.DistanceFactor()), 0.25);
    EXPECT_EQ((TssFall{0.5, 3.0}.DistanceFactor()), 0.5);
    // Through the anchor's distance to the settled TSS, shrinking by the factor each epoch.
    const auto line = FallLine::Fit({0.5, 3.0}, HistoryOf({19.0, 11.0, 7.0, 5.0}));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->AnchorEpoch(), 3u);
    EXPECT_DOUBLE_EQ(line->At(3.0), 5.0);
    EXPECT_DOUBLE_EQ(line->At(5.0), 3.5);
    EXPECT_DOUBLE_EQ(line->At(0.0), 19.0);
}

// A long run of a set no weights fit: its TSS settles at 1451.8, far above zero and above the
// least-squares TSS 1333, and stays there to the last bit long before the run ends.
TEST(TssFallTest, LineOfAnUnfittableSetApproachesItsSettledTssAsTheRunDoes) {
    const Set set = UnfittableSet();
    ASSERT_FALSE(set.patterns.empty());
    const std::vector<double> curve = RunTss(set, 0.05, 300);
    const TssFall fall = FallOf(set, 0.05);
    const auto line = FallLine::Fit(fall, HistoryOf(curve));
    ASSERT_TRUE(line);
    // Anchored where the distance is still far above rounding, not at the run's last epoch.
    EXPECT_LT(line->AnchorEpoch(), 100u);
    for (std::size_t epoch = 8; epoch < curve.size(); ++epoch) {
        EXPECT_NEAR(line->At(static_cast<double>(epoch)), curve[epoch], 0.01 * curve[epoch]) << epoch;
    }
    EXPECT_NEAR(line->At(1e6), fall.settledTss, 1e-9 * fall.settledTss);
}

// The built-in digits can be fitted exactly: the line falls toward zero by the squared
// contraction per epoch. At 0.05 the slowest directions are a pair turning slowly against each
// other, so the run keeps to the line near its end rather than over its whole length.
TEST(TssFallTest, LineOfTheBuiltInSetEndsOnTheRunsLatestTssAndFollowsItsTail) {
    const Set set{builtin_set::Patterns(), builtin_set::Targets()};
    const std::vector<double> curve = RunTss(set, 0.05, 100);  // the window's epochs at start
    const TssFall fall = FallOf(set, 0.05);
    EXPECT_EQ(fall.settledTss, 0.0);
    const auto line = FallLine::Fit(fall, HistoryOf(curve));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->AnchorEpoch(), 99u);
    EXPECT_DOUBLE_EQ(line->At(99.0), curve[99]);
    for (std::size_t epoch = 65; epoch < curve.size(); ++epoch) {
        EXPECT_NEAR(line->At(static_cast<double>(epoch)), curve[epoch], 0.05 * curve[epoch]) << epoch;
    }
}

}  // namespace
