/*
 * Checks the guessing game around a run: when a step may ask for a prediction, how a guess is
 * judged, and what the learner is told. NextPatternRow turns the count of rows shown into the
 * epoch and pattern to ask about. Each Check function then returns a verdict with its captions,
 * which the tests compare as English text. Run verdicts also need the figures that AnalyseRate
 * gives for the set and rate, while Tally simply counts the verdicts it is handed.
 */
#include "core/lab/prediction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/analysis/rate_analysis.h"
#include "support/builtin_set.h"

namespace {

namespace prediction = lab::prediction;
using prediction::NextRow;
using prediction::RunGuess;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Each epoch of a set of P patterns is P pattern rows and its "TSS Value" row.
TEST(PredictionTest, AStepAsksOnlyBeforeAPatternRowOfTheRun) {
    // With P patterns an epoch takes P + 1 rows, so row 29 of an 11-pattern set is 2·12 + 5: epoch
    // 2, pattern 5. A remainder of P is the TSS row, as in 1199 = 99·12 + 11, and asks nothing.
    // The 37 rows of the first case belong to no run in progress, so they don't count. Zero
    // patterns or zero epochs leave no row to ask about.
    const struct {
        bool inProgress;
        std::uint64_t rowsShown;
        std::size_t patterns;
        std::uint32_t epochs;
        std::optional<NextRow> next;
    } cases[] = {
        {false, 37, 11, 100, NextRow{0, 0}},  // a step with no run starts one
        {true, 0, 11, 100, NextRow{0, 0}},
        {true, 10, 11, 100, NextRow{0, 10}},
        {true, 11, 11, 100, std::nullopt},  // epoch 0's TSS row
        {true, 12, 11, 100, NextRow{1, 0}},
        {true, 29, 11, 100, NextRow{2, 5}},
        {true, 1198, 11, 100, NextRow{99, 10}},
        {true, 1199, 11, 100, std::nullopt},
        {true, 1200, 11, 100, std::nullopt},  // past the last epoch
        {false, 0, 11, 0, std::nullopt},
        {true, 5, 0, 100, std::nullopt},
        {true, 2, 1, 100, NextRow{1, 0}},  // one pattern: rows alternate with TSS rows
        {true, 3, 1, 100, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto next = prediction::NextPatternRow(c.inProgress, c.rowsShown, c.patterns, c.epochs);
        ASSERT_EQ(next.has_value(), c.next.has_value()) << c.rowsShown;
        // Both sides are empty here, so there is nothing to dereference below.
        if (!next) continue;
        EXPECT_EQ(next->epoch, c.next->epoch) << c.rowsShown;
        EXPECT_EQ(next->pattern, c.next->pattern) << c.rowsShown;
    }
    EXPECT_EQ(lab::EnglishText(prediction::StepQuestion({2, 5}, 50)),
              "What will the unit answer for epoch 2, pattern 5 (target 50)?");
}

TEST(PredictionTest, AnOutputIsRightWithinTheTolerance) {
    // The margin itself is still right (10 against 15 with tolerance 5). The verdict uses the
    // unrounded error and the caption four digits: 15.000001 is wrong although its error reads
    // "5". An answer that is not a number is never within the tolerance.
    const struct {
        double predicted;
        double answered;
        double tolerance;
        bool right;
        std::string error;
    } cases[] = {
        {10, 12.5, 5, true, "2.5"},   {10, 15, 5, true, "5"},   {10, 15.000001, 5, false, "5"},
        {-3, 2.5, 5, false, "5.5"},   {20, 19.75, 0.5, true, "0.25"}, {20, 19.25, 0.5, false, "0.75"},
        {7, 7.123456789, 5, true, "0.1235"},
        {7, kNan, 5, false, "NAN"},
    };
    for (const auto& c : cases) {
        const prediction::Tolerance tolerance{.output = c.tolerance};
        for (const auto& checked : {prediction::CheckStep(c.predicted, c.answered, tolerance),
                                    prediction::CheckTest(c.predicted, c.answered, tolerance)}) {
            EXPECT_EQ(checked.right, c.right) << c.predicted << " " << c.answered;
            ASSERT_EQ(checked.captions.size(), 3u);
            // The error is the last argument of the first caption, for a step and for a test
            // alike.
            EXPECT_EQ(checked.captions[0].args.back(), c.error) << c.answered;
        }
    }
    // With no tolerance passed, the margin is 5.
    EXPECT_EQ(lab::EnglishText(prediction::CheckStep(10, 12.5).captions),
              "You predicted 10; the unit answered 12.5 (error 2.5). Right (within 5).");
    EXPECT_EQ(lab::EnglishText(prediction::CheckTest(10, 30).captions),
              "You predicted 10 for your drawing; the unit answered 30 (gap 20). Not right (more than 5 off).");
}

// Against the exact analysis of the built-in digits, whose critical rate rounds to 0.171
TEST(PredictionTest, ARunIsJudgedByWhatItsRateDoesAndARateThatMovesNothingSettles) {
    const struct {
        double rate;
        RunGuess guess;
        bool right;
        std::string text;
    } cases[] = {
        {0.05, RunGuess::Settles, true,
         "You predicted that the rate 0.05 settles. It settles: this set's critical rate is 0.171. Right."},
        {0.05, RunGuess::Grows, false,
         "You predicted that the rate 0.05 grows without bound. It settles: this set's critical rate is 0.171. "
         "Not right."},
        {0.25, RunGuess::Settles, false,
         "You predicted that the rate 0.25 settles. It grows without bound: this set's critical rate is 0.171. "
         "Not right."},
        {0.25, RunGuess::Grows, true,
         "You predicted that the rate 0.25 grows without bound. It grows without bound: this set's critical rate "
         "is 0.171. Right."},
        {0, RunGuess::Settles, true,
         "You predicted that the rate 0 settles. It moves no weight: the TSS stays where it started. Right."},
        {0, RunGuess::Grows, false,
         "You predicted that the rate 0 grows without bound. It moves no weight: the TSS stays where it started. "
         "Not right."},
    };
    for (const auto& c : cases) {
        const auto figures = analysis::AnalyseRate(builtin_set::Patterns(), builtin_set::Targets(), c.rate);
        const auto checked = prediction::CheckRunVerdict(c.guess, figures);
        EXPECT_EQ(checked.right, c.right) << c.rate;
        EXPECT_EQ(lab::EnglishText(checked.captions), c.text);
    }
    // No pixel is lit, so no rate can move a weight and there is no critical rate to name. The
    // verdict still counts as settling, even at 0.5.
    const PatternSeq blank(3, DoubleSeq(kPixelCount, 0.0));
    const auto figures = analysis::AnalyseRate(blank, {1, 2, 3}, 0.5);
    EXPECT_EQ(lab::EnglishText(prediction::CheckRunVerdict(RunGuess::Settles, figures).captions),
              "You predicted that the rate 0.5 settles. It settles: this set has no critical rate. Right.");
}

TEST(PredictionTest, ATssGuessIsRightWithinATenthOfTheRunsTss) {
    // The tenth is taken of the run's TSS, not of the guess: 90 against 100 is off by 10 and
    // right, though 10 is more than a tenth of 90. A final TSS of 0 leaves no margin, so 1E-9 is
    // wrong. An infinite one must be refused outright, since an infinite gap would otherwise pass
    // as within an infinite margin.
    const struct {
        double guessed;
        double finalTss;
        bool right;
    } cases[] = {
        {90, 100, true}, {110, 100, true}, {89.9, 100, false}, {111, 100, false},
        {0, 0, true},    {1e-9, 0, false}, {5, kInf, false},   {5, kNan, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(prediction::CheckTssGuess(c.guessed, c.finalTss).right, c.right) << c.guessed << " " << c.finalTss;
    }
    EXPECT_EQ(lab::EnglishText(prediction::CheckTssGuess(95, 100).captions),
              "You guessed the TSS 95; the run ended with 100. Right (within 10%).");
    EXPECT_EQ(lab::EnglishText(prediction::CheckTssGuess(50, 100, {.relativeTss = 0.25}).captions),
              "You guessed the TSS 50; the run ended with 100. Not right (more than 25% off).");
}

TEST(PredictionTest, TypedNumbersAreReadAsTheEditBoxesReadThemAndTheTallyCounts) {
    EXPECT_EQ(prediction::ReadPredictedNumber("12.5"), 12.5);
    EXPECT_EQ(prediction::ReadPredictedNumber(" -3 "), -3.0);
    // Empty text, letters, a number beyond the range of a double and a stray comma all give no
    // value, so a caller can tell them from a typed 0.
    for (const char* text : {"", "abc", "1e999", "12,5,"}) EXPECT_FALSE(prediction::ReadPredictedNumber(text)) << text;

    prediction::Tally tally;
    EXPECT_EQ(lab::EnglishText(tally.Text()), "0 of 0 predictions right");
    for (const bool right : {true, false, true}) tally.Count(right);
    EXPECT_EQ(lab::EnglishText(tally.Text()), "2 of 3 predictions right");
}

}  // namespace
