#include "core/analysis/rate_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/analysis/epoch_map.h"
#include "core/analysis/rate_sweep.h"
#include "core/patterns/pattern_file.h"
#include "support/builtin_set.h"

namespace {

using analysis::AnalyseRate;
using analysis::RateFigures;

void ExpectRelative(double actual, double expected, double tolerance, const char* what) {
    EXPECT_NEAR(actual, expected, tolerance * std::abs(expected)) << what;
}

struct HandCase {
    std::string name;
    PatternSeq patterns;
    DoubleSeq targets;
    double rate;
    // Worked out by hand.
    std::size_t rank;
    double critical;
    double fastest;
    double fastestContraction;
    double contraction;
    double perPatternBound;
    double batchBound;
    DoubleSeq limit;
    double limitTss;
    bool exactFit;
    double settledTss;
    double startTss;
};

std::vector<HandCase> HandCases() {
    return {
        // ||x||^2 = 7; one epoch is the single factor 1 - 7 rate on the span of x.
        {"single pattern", {{1, 1, 0, 1, 2}}, {14}, 0.1,
         1, 2.0 / 7, 1.0 / 7, 0.0, 0.3, 2.0 / 7, 2.0 / 7, {2, 2, 0, 2, 4}, 0.0, true, 0.0, 196},
        // Orthogonal patterns with ||x||^2 = 1, 4, 2: the factors 1 - a rate act on separate
        // directions, so the contraction is max |1 - a rate|, smallest where 1 - rate = 4 rate - 1.
        {"orthogonal patterns", {{1, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 1, 1}}, {3, 4, 5}, 0.1,
         3, 0.5, 0.4, 0.6, 0.9, 0.5, 0.5, {3, 2, 2.5, 2.5}, 0.0, true, 0.0, 50},
        // The same pattern (||x||^2 = 2) twice with targets 1 and 3: the epoch factor is
        // (1 - 2 rate)^2; X^T X = 2 x x^T has eigenvalue 4; the best the weights can do is the
        // mean target 2, leaving errors -1 and 1. Each step moves the output y by 0.2 (t - y):
        // the cycle starts at y = 19/9, leaving errors -10/9 and 10/9, TSS 200/81.
        {"identical patterns, different targets", {{1, 1}, {1, 1}}, {1, 3}, 0.1,
         1, 1.0, 0.5, 0.0, 0.64, 1.0, 0.5, {1, 1}, 2.0, false, 200.0 / 81, 10},
    };
}

TEST(RateAnalysisTest, HandWorkedCases) {
    for (const HandCase& c : HandCases()) {
        SCOPED_TRACE(c.name);
        const RateFigures f = AnalyseRate(c.patterns, c.targets, c.rate);
        EXPECT_EQ(f.patterns, c.patterns.size());
        EXPECT_EQ(f.rank, c.rank);
        ExpectRelative(f.criticalRate, c.critical, 1e-12, "critical rate");
        ExpectRelative(f.fastestRate, c.fastest, 1e-9, "fastest rate");
        EXPECT_NEAR(f.fastestContraction, c.fastestContraction, 1e-9);
        EXPECT_EQ(f.rate, c.rate);
        ExpectRelative(f.contraction, c.contraction, 1e-12, "contraction at rate");
        ExpectRelative(f.perPatternBound, c.perPatternBound, 1e-15, "per-pattern bound");
        ExpectRelative(f.batchBound, c.batchBound, 1e-12, "batch bound");
        ASSERT_EQ(f.limitWeights.size(), c.limit.size());
        for (std::size_t i = 0; i < c.limit.size(); ++i) EXPECT_NEAR(f.limitWeights[i], c.limit[i], 1e-12) << i;
        EXPECT_NEAR(f.limitTss, c.limitTss, 1e-12);
        EXPECT_EQ(f.exactFit, c.exactFit);
        ExpectRelative(f.settledTss, c.settledTss, 1e-12, "settled TSS");
        EXPECT_EQ(f.startTss, c.startTss);
    }
}

TEST(RateAnalysisTest, AllZeroPatternsHaveNothingToLearn) {
    const RateFigures f = AnalyseRate({{0, 0}, {0, 0}}, {0, 1}, 0.1);
    EXPECT_EQ(f.rank, 0u);
    EXPECT_TRUE(std::isinf(f.criticalRate));
    EXPECT_TRUE(std::isnan(f.fastestRate));
    EXPECT_EQ(f.contraction, 0.0);
    EXPECT_TRUE(std::isinf(f.perPatternBound));
    EXPECT_TRUE(std::isinf(f.batchBound));
    EXPECT_EQ(f.limitWeights, (DoubleSeq{0, 0}));
    EXPECT_EQ(f.limitTss, 1.0);
    EXPECT_FALSE(f.exactFit);
    EXPECT_EQ(f.settledTss, 1.0);
}

DoubleSeq Lit(std::initializer_list<int> pixels) {
    DoubleSeq pattern(25, 0.0);
    for (const int k : pixels) pattern[static_cast<std::size_t>(k)] = 1.0;
    return pattern;
}

TEST(RateAnalysisTest, ExtremeSetsAndRatesGiveFiguresInRangeOrInfinity) {
    // ||x||^2 = 4 and 2, orthogonal.
    const DoubleSeq bar = Lit({7, 12, 17, 22});
    const DoubleSeq pair = Lit({0, 1});
    const DoubleSeq blank(25, 0.0);
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        PatternSeq patterns;
        DoubleSeq targets;
        double rate;
        double contraction;
        double limitTss;
        double firstOutput;  // of the limit weights, for the first pattern
        bool exactFit;
    } cases[] = {
        // The bar alone at 0.1: factor 1 - 0.4.
        {"normal set", {bar}, {2}, 0.1, 0.6, 0, 2, true},
        // The bar twice: factor (1 - 0.4)^2; the limit meets the mean target. The norm of the
        // targets lies beyond a double, the TSS 2 (0.15E154)^2 does not.
        {"huge targets, TSS in range", {bar, bar}, {1e154, 1.3e154}, 0.1, 0.36, 4.5e306, 1.15e154, false},
        {"huge targets, TSS beyond a double", {bar, bar}, {1e160, 2e160}, 0.1, 0.36, inf, 1.5e160, false},
        {"huge targets met exactly", {bar, pair}, {1e160, -2e160}, 0.1, 0.8, 0, 1e160, true},
        // 1 - 4 rate is beyond a double.
        {"huge rate", {bar, pair}, {1, 2}, 1e308, inf, 0, 1, true},
        {"huge negative rate", {bar, pair}, {1, 2}, -1e308, inf, 0, 1, true},
        // The epoch map's entries grow like rate^11 and overflow long before 1e308.
        {"built-in set at a huge rate", builtin_set::Patterns(), builtin_set::Targets(), 1e30, inf, 0, 0, true},
        // Nothing can be learnt: the weights stay 0 and the TSS is that of the targets.
        {"no lit pixel", {blank, blank}, {0, 1}, 0.1, 0, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RateFigures f = AnalyseRate(c.patterns, c.targets, c.rate);
        if (std::isinf(c.contraction)) {
            EXPECT_EQ(f.contraction, inf);
        } else {
            ExpectRelative(f.contraction, c.contraction, 1e-12, "contraction at rate");
        }
        if (std::isinf(c.limitTss)) {
            EXPECT_EQ(f.limitTss, inf);
        } else {
            ExpectRelative(f.limitTss, c.limitTss, 1e-12, "limit TSS");
        }
        EXPECT_NEAR(delta_rule::Output(c.patterns.front(), f.limitWeights), c.firstOutput,
                    1e-12 * std::max(1.0, std::abs(c.firstOutput)));
        EXPECT_EQ(f.exactFit, c.exactFit);
        for (const double weight : f.limitWeights) EXPECT_TRUE(std::isfinite(weight));
        // Only a set without a lit pixel lacks a fastest rate; every other figure is a number.
        EXPECT_EQ(std::isnan(f.fastestRate), f.rank == 0);
        EXPECT_EQ(std::isnan(f.fastestContraction), f.rank == 0);
        for (const double figure : {f.criticalRate, f.contraction, f.perPatternBound, f.batchBound, f.limitTss}) {
            EXPECT_FALSE(std::isnan(figure));
        }
    }
}

TEST(RateAnalysisTest, SetsTheEngineWouldNotTrainAreRejected) {
    const std::vector<std::pair<PatternSeq, DoubleSeq>> sets = {
        {{}, {}},
        {{{1, 0}, {1}}, {1, 2}},
        {{{1, 0}, {0, 1}}, {1}},
        {{DoubleSeq(26, 1.0)}, {1}},
    };
    for (const auto& [patterns, targets] : sets) {
        EXPECT_THROW(AnalyseRate(patterns, targets, 0.1), std::invalid_argument);
        EXPECT_THROW(analysis::TssOfRun(patterns, targets, 0.1, 10), std::invalid_argument);
    }
}

// The built-in set from here on: the analysis against runs of the real kernel.
class BuiltinSetTest : public testing::Test {
protected:
    const PatternSeq patterns = builtin_set::Patterns();
    const DoubleSeq targets = builtin_set::Targets();
    const RateFigures figures = AnalyseRate(patterns, targets, 0.25);

