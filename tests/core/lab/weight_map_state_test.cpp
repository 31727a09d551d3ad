/*
 * Drives WeightMapState through short scripts and checks what it then shows and outlines. The
 * state holds several sources side by side: the run's weights, a test's contributions, a set's
 * limit and a selected row; the mode and the selection decide which one is visible. A view can be
 * chosen only while it has values, and losing them sends the map back to the weights. Outlines
 * belong to the weights view and come from the selected step or, without a selection, from the
 * run's newest step.
 */
#include "core/lab/weight_map_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/record.h"

namespace {

using Mode = lab::WeightMapState::Mode;
using RunWeights = lab::WeightMapState::RunWeights;

// One value per pad pixel, so a single number tells in the tables below which source the map is
// showing.
std::vector<double> Filled(double value) {
    return std::vector<double>(kPixelCount, value);
}

// Copies the shown values into a vector, so that EXPECT_EQ can compare them with the expected list
// and print both.
std::vector<double> Shown(const lab::WeightMapState& map) {
    return {map.ShownValues().begin(), map.ShownValues().end()};
}

// A step of one pattern, pixels 0 and 6 lit, target 1, rate 0.5, from weights all `before`.
step_explanation::PatternStep Step(double epoch, double error, double after, double patternIndex = 0) {
    // The record is zeroed first, so the weights after the step are `after` at pixels 0 and 6 and
    // 0 elsewhere. The weights before it are passed as unknown, and the run holds one pattern, so
    // a patternIndex other than 0 names a pattern it does not have.
    step_explanation::RunContext run;
    DoubleSeq pixels(kPixelCount, 0.0);
    pixels[0] = pixels[6] = 1.0;
    run.patterns = {pixels};
    run.targets = {1.0};
    run.rate = 0.5;
    StudyDataRecord record{};
    record[record_field::kEpoch] = epoch;
    record[record_field::kPattern] = patternIndex;
    record[record_field::kError] = error;
    record[record_field::kFirstWeight + 0] = after;
    record[record_field::kFirstWeight + 6] = after;
    return step_explanation::ExplainPattern(record, step_explanation::Before::Unknown, {}, run);
}

// After each script, what the map shows: its view, where the run's weights stand, the values,
// which views it offers and which row it shows.
TEST(WeightMapStateTest, ShowsTheViewItHasValuesFor) {
    const std::vector<double> drawing = Filled(1.0);
    const struct {
        const char* name;
        std::function<void(lab::WeightMapState&)> script;
        Mode mode;
        RunWeights runWeights;
        std::vector<double> shown;
        bool contributions;
        bool limit;
        std::optional<int> selectedRow;
    } cases[] = {
        {"before any run", [](auto&) {}, Mode::Weights, RunWeights::NoRunYet, {}, false, false, {}},
        {"a run starts from zero", [](auto& map) { map.RunStarted(); }, Mode::Weights, RunWeights::Start, Filled(0),
         false, false, {}},
        {"a run's step",
         [](auto& map) {
             map.RunStarted();
             map.ShowRunStep(Filled(0.25), 3, 7);
         },
         Mode::Weights, RunWeights::Live, Filled(0.25), false, false, {}},
        {"contributions after a test",
         [&](auto& map) {
             // Contributions are drawing x weights, here 1 x 0.5 per pixel. They have to be there
             // before SetMode, which otherwise leaves the map in the weights view, as the next
             // case shows.
             map.ShowTrainedWeights(Filled(0.5));
             map.ShowContributions(drawing, Filled(0.5));
             map.SetMode(Mode::Contributions);
         },
         Mode::Contributions, RunWeights::Trained, Filled(0.5), true, false, {}},
        {"no contributions without a test", [](auto& map) { map.SetMode(Mode::Contributions); }, Mode::Weights,
         RunWeights::NoRunYet, {}, false, false, {}},
        {"contributions of another length are none",
         [&](auto& map) {
             // Three weights against a whole drawing give no contributions, so HasContributions
             // stays false and the mode does not change.
             map.ShowContributions(drawing, std::vector<double>(3, 1.0));
             map.SetMode(Mode::Contributions);
         },
         Mode::Weights, RunWeights::NoRunYet, {}, false, false, {}},
        {"the next run drops the test's contributions",
         [&](auto& map) {
             // The values of 2 belong to the weights of the earlier run. RunStarted discards them,
             // and the map falls back to the new run's zeros.
             map.ShowContributions(drawing, Filled(2.0));
             map.SetMode(Mode::Contributions);
             map.RunStarted();
         },
         Mode::Weights, RunWeights::Start, Filled(0), false, false, {}},
        {"the limit", [](auto& map) {
             map.ShowLimit(Filled(-1.5));
             map.SetMode(Mode::Limit);
         },
         Mode::Limit, RunWeights::NoRunYet, Filled(-1.5), false, true, {}},
        {"a set without a limit leaves the limit's view",
         [](auto& map) {
             map.ShowLimit(Filled(-1.5));
             map.SetMode(Mode::Limit);
             // An empty limit withdraws the view while it is being shown, so the mode must change
             // here without another SetMode.
             map.ShowLimit({});
         },
         Mode::Weights, RunWeights::NoRunYet, {}, false, false, {}},
        {"a selected step shows its weights in the weights view",
         [&](auto& map) {
             map.RunStarted();
             map.ShowLimit(Filled(-1.5));
             map.SetMode(Mode::Limit);
             // Selecting a row leaves the limit's view but keeps the limit itself. The run's step
             // that follows moves the run's state to Live, yet its 9s stay hidden behind the
             // selected row's weights.
             map.ShowStep(14, Step(0, 1, 0.5));
             map.ShowRunStep(Filled(9), 1, 0);
         },
         Mode::Weights, RunWeights::Live, {0.5, 0, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         false, true, 14},
        {"an epoch's end", [](auto& map) { map.ShowEpochEnd(13, 0, Filled(0.75)); }, Mode::Weights,
         RunWeights::NoRunYet, Filled(0.75), false, false, 13},
        {"back to the run",
         [](auto& map) {
             map.ShowTrainedWeights(Filled(3));
             map.ShowEpochEnd(13, 0, Filled(0.75));
             // The trained weights were kept behind the selected row, so leaving it brings back 3
             // in place of 0.75.
             map.FollowRun();
         },
         Mode::Weights, RunWeights::Trained, Filled(3), false, false, {}},
        {"no run after the trace was cleared",
         [&](auto& map) {
             map.ShowTrainedWeights(Filled(3));
             map.ShowLimit(Filled(-1.5));
             map.ShowContributions(drawing, Filled(3));
             map.ShowStep(2, Step(0, 1, 0.5));
             map.SetMode(Mode::Contributions);
             // Clearing the run takes its weights, the contributions and the selected row with it,
             // and the mode returns to Weights because its view is gone. The limit does not depend
             // on a run and stays.
             map.ShowNoRun();
         },
         Mode::Weights, RunWeights::NoRun, {}, false, true, {}},
    };
    for (const auto& c : cases) {
        // Each script starts from a new map, so no case relies on what an earlier one left behind.
        lab::WeightMapState map;
        c.script(map);
        EXPECT_EQ(map.ShownMode(), c.mode) << c.name;
        EXPECT_EQ(map.RunWeightsState(), c.runWeights) << c.name;
        EXPECT_EQ(Shown(map), c.shown) << c.name;
        EXPECT_EQ(map.HasContributions(), c.contributions) << c.name;
        EXPECT_EQ(map.HasLimit(), c.limit) << c.name;
        EXPECT_EQ(map.Selected() ? std::optional(map.Selected()->row) : std::nullopt, c.selectedRow) << c.name;
        // It depends only on the mode and the selection, not on there being weights: it is true
        // before any run too, when the shown values are empty.
        EXPECT_EQ(map.ShowsRunWeights(), c.mode == Mode::Weights && !c.selectedRow) << c.name;
    }
}

TEST(WeightMapStateTest, ContributionsAddUpInPixelOrder) {
    lab::WeightMapState map;
    std::vector<double> drawing(kPixelCount, 0.0);
    drawing[0] = drawing[1] = drawing[2] = 1.0;
    // Unlit pixels get a weight of 5 so that one wrongly counted would show up in the sum.
    std::vector<double> weights(kPixelCount, 5.0);
    // Summed from the first pixel, 1e16 + 1 loses the 1 before -1e16 comes: 0, not 1.
    weights[0] = 1e16;
    weights[1] = 1.0;
    weights[2] = -1e16;
    // Offering contributions computes their sum at once but does not switch the view. With no run
    // the weights view is empty, hence the size of 0 below.
    map.ShowContributions(drawing, weights);
    EXPECT_EQ(map.ContributionSum(), 0.0);
    EXPECT_EQ(map.ShownValues().size(), 0u) << "shown only when chosen";
    map.SetMode(Mode::Contributions);
    // The share of pixel 1 is still exactly 1, although the sum above has lost it.
    EXPECT_EQ(Shown(map)[1], 1.0);
    EXPECT_EQ(Shown(map)[3], 0.0) << "an unlit pixel adds nothing";
}

// The cells a selected step changed: each weight moves by (e x rate) x its pixel.
TEST(WeightMapStateTest, OutlinesThePixelsTheSelectedStepChanged) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Every pixel number, for the step whose change is not finite anywhere.
    std::vector<int> all(kPixelCount);
    for (int k = 0; k < kPixelCount; ++k) all[static_cast<std::size_t>(k)] = k;
    const struct {
        const char* name;
        step_explanation::PatternStep step;
        std::vector<int> outlined;
    } cases[] = {
        {"the lit pixels", Step(0, 1, 0.5), {0, 6}},
        {"no error changes nothing", Step(1, 0, 0.5), {}},
        // INF x 0 is NAN: the unlit pixels change too.
        {"e x rate not finite", Step(9, kInf, kInf), all},
        {"a pattern the set does not have", Step(0, 1, 0.5, 3), {}},
    };
    // For the lit pixels the change is (1 x 0.5) x 1 = 0.5, for the unlit ones 0. An error of 0
    // makes it 0 everywhere, and a step whose pattern is not in the set outlines nothing.
    for (const auto& c : cases) {
        lab::WeightMapState map;
        map.ShowStep(5, c.step);
        EXPECT_EQ(map.OutlinedCells(), c.outlined) << c.name;
        // Another view hides the outlines without dropping the selection, so going back to the
        // weights must bring them back unchanged.
        map.ShowLimit(Filled(1));
        map.SetMode(Mode::Limit);
        EXPECT_TRUE(map.OutlinedCells().empty()) << c.name << ": outlines belong to the weights view";
        map.SetMode(Mode::Weights);
        EXPECT_EQ(map.OutlinedCells(), c.outlined) << c.name;
        // FollowRun tells whether there was a selection to leave, so the second call returns
        // false.
        EXPECT_TRUE(map.FollowRun()) << c.name;
        EXPECT_FALSE(map.FollowRun()) << c.name << ": followed already";
        EXPECT_TRUE(map.OutlinedCells().empty()) << c.name;
    }
}

// The run's newest step outlines the cells it changed while the map follows the run, so that a
// run stepped one pattern at a time shows what each step did without selecting its row.
TEST(WeightMapStateTest, OutlinesTheCellsTheRunsNewestStepChanged) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    // Weights that differ from the zeros at a run's start in pixels 0 and 6 only.
    std::vector<double> lit = Filled(0);
    lit[0] = lit[6] = 2.5;
    std::vector<double> nanAt3 = lit;
    // NAN compares unequal even to itself. Shown twice, these weights leave 0 and 6 unchanged the
    // second time, while 3 still counts as changed.
    nanAt3[3] = kNan;
    const struct {
        const char* name;
        std::function<void(lab::WeightMapState&)> script;
        std::vector<int> outlined;
    } cases[] = {
        {"a run's first step, from zero", [&](auto& map) {
             map.RunStarted();
             map.ShowRunStep(lit, 0, 1);
         }, {0, 6}},
        {"a step without error changes nothing", [&](auto& map) {
             map.RunStarted();
             map.ShowRunStep(lit, 0, 1);
             map.ShowRunStep(lit, 0, 2);
         }, {}},
        {"a weight that is no number stays outlined", [&](auto& map) {
             map.RunStarted();
             map.ShowRunStep(nanAt3, 0, 1);
             map.ShowRunStep(nanAt3, 0, 2);
         }, {3}},
        {"the weights before a step shown after skipped ones", [&](auto& map) {
             map.RunStarted();
             // This overload is given the weights before the step as well. Compared with the zeros
             // of the start instead, every pixel would be outlined.
             map.ShowRunStep(Filled(1), Filled(1), 4, 3);
         }, {}},
        {"a run shown before its start outlines nothing", [&](auto& map) { map.ShowRunStep(lit, 0, 1); }, {}},
        {"the trained weights are no step", [&](auto& map) {
             map.RunStarted();
             map.ShowRunStep(lit, 0, 1);
             // The values equal those of the last step, yet its outlines must go: what is shown
             // now is no longer one step's result.
             map.ShowTrainedWeights(lit);
         }, {}},
        {"the contributions' view", [&](auto& map) {
             map.RunStarted();
             map.ShowContributions(Filled(1), Filled(1));
             map.ShowRunStep(lit, 0, 1);
             map.SetMode(Mode::Contributions);
         }, {}},
        {"a selected row outlines its own step", [&](auto& map) {
             map.RunStarted();
             map.ShowRunStep(Filled(3), 0, 1);
             // The run's own step changed every pixel from 0 to 3. The selected step has an error
             // of 0, so the empty result shows that the selection decides.
             map.ShowStep(14, Step(0, 0, 0.5));
         }, {}},
    };
    for (const auto& c : cases) {
        lab::WeightMapState map;
        c.script(map);
        EXPECT_EQ(map.OutlinedCells(), c.outlined) << c.name;
    }
}

}  // namespace
