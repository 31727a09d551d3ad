#include "core/lab/kept_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/patterns/digit_set.h"
#include "core/record.h"

namespace {

using lab::KeptRuns;

constexpr double kInf = std::numeric_limits<double>::infinity();

StudyDataRecord Record(int epoch, int pattern, double error) {
    StudyDataRecord record{};
    record[record_field::kEpoch] = epoch;
    record[record_field::kPattern] = pattern;
    record[record_field::kError] = error;
    return record;
}

// One epoch per error: pattern 0 has the error, the others none, so the epoch's TSS is the
// error squared (exact for the powers of two used here).
void FeedEpochs(KeptRuns& runs, std::initializer_list<double> errors) {
    for (const double error : errors) {
        const auto epoch = static_cast<int>(runs.Current().Count());
        for (int p = 0; p < kDigitCount; ++p) runs.Add(Record(epoch, p, p == 0 ? error : 0.0));
    }
}

void FeedEpochs(KeptRuns& runs, int epochs, double error) {
    for (int e = 0; e < epochs; ++e) FeedEpochs(runs, {error});
}

KeptRuns::RunLabel Label(double rate, std::int32_t epochs) {
    return {rate, epochs, "built-in digits"};
}

TEST(KeptRunsTest, KeepsTheLastEightRunsThatFinishedAnEpoch) {
    KeptRuns runs;
    for (int k = 1; k <= 9; ++k) {
        runs.Begin(Label(0.01 * k, k));
        FeedEpochs(runs, k, 1.0);
    }
    ASSERT_EQ(runs.Count(), KeptRuns::kCapacity);
    for (std::size_t i = 0; i < 8; ++i) {
        const int k = static_cast<int>(i) + 2;  // run 1 went
        EXPECT_EQ(runs.LabelOf(i).rate, 0.01 * k) << i;
        EXPECT_EQ(runs.LabelOf(i).epochs, k) << i;
        EXPECT_EQ(runs.HistoryOf(i).Count(), static_cast<std::uint64_t>(k)) << i;
    }
    EXPECT_EQ(&runs.Current(), &runs.HistoryOf(7));

    // A run ended before its first epoch is not kept: the next one takes its place.
    runs.Begin(Label(0.5, 3));
    runs.Begin(Label(0.6, 4));
    ASSERT_EQ(runs.Count(), 8u);
    EXPECT_EQ(runs.LabelOf(0).epochs, 3);
    EXPECT_EQ(runs.LabelOf(6).epochs, 9);
    EXPECT_EQ(runs.LabelOf(7).rate, 0.6);
    EXPECT_EQ(runs.Current().Count(), 0u);

    runs.ClearEarlier();
    ASSERT_EQ(runs.Count(), 1u);
    EXPECT_EQ(runs.LabelOf(0).rate, 0.6);
    runs.Begin(Label(0.7, 1));
    FeedEpochs(runs, 1, 1.0);
    runs.Clear();
    EXPECT_EQ(runs.Count(), 1u);
    EXPECT_EQ(runs.Current().Count(), 0u);
}

TEST(KeptRunsTest, AnEarlierRunKeepsAPicturesDetailOnly) {
    // 10000 epochs with TSS 4^(e % 7) / 64.
    KeptRuns runs;
    runs.Begin(Label(0.05, 10000));
    std::vector<double> tss;
    for (int e = 0; e < 10000; ++e) {
        const double error = static_cast<double>(1 << (e % 7)) / 8.0;
        FeedEpochs(runs, {error});
        tss.push_back(error * error);
    }
    runs.Begin(Label(0.1, 5));
    const learning::TssHistory& earlier = runs.HistoryOf(0);
    EXPECT_LE(earlier.Buckets().size(), 4096u);
    EXPECT_EQ(earlier.Count(), 10000u);
    EXPECT_EQ(earlier.Positive(), (learning::ValueRange{1.0 / 64, 64.0, false}));
    // 500 columns of 20 epochs span whole buckets: each column's range is exact.
    std::vector<learning::ValueRange> columns(500);
    for (std::size_t e = 0; e < tss.size(); ++e) columns[e / 20].Include(tss[e]);
    EXPECT_EQ(earlier.Decimate(500), columns);
}

TEST(KeptRunsTest, AddSaysWhenAnEpochEndsOrTheFirstValueThatIsNotFiniteComes) {
    KeptRuns runs;
    runs.SetPatternsPerEpoch(3);
    StudyDataRecord badWeight = Record(0, 1, 0.5);
    badWeight[record_field::kFirstWeight + 24] = std::nan("");
    const struct {
        const char* what;
        StudyDataRecord record;
        bool changed;
    } steps[] = {
        {"first pattern", Record(0, 0, 1.0), false},
        {"a weight becomes NaN", badWeight, true},
        {"last pattern of the set of 3", Record(0, 2, 2.0), true},
        {"next epoch begins", Record(1, 0, 1.0), false},
        {"another value that is not finite", Record(1, 1, kInf), false},
    };
    for (const auto& step : steps) EXPECT_EQ(runs.Add(step.record), step.changed) << step.what;
    EXPECT_EQ(runs.Current().Count(), 1u);
    EXPECT_EQ(runs.Current().Last(), 1.0 + 0.25 + 4.0);
    EXPECT_EQ(runs.DivergedAt(0), 0u);
}

TEST(KeptRunsTest, DivergedAtTheFirstEpochWithAValueOrTssThatIsNotFinite) {
    // Errors of 1E200 overflow the TSS though every value stays finite.
    const struct {
        const char* what;
        int badValueEpoch;  // -1: none
        int overflowEpoch;  // -1: none
        std::optional<std::uint64_t> divergedAt;
    } cases[] = {
        {"neither", -1, -1, std::nullopt},
        {"a value only", 2, -1, 2},
        {"the TSS only", -1, 3, 3},
        {"a value first", 1, 3, 1},
        {"the TSS first", 3, 1, 1},
    };
    for (const auto& c : cases) {
        KeptRuns runs;
        for (int e = 0; e < 5; ++e) {
            for (int p = 0; p < kDigitCount; ++p) {
                StudyDataRecord record = Record(e, p, e == c.overflowEpoch ? 1e200 : 1.0);
                if (e == c.badValueEpoch && p == 4) record[record_field::kOutput] = kInf;
                runs.Add(record);
            }
        }
        EXPECT_EQ(runs.DivergedAt(0), c.divergedAt) << c.what;
    }
}

TEST(KeptRunsTest, AxesFitTheShownRunsOnly) {
    // Earlier run: TSS 2^20 then 2^8 for 50 epochs; current run: 4 then 2^-6 for 10 epochs.
    KeptRuns runs;
    runs.Begin(Label(0.3, 50));
    FeedEpochs(runs, {1024.0});
    FeedEpochs(runs, 49, 16.0);
    runs.Begin(Label(0.05, 10));
    FeedEpochs(runs, {2.0});
    FeedEpochs(runs, 9, 0.125);
    const struct {
        bool earlierShown;
        bool currentShown;
        learning::LogAxis axis;  // whole decades around the shown TSS
        std::uint64_t span;
    } cases[] = {
        {true, true, {-2, 7}, 50},
        {false, true, {-2, 1}, 10},
        {true, false, {2, 7}, 50},
        {false, false, {0, 1}, 1},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.earlierShown) + std::to_string(c.currentShown);
        runs.SetShown(0, c.earlierShown);
        runs.SetShown(1, c.currentShown);
        EXPECT_EQ(runs.TssAxis(), c.axis) << name;
        EXPECT_EQ(runs.EpochSpan(), c.span) << name;
        EXPECT_EQ(runs.AnyEpochShown(), c.earlierShown || c.currentShown) << name;
        EXPECT_EQ(runs.ShownCount(), std::size_t{c.earlierShown} + std::size_t{c.currentShown}) << name;
    }
    EXPECT_FALSE(runs.SetShown(0, false)) << "already hidden";
    EXPECT_TRUE(runs.SetShown(0, true));