    double Tss(double rate, std::uint32_t epochs) const { return analysis::TssOfRun(patterns, targets, rate, epochs); }
};

TEST_F(BuiltinSetTest, FiguresAreConsistentWithTheClassroomRates) {
    EXPECT_EQ(figures.rank, 11u);
    EXPECT_TRUE(figures.exactFit);
    // No pattern has more than 17 lit pixels.
    EXPECT_EQ(figures.perPatternBound, 2.0 / 17);
    EXPECT_GE(figures.criticalRate, figures.perPatternBound);
    EXPECT_LT(figures.criticalRate, 0.25);
    EXPECT_GT(figures.contraction, 1.0);
    EXPECT_LT(figures.fastestRate, figures.criticalRate);
    EXPECT_LT(figures.fastestContraction, 1.0);
    EXPECT_LT(analysis::EpochMap(patterns).Contraction(0.05), 1.0);
}

TEST_F(BuiltinSetTest, LimitReproducesEveryTarget) {
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        EXPECT_NEAR(delta_rule::Output(patterns[p], figures.limitWeights), targets[p], 1e-9) << p;
    }
}

TEST_F(BuiltinSetTest, RunsJustBelowTheCriticalRateConvergeAndJustAboveDiverge) {
    // Near the critical rate the contraction is close to 1; a thousand epochs show the trend.
    const double below = 0.99 * figures.criticalRate;
    const double above = 1.01 * figures.criticalRate;
    EXPECT_LT(Tss(below, 2000), Tss(below, 1000) / 1e3);
    EXPECT_GT(Tss(above, 2000), Tss(above, 1000) * 1e3);
}

