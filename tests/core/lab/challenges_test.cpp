/*
 * Checks the four built-in challenges and how a Tracker judges them. The tracker is fed events:
 * RunEnded with a finished run's rate and TSS history, Tested with the unit's output, SetAnalysed
 * with the size and fit of a training set. Met, Outcome and Tally then read the result. Challenges
 * are addressed by position, in the order of the task list, and what has been met stays met; the
 * fewest-epochs challenge keeps its best run instead of its first.
 */
#include "core/lab/challenges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace ch = lab::challenges;

// An infinite critical rate stands for a set that no rate makes diverge.
constexpr double kNoCriticalRate = std::numeric_limits<double>::infinity();

// With the default of 131072 buckets, the short histories here keep one epoch to a bucket, so
// epoch numbers are exact; a small maxBuckets makes epochs share.
learning::TssHistory History(const std::vector<double>& tss, std::size_t maxBuckets = std::size_t{1} << 17) {
    learning::TssHistory history(maxBuckets);
    for (const double value : tss) history.Append(value);
    return history;
}

// A run of `epochs` epochs whose TSS falls from 100 by 10 an epoch, then stays at 1.
learning::TssHistory Falling(std::uint64_t epochs) {
    std::vector<double> tss;
    for (std::uint64_t e = 0; e < epochs; ++e) tss.push_back(std::max(1.0, 100.0 - 10.0 * static_cast<double>(e)));
    return History(tss);
}

// Gives an empty string when there is no outcome yet, so a table can hold expected texts alone.
std::string Outcome(const ch::Tracker& tracker, std::size_t index) {
    const auto outcome = tracker.Outcome(index);
    return outcome ? lab::EnglishText(*outcome) : "";
}

TEST(ChallengesTest, TheBuiltInTasksSayWhatToDo) {
    const ch::Tracker tracker;
    std::vector<std::string> tasks;
    for (std::size_t i = 0; i < tracker.Size(); ++i) tasks.push_back(lab::EnglishText(tracker.Task(i)));
    // This order fixes the indexes that the other tests use: 0 the rate, 1 the drawing, 2 the
    // training set, 3 the epochs.
    EXPECT_EQ(tasks, (std::vector<std::string>{
                         "Find the largest rate that still settles in 100 epochs, at most 2 % below the critical rate.",
                         "Draw a pattern the trained unit answers about 50 for, within 2.",
                         "Make a training set of 3 patterns the unit cannot fit exactly.",
                         "Bring the TSS under 10 in as few epochs as you can.",
                     }));
    EXPECT_EQ(lab::EnglishText(tracker.Tally()), "0 of 4 challenges met");
}

// The set's critical rate is 0.2: only a completed, finite run of 100 epochs at a rate from 0.196
// up to (not at) 0.2 is the largest that settles.
TEST(ChallengesTest, TheLargestSettlingRateIsJudgedAgainstTheCriticalRate) {
    // 99 finite epochs and an infinite one make the full 100, so only the last value can
    // disqualify the run.
    std::vector<double> endedInfinite(99, 5.0);
    endedInfinite.push_back(std::numeric_limits<double>::infinity());
    const struct {
        const char* what;
        double rate;
        // The epochs asked for, which may exceed those in the history: the run stopped early asks
        // for 100 and has 60.
        std::uint64_t asked;
        learning::TssHistory epochs;
        std::string outcome;
    } cases[] = {
        {"just below", 0.199, 100, Falling(100), "Met: 0.199 settles, 0.5 % below the critical rate 0.2."},
        {"at the edge of the tolerance", 0.196, 100, Falling(100), "Met: 0.196 settles, 2 % below the critical rate 0.2."},
        {"too far below", 0.19, 100, Falling(100), ""},
        {"at the critical rate", 0.2, 100, Falling(100), ""},
        {"other epochs", 0.199, 50, Falling(50), ""},
        {"stopped early", 0.199, 100, Falling(60), ""},
        {"ended infinite", 0.199, 100, History(endedInfinite), ""},
    };
    for (const auto& c : cases) {
        // A new tracker for each case, since a challenge once met would stay met for the cases
        // after it.
        ch::Tracker tracker;
        tracker.RunEnded(c.rate, c.asked, c.epochs, 0.2);
        EXPECT_EQ(Outcome(tracker, 0), c.outcome) << c.what;
    }
    ch::Tracker noCriticalRate;
    // The same run meets the challenge at a critical rate of 0.2; without a finite critical rate
    // there is nothing to be within 2 % of.
    noCriticalRate.RunEnded(0.199, 100, Falling(100), kNoCriticalRate);
    EXPECT_FALSE(noCriticalRate.Met(0)) << "a set no rate makes diverge";
}

