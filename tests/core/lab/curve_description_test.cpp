/*
 * Checks the sentence that describes a TSS curve in words. It is built from the kept runs, an
 * optional predicted fall, an optional marked epoch and a flag for no run at all. The cases fill
 * these by hand, so the numbers expected follow from a few TSS values.
 */
#include "core/lab/curve_description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

void AddRun(lab::KeptRuns& runs, std::initializer_list<double> tss) {
    runs.Begin({0.05, static_cast<std::int32_t>(tss.size()), "built-in digits"});
    // The second argument tells whether the epoch's TSS is finite; a false one makes the run count
    // as diverged.
    for (const double value : tss) runs.AddEpoch(value, std::isfinite(value));
}

TEST(CurveDescriptionTest, SaysWhatTheCurveShows) {
    const struct {
        const char* name;
        int earlierRuns;
        std::vector<double> tss;
        // The first number is the factor per epoch, the second the TSS it settles at. Towards 0 a
        // factor of 0.5 gives 0.602 decades, twice its logarithm; above 0 a factor of 0.1 gives 1
        // decade of distance. A factor of 1.5 adds no prediction.
        std::optional<learning::TssFall> fall;
        // Counted from 0, so epoch 1 of 8, 2, 0.5 has TSS 2; a mark past the end is left out.
        std::optional<std::uint64_t> marked;
        bool noRun;
        std::string text;
    } cases[] = {
        {"no run", 0, {}, std::nullopt, std::nullopt, true, "No run."},
        {"no epoch yet", 0, {}, std::nullopt, std::nullopt, false, "No epoch finished yet."},
        {"falling", 0, {8, 2, 0.5}, std::nullopt, std::nullopt, false, "3 epochs, last TSS 0.5, lowest 0.5."},
        {"diverged", 0, {8, 1e300, INFINITY}, std::nullopt, std::nullopt, false,
         "3 epochs, last TSS INF, lowest 8, diverged at epoch 2."},
        {"every target met", 0, {8, 2, 0.5}, learning::TssFall{0.5, 0.0}, std::nullopt, false,
         "3 epochs, last TSS 0.5, lowest 0.5, predicted fall 0.602059991327962 decades per epoch."},
        {"settling above 0", 0, {8, 2, 0.5}, learning::TssFall{0.1, 3.0}, std::nullopt, false,
         "3 epochs, last TSS 0.5, lowest 0.5, predicted to settle at TSS 3, its distance falling 1 decades per epoch."},
        {"diverging fall", 0, {8, 2, 0.5}, learning::TssFall{1.5, 0.0}, std::nullopt, false,
         "3 epochs, last TSS 0.5, lowest 0.5."},
        {"a marked epoch", 0, {8, 2, 0.5}, std::nullopt, 1, false, "3 epochs, last TSS 0.5, lowest 0.5. epoch 1: TSS 2."},
        {"a mark beyond the run", 0, {8, 2, 0.5}, std::nullopt, 7, false, "3 epochs, last TSS 0.5, lowest 0.5."},
        {"two runs", 1, {4}, std::nullopt, std::nullopt, false, "1 epochs, last TSS 4, lowest 4. 2 of 2 runs shown."},
    };
    for (const auto& c : cases) {
        lab::KeptRuns runs;
        for (int i = 0; i < c.earlierRuns; ++i) AddRun(runs, {1.0});
        // With no epochs and no earlier runs nothing is begun, so the first two cases have equally
        // empty runs and only noRun tells them apart.
        if (!c.noRun && (c.earlierRuns > 0 || !c.tss.empty())) {
            runs.Begin({0.05, static_cast<std::int32_t>(c.tss.size()), "built-in digits"});
            for (const double value : c.tss) runs.AddEpoch(value, std::isfinite(value));
        }
        lab::PredictedFall predicted;
        predicted.Set(c.fall);
        EXPECT_EQ(lab::EnglishText(lab::CurveDescription(runs, predicted, c.marked, c.noRun)), c.text) << c.name;
    }
}

}  // namespace