// The TSS of every epoch of a run with the kernel, from all-zero weights.
std::vector<double> TssCurve(const PatternSeq& patterns, const DoubleSeq& targets, double rate, int epochs) {
    DoubleSeq weights(patterns.front().size(), 0.0);
    DoubleSeq deltas(weights.size(), 0.0);
    DoubleSeq errors(patterns.size(), 0.0);
    std::vector<double> curve;
    for (int epoch = 0; epoch < epochs; ++epoch) {
        for (std::size_t p = 0; p < patterns.size(); ++p) {
            errors[p] = delta_rule::Step(patterns[p], targets[p], rate, weights, deltas).error;
        }
        curve.push_back(delta_rule::SumOfSquares(errors));
    }
    return curve;
}

// Least-squares slope of log10 TSS over the epochs whose TSS lies between low and high.
double MeasuredSlope(const std::vector<double>& curve, double low, double high) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t k = 0; k < curve.size(); ++k) {
        if (curve[k] > high || curve[k] < low) continue;
        const auto x = static_cast<double>(k);
        const double y = std::log10(curve[k]);
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

TEST_F(BuiltinSetTest, ConvergingRunFallsAlongThePredictedSlope) {
    // Rates where the largest eigenvalues stand well apart from the rest, so that the run
    // reaches its asymptotic rate of fall long before the TSS meets the rounding floor. The
    // fit over hundreds of epochs averages out the wobble of a complex eigenvalue pair.
    for (const double rate : {0.1, 0.11, 0.12}) {
        SCOPED_TRACE(rate);
        const double predicted = 2.0 * std::log10(analysis::EpochMap(patterns).Contraction(rate));
        const double measured = MeasuredSlope(TssCurve(patterns, targets, rate, 1000), 1e-20, 1e-1);
        EXPECT_NEAR(measured, predicted, 0.01 * std::abs(predicted));
    }
}

// A set no weights fit: each pixel alone and each row of five must answer 10. The file's own
// account of it: TSS 1451 at rate 0.05, 1355 at 0.01, 1920 at 0.2, least-squares TSS 1333.
class UnfittableSetTest : public testing::Test {
protected:
    void SetUp() override {
        const patterns::ReadResult read =
            patterns::LoadPatternFile(std::filesystem::path(DELTAPAD_EXAMPLES_DIR) / "more-than-it-can-fit.txt");
        ASSERT_TRUE(read.set.has_value()) << read.error;
        patterns = read.set->Inputs();
        targets = read.set->Targets();
    }
    PatternSeq patterns;
    DoubleSeq targets;
};

TEST_F(UnfittableSetTest, SettledTssIsWhereALongRunEndsAboveTheLeastSquaresTss) {
    const struct {
        double rate;
        double settled;  // as the file says, to the whole number
    } cases[] = {{0.01, 1355}, {0.05, 1451}, {0.2, 1920}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        const RateFigures f = AnalyseRate(patterns, targets, c.rate);
        EXPECT_FALSE(f.exactFit);
        EXPECT_EQ(std::trunc(f.settledTss), c.settled);
        ExpectRelative(f.settledTss, analysis::TssOfRun(patterns, targets, c.rate, 3000), 1e-9, "run's last TSS");
        EXPECT_GT(f.settledTss, f.limitTss);
        EXPECT_EQ(f.startTss, 30 * 100.0);
    }
}

TEST_F(UnfittableSetTest, NoSettledTssWhereRunsDiverge) {
    const RateFigures f = AnalyseRate(patterns, targets, 1.1 * AnalyseRate(patterns, targets, 0.05).criticalRate);
    EXPECT_GE(f.contraction, 1.0);
    EXPECT_TRUE(std::isnan(f.settledTss));
}

}  // namespace
