/*
 * Compares the outcome read from a rate's analysed figures with what runs at that rate really do.
 * For each rate AnalyseRate gives the figures, OutcomeAt names the outcome, and TssOfRun supplies
 * the TSS after 1 and after 50 epochs to bear it out.
 */
#include "core/lab/rate_outcome.h"

#include <gtest/gtest.h>

#include "core/analysis/rate_analysis.h"
#include "core/analysis/rate_sweep.h"
#include "support/builtin_set.h"

namespace {

using lab::RateOutcome;

// What the panel says of a rate, against runs of the real kernel on the built-in set.
TEST(RateOutcomeTest, ARunAtRateZeroStaysAtItsStartNeitherSettlingNorDiverging) {
    const PatternSeq patterns = builtin_set::Patterns();
    const DoubleSeq targets = builtin_set::Targets();
    // Minus zero must count as zero. A negative rate diverges however small it is, because each
    // step then pushes the output away from its target.
    const struct {
        double rate;
        RateOutcome outcome;
    } cases[] = {
        {0.0, RateOutcome::StaysAtStart}, {-0.0, RateOutcome::StaysAtStart}, {0.05, RateOutcome::Settles},
        {0.25, RateOutcome::Diverges},     {-0.01, RateOutcome::Diverges},
    };
    for (const auto& c : cases) {
        const analysis::RateFigures figures = analysis::AnalyseRate(patterns, targets, c.rate);
        EXPECT_EQ(lab::OutcomeAt(figures), c.outcome) << c.rate;
        const double start = analysis::TssOfRun(patterns, targets, c.rate, 1);
        const double later = analysis::TssOfRun(patterns, targets, c.rate, 50);
        switch (c.outcome) {
        case RateOutcome::StaysAtStart:
            EXPECT_EQ(figures.contraction, 1.0);
            EXPECT_EQ(later, figures.startTss) << "the TSS before learning, every epoch";
            break;
        case RateOutcome::Settles: EXPECT_LT(later, start) << c.rate; break;
        case RateOutcome::Diverges: EXPECT_GT(later, 1e6 * start) << c.rate; break;
        }
    }
}

}  // namespace