TEST(ChallengesTest, ADrawingIsAnsweredWithinTheTolerance) {
    // Both ends of 50 ± 2 count as met. NAN must not pass, though it is neither below 48 nor above
    // 52.
    for (const auto& [output, met] : {std::pair{47.9, false}, std::pair{48.0, true}, std::pair{52.0, true},
                                      std::pair{52.1, false}, std::pair{std::nan(""), false}}) {
        ch::Tracker tracker;
        tracker.Tested(output);
        EXPECT_EQ(tracker.Met(1), met) << output;
    }
    ch::Tracker tracker;
    tracker.Tested(49.5);
    tracker.Tested(10.0);
    EXPECT_EQ(Outcome(tracker, 1), "Met: the unit answered 49.5.") << "a later test takes nothing back";
}

TEST(ChallengesTest, ASetOfThreePatternsNoWeightsFitExactly) {
    // Both conditions must hold: exactly 3 patterns and no exact fit. A set of 4 that cannot be
    // fitted does not count.
    const struct {
        std::size_t patterns;
        bool exactFit;
        bool met;
    } cases[] = {{3, false, true}, {3, true, false}, {4, false, false}, {2, false, false}};
    for (const auto& c : cases) {
        ch::Tracker tracker;
        tracker.SetAnalysed(c.patterns, c.exactFit);
        EXPECT_EQ(tracker.Met(2), c.met) << c.patterns << " " << c.exactFit;
    }
    ch::Tracker tracker;
    tracker.SetAnalysed(3, false);
    tracker.SetAnalysed(3, true);
    EXPECT_EQ(Outcome(tracker, 2), "Met: no weights fit these 3 patterns exactly.") << "a later set takes nothing back";
}

TEST(ChallengesTest, TheFewestEpochsToBringTheTssUnderTheLimitIsKept) {
    ch::Tracker tracker;
    tracker.RunEnded(0.05, 100, Falling(100), kNoCriticalRate);  // 100, 90, …, 10, then 1: under 10 in epoch 10
    EXPECT_EQ(Outcome(tracker, 3), "Best so far: under 10 after 11 epochs, at the rate 0.05.");
    // The value 9 is at index 2, so this run needs 3 epochs and replaces the 11 of the first.
    tracker.RunEnded(0.1, 20, History({50, 30, 9, 2}), kNoCriticalRate);
    EXPECT_EQ(Outcome(tracker, 3), "Best so far: under 10 after 3 epochs, at the rate 0.1.");
    // Here 9 comes at index 3, which makes 4 epochs, so the best of 3 stays.
    tracker.RunEnded(0.01, 20, History({50, 30, 20, 9}), kNoCriticalRate);
    EXPECT_EQ(Outcome(tracker, 3), "Best so far: under 10 after 3 epochs, at the rate 0.1.") << "not fewer";
    // This run never gets under 10 and must not disturb the best. The tally counts challenges, not
    // runs, so the two better runs give 1.
    tracker.RunEnded(0.3, 20, History({50, std::numeric_limits<double>::infinity()}), kNoCriticalRate);
    EXPECT_EQ(lab::EnglishText(tracker.Tally()), "1 of 4 challenges met");
}

// Epochs are numbered from 0, and a history that never gets below the limit gives no epoch. In the
// shared buckets 15 and 9 are epochs 4 and 5; the 9 is the first value below 10, but the answer is
// 4, where its bucket starts.
TEST(ChallengesTest, TheFirstEpochBelowALimitIsExactWhileEveryBucketHoldsOneEpoch) {
    EXPECT_EQ(ch::FirstEpochBelow(History({50, 30, 9, 2}), 10.0), 2u);
    EXPECT_EQ(ch::FirstEpochBelow(History({50, 30}), 10.0), std::nullopt);
    EXPECT_EQ(ch::FirstEpochBelow(History({50, std::nan(""), 9}), 10.0), 2u) << "NAN is not below";
    // Four buckets for eight epochs: two epochs a bucket, the epoch found is its bucket's first.
    EXPECT_EQ(ch::FirstEpochBelow(History({50, 40, 30, 20, 15, 9, 5, 1}, 4), 10.0), 4u);
}

}  // namespace
