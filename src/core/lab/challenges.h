#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "core/lab/caption.h"
#include "core/learning/tss_history.h"

// Challenges that check themselves: short tasks for a class, each ticked by the program once it
// is met. Each is a condition from a fixed vocabulary with its numbers, so that a lesson can
// carry its own without carrying code.
namespace lab::challenges {

// A run of `epochs` epochs at a rate that settles, at most `tolerance` (a fraction) below the
// set's critical rate: the largest rate that still settles.
struct LargestSettlingRate {
    std::uint64_t epochs = 100;
    double tolerance = 0.02;
    bool operator==(const LargestSettlingRate&) const = default;
};
// A drawing the trained unit answers within `tolerance` of `answer` for.
struct DrawnAnswer {
    double answer = 50.0;
    double tolerance = 2.0;
    bool operator==(const DrawnAnswer&) const = default;
};
// A training set of `patterns` patterns whose targets no weights meet exactly.
struct UnfittableSet {
    std::size_t patterns = 3;
    bool operator==(const UnfittableSet&) const = default;
};
// A run whose TSS falls below `tss`; the fewer epochs it takes, the better.
struct TssBelow {
    double tss = 10.0;
    bool operator==(const TssBelow&) const = default;
};

using Condition = std::variant<LargestSettlingRate, DrawnAnswer, UnfittableSet, TssBelow>;

// The challenges offered when no lesson brings its own.
std::vector<Condition> BuiltIn();

// The conditions, which of them are met and how, while the program is open.
class Tracker {
public:
    explicit Tracker(std::vector<Condition> conditions = BuiltIn());

    // The analysis of the set in use: how many patterns it has, and whether some weights meet
    // every target exactly.
    void SetAnalysed(std::size_t patterns, bool exactFit);
    // A run ended: the rate it ran at, the epochs asked for, its epochs' TSS (as many as it
    // completed) and its set's critical rate (infinite for a set no rate makes diverge, or
    // not known).
    void RunEnded(double rate, std::uint64_t epochsAsked, const learning::TssHistory& epochs, double criticalRate);
    // A recognition test's answer.
    void Tested(double output);

    std::size_t Size() const noexcept { return conditions_.size(); }
    bool Met(std::size_t index) const { return outcomes_[index].has_value(); }
    std::size_t MetCount() const;
    // The task as the list shows it, and how it was met (the best so far where it has a score).
    Caption Task(std::size_t index) const;
    std::optional<Caption> Outcome(std::size_t index) const { return outcomes_[index]; }
    Caption Tally() const;

private:
    void JudgeFewestEpochs(double rate, const learning::TssHistory& epochs);
    void JudgeLargestRate(double rate, std::uint64_t epochsAsked, const learning::TssHistory& epochs,
                          double criticalRate);

    std::vector<Condition> conditions_;
    std::vector<std::optional<Caption>> outcomes_;
    // The fewest epochs each TssBelow took so far.
    std::vector<std::optional<std::uint64_t>> fewestEpochs_;
};

// The first epoch (from 0) whose TSS is below `limit`; to the first epoch of its bucket once the
// history keeps epochs in buckets of more than one.
std::optional<std::uint64_t> FirstEpochBelow(const learning::TssHistory& epochs, double limit);

}  // namespace lab::challenges