    // A shown run without an epoch has nothing to draw.
    runs.SetShown(0, false);
    runs.Begin(Label(0.1, 5));
    EXPECT_FALSE(runs.AnyEpochShown());
}

TEST(KeptRunsTest, ARunKeepsItsColourAndSerialWhileItIsKept) {
    KeptRuns runs;
    const auto run = [&runs] {
        runs.Begin(Label(0.1, 1));
        FeedEpochs(runs, 1, 1.0);
    };
    run();
    run();
    EXPECT_EQ(runs.ColourOf(1), KeptRuns::kCurrentColour);
    run();
    const std::size_t serial = runs.SerialOf(1);
    const lab::Argb colour = runs.ColourOf(1);
    const std::vector<lab::Argb> earlier(std::begin(KeptRuns::kEarlierColours), std::end(KeptRuns::kEarlierColours));
    EXPECT_NE(std::find(earlier.begin(), earlier.end(), colour), earlier.end());

    // Six more runs, and the oldest goes: the run's index moves, not its colour.
    for (int k = 0; k < 6; ++k) run();
    ASSERT_EQ(runs.Count(), 8u);
    EXPECT_EQ(runs.RunWithSerial(serial), 0u);
    EXPECT_EQ(runs.ColourOf(0), colour);
    std::set<lab::Argb> earlierColours;
    for (std::size_t i = 0; i + 1 < runs.Count(); ++i) earlierColours.insert(runs.ColourOf(i));
    EXPECT_EQ(earlierColours.size(), 7u) << "each earlier run a colour of its own";

    run();
    EXPECT_FALSE(runs.RunWithSerial(serial)) << "the run went";
}

