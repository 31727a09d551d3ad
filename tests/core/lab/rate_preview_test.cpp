/*
 * Checks the quick run behind the rate preview and the two places that show it. PreviewRun is held
 * against an independent reference run, epoch by epoch and then weight by weight. ShowPreview
 * hands its result to KeptRuns, where it takes the current run's place, and WeightMapState shows
 * its weights under a caption of their own. PreviewEpochs caps how many epochs are run.
 */
#include "core/lab/rate_preview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "core/lab/weight_map_captions.h"
#include "core/lab/weight_map_state.h"
#include "support/builtin_set.h"
#include "support/reference_run.h"

namespace {

using lab::KeptRuns;

TEST(RatePreviewTest, RunsTheBoxsEpochsUpToTheLimit) {
    // A box of 0 stays 0, while a negative one gives the limit, as a number above it does.
    const struct {
        std::int32_t box;
        std::int32_t epochs;
    } cases[] = {{100, 100}, {0, 0}, {lab::kPreviewEpochLimit, lab::kPreviewEpochLimit},
                 {lab::kPreviewEpochLimit + 1, lab::kPreviewEpochLimit}, {-1, lab::kPreviewEpochLimit}};
    for (const auto& c : cases) EXPECT_EQ(lab::PreviewEpochs(c.box), c.epochs) << c.box;
}

// Against the tests' own delta rule: the TSS of every epoch as the grid shows it and the final weights.
TEST(RatePreviewTest, MatchesAReferenceRunEpochByEpochUntilItLeavesTheDoubles) {
    const struct {
        double rate;
        std::int32_t epochs;
        bool diverged;
    } cases[] = {{0.05, 100, false}, {0.19, 100, false}, {1.0, 3000, true}};
    for (const auto& c : cases) {
        const lab::RatePreview preview =
            lab::PreviewRun(builtin_set::Patterns(), builtin_set::Targets(), c.rate, c.epochs);
        reference_run::Trace reference(c.rate, c.epochs);
        const std::int64_t rowsPerEpoch = 12;
        for (std::size_t e = 0; e < preview.epochTss.size(); ++e) {
            // An epoch fills 12 rows and the last holds its TSS, so epoch 0 is read from row 12
            // and epoch 99 from row 1200.
            const auto row = static_cast<std::int64_t>(e + 1) * rowsPerEpoch;
            ASSERT_TRUE(reference.AdvanceTo(row)) << c.rate << " epoch " << e;
            EXPECT_EQ(reference_run::ShownTss(preview.epochTss[e]), reference.Find(row)->values[1])
                << c.rate << " epoch " << e;
        }
        // The loop goes only as far as the preview did; this shows that the reference had no more
        // rows, so a preview that stopped too early would fail here.
        EXPECT_TRUE(reference.Ended()) << c.rate;
        EXPECT_EQ(preview.Diverged(), c.diverged) << c.rate;
        EXPECT_EQ(preview.epochTss.size() < static_cast<std::size_t>(c.epochs), c.diverged) << c.rate;
        for (int k = 0; k < 25; ++k) {
            const double expected = reference.CurrentWeights()[k];
            // NaN never equals itself, so weights that left the doubles need a check of their own.
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(preview.weights[k])) << c.rate;
            } else {
                EXPECT_EQ(preview.weights[k], expected) << c.rate << " weight " << k;
            }
        }
    }
}

// With no patterns there is nothing to run: the result is empty, and an empty result doesn't count
// as diverged.
TEST(RatePreviewTest, AnUnusableSetGivesNoEpochAndNoWeights) {
    const lab::RatePreview preview = lab::PreviewRun({}, {}, 0.1, 100);
    EXPECT_TRUE(preview.epochTss.empty());
    EXPECT_TRUE(preview.weights.empty());
    EXPECT_FALSE(preview.Diverged());
}

// The curve draws the preview as its current run: each move replaces it, and the runs of the trace
// stay behind it.
TEST(RatePreviewTest, ShowingAPreviewReplacesTheCurrentRunAndKeepsTheEarlierOnes) {
    KeptRuns runs;
    runs.Begin({0.05, 2, "digits"});
    runs.AddEpoch(4.0, true);
    // Without this the traced run would still be the current one, which is the one a preview
    // replaces.
    runs.SetCurrentAside();

    // The TSS overflows at index 2, so firstNonFiniteEpoch is 2 and the curve should be marked
    // there.
    lab::RatePreview diverging{.rate = 1.0, .epochs = 5, .epochTss = {1.0, 1e200, INFINITY}, .firstNonFiniteEpoch = 2,
                               .weights = {}};
    lab::ShowPreview(runs, diverging, "digits");
    lab::RatePreview settling{
        .rate = 0.1, .epochs = 4, .epochTss = {8.0, 2.0, 0.5, 0.125}, .firstNonFiniteEpoch = {}, .weights = {}};
    lab::ShowPreview(runs, settling, "digits");

    // Two, not three: the traced run and the latest preview. The checks below index run 1, so the
    // test stops here if it is absent.
    ASSERT_EQ(runs.Count(), 2u);
    EXPECT_EQ(runs.LabelOf(0).rate, 0.05);
    EXPECT_FALSE(runs.LabelOf(0).preview);
    EXPECT_EQ(runs.HistoryOf(0).Count(), 1u);
    ASSERT_TRUE(runs.IsCurrent(1));
    EXPECT_TRUE(runs.LabelOf(1).preview);
    EXPECT_EQ(runs.LabelOf(1).rate, 0.1);
    EXPECT_EQ(runs.LabelOf(1).epochs, 4);
    EXPECT_EQ(runs.Current().Count(), 4u);
    EXPECT_EQ(runs.Current().Last(), 0.125);
    EXPECT_FALSE(runs.DivergedAt(1)) << "the diverging preview's mark went with it";
    EXPECT_NE(runs.SerialOf(1), runs.SerialOf(0));

    // The mark must come back with a diverging preview, just as it went with the settling one.
    lab::ShowPreview(runs, diverging, "digits");
    EXPECT_EQ(runs.DivergedAt(1), 2u);
}

TEST(RatePreviewTest, TheWeightMapShowsThePreviewsWeightsAsSuch) {
    lab::WeightMapState map;
    map.RunStarted();
    map.SetMode(lab::WeightMapState::Mode::Limit);
    const std::vector<double> weights(25, 0.5);
    map.ShowPreview(weights, 0.169824, 100);
    // Weights are shown although Limit was chosen, a mode for which this map was given no values.
    EXPECT_EQ(map.ShownMode(), lab::WeightMapState::Mode::Weights);
    EXPECT_EQ(map.RunWeightsState(), lab::WeightMapState::RunWeights::Preview);
    EXPECT_EQ(std::vector<double>(map.ShownValues().begin(), map.ShownValues().end()), weights);
    // Outlines mark what a single step changed, and a preview has no such step.
    EXPECT_TRUE(map.OutlinedCells().empty());
    EXPECT_EQ(lab::EnglishText(lab::MapCaption(map, lab::MapNumbers::Rounded)),
              "Preview at rate 0.17, 100 epochs");
}

}  // namespace