// A diverged run heads for 1E300 before its values leave the doubles: the axis fits the runs that
// stay finite, so that it never squeezes them; only when all shown diverged does it fit those.
TEST(KeptRunsTest, AxisFitsTheRunsThatStayFinite) {
    KeptRuns runs;
    runs.Begin(Label(0.05, 3));
    FeedEpochs(runs, {4.0, 2.0, 1.0});  // TSS 16, 4, 1
    runs.Begin(Label(0.3, 4));
    FeedEpochs(runs, {1e100, 1e150, kInf});  // TSS 1E200, 1E300, INF
    ASSERT_EQ(runs.DivergedAt(1), 2u);
    EXPECT_EQ(runs.TssAxis(), (learning::LogAxis{0, 2}));
    runs.SetShown(0, false);
    EXPECT_EQ(runs.TssAxis(), (learning::LogAxis{200, 300}));
}

// The trace was cleared (a run that could not start, such as a typo in the rate box): the run
// that finished stays as an earlier one, and the next run takes the empty place rather than
// keeping it as a run of its own.
TEST(KeptRunsTest, SettingTheCurrentRunAsideKeepsItAsAnEarlierOne) {
    KeptRuns runs;
    EXPECT_FALSE(runs.HasCurrentRun());
    runs.Begin(Label(0.05, 2));
    FeedEpochs(runs, 2, 1.0);
    runs.Begin(Label(0.1, 2));
    FeedEpochs(runs, {3.0});
    ASSERT_TRUE(runs.HasCurrentRun());
    const std::size_t serial = runs.SerialOf(1);
    runs.SetCurrentAside();
    EXPECT_FALSE(runs.HasCurrentRun());
    EXPECT_EQ(runs.RunsBegun(), 2u);
    EXPECT_EQ(runs.ShownCount(), 2u);
    EXPECT_EQ(runs.Current().Count(), 0u);
    EXPECT_EQ(runs.LabelOf(1).rate, 0.1);
    EXPECT_EQ(runs.SerialOf(1), serial);
    EXPECT_NE(runs.ColourOf(1), KeptRuns::kCurrentColour) << "an earlier run's colour";
    EXPECT_EQ(runs.HistoryOf(1).Last(), 9.0);
    EXPECT_EQ(runs.EpochSpan(), 2u);
    runs.SetCurrentAside();
    EXPECT_EQ(runs.Count(), 3u) << "an empty current run is not kept";
    runs.Begin(Label(0.2, 1));
    FeedEpochs(runs, {2.0});
    EXPECT_EQ(runs.Count(), 3u);
    EXPECT_EQ(runs.Current().Last(), 4.0);

    // A run that finished no epoch is not kept, and no more than kCapacity runs are.
    runs.Begin(Label(0.3, 1));
    runs.SetCurrentAside();
    EXPECT_EQ(runs.RunsBegun(), 3u);
    for (int k = 0; k < 10; ++k) {
        runs.Begin(Label(0.01, 1));
        FeedEpochs(runs, {1.0});
        runs.SetCurrentAside();
    }
    EXPECT_EQ(runs.Count(), KeptRuns::kCapacity);
}

// The axis shows the newest run well. A run of the lesson: 0.05 falls from 38500 to 6; the
// 0.25 run before it climbed to 1E116 (finite) or past the doubles. Each run's TSS here goes
// from `first` to `last` in a straight line on the log scale.
TEST(KeptRunsTest, AxisFitsTheNewestRunAndTheRunsThatShareItsRange) {
    const struct {
        double first;
        double last;
        int epochs;
    } kRuns[] = {
        {38500, 3e116, 100},  // 0: decades 4 to 117
        {38500, 6, 100},      // 1: decades 0 to 5
        {38500, 2e-8, 100},   // 2: decades -8 to 5
        {38500, 2e-9, 100},   // 3: decades -9 to 5
        {1, 2e12, 10},        // 4: decades 0 to 13
        {38500, kInf, 10},    // 5: diverged in epoch 1
        {4e5, 3e116, 100},    // 6: decades 5 to 117, from a start above the newest's
        {1e20, 1e30, 10},     // 7: decades 20 to 30
    };
    const struct {
        const char* what;
        std::vector<int> shown;  // oldest first; the last is the newest
        bool fitAll;
        learning::LogAxis axis;
    } cases[] = {
        {"after a finite climb, the 0.05 run", {0, 1}, false, {0, 5}},
        {"fitting all runs", {0, 1}, true, {0, 117}},
        {"the climb newest: the falling run shares", {1, 0}, false, {0, 117}},
        {"8 decades below: shared", {2, 1}, false, {-8, 5}},
        {"9 decades below: left out", {3, 1}, false, {0, 5}},
        {"8 decades above: shared", {4, 1}, false, {0, 13}},
        {"a newest run of 13 decades reaches 13", {3, 2}, false, {-9, 5}},
        {"a diverged newest run: the finite one", {1, 5}, false, {0, 5}},
        {"only diverged runs: theirs", {5}, false, {4, 5}},
        {"a run left out is seen to start", {6, 1}, false, {0, 6}},
        {"unless its start is beyond reach too", {7, 1}, false, {0, 5}},
        {"only diverged runs, fitting all", {5}, true, {4, 5}},
    };
    for (const auto& c : cases) {
        KeptRuns runs;
        runs.SetFitAll(c.fitAll);
        for (const int k : c.shown) {
            const auto& run = kRuns[k];
            runs.Begin(Label(0.05, run.epochs));
            const double ratio = std::pow(run.last / run.first, 1.0 / (run.epochs - 1));
            double tss = run.first;
            for (int e = 0; e < run.epochs; ++e, tss *= ratio) runs.AddEpoch(e + 1 == run.epochs ? run.last : tss, true);
        }
        EXPECT_EQ(runs.TssAxis(), c.axis) << c.what;
    }
    KeptRuns runs;
    EXPECT_TRUE(runs.SetFitAll(true));
    EXPECT_FALSE(runs.SetFitAll(true)) << "already so";
    EXPECT_TRUE(runs.FitsAll());
}

}  // namespace
