/*
 * Judges lab challenges against what the user does and words both the tasks and the results as
 * captions. A Tracker holds a list of conditions and, at the same index, an outcome that stays
 * empty until the condition is met. Analysing a set, ending a run and testing a pattern each feed
 * their own entry point, which looks only at the condition types it can decide. An outcome, once
 * set, stays, except that the fewest-epochs one is rewritten when a run beats it. The tally counts
 * the filled outcomes.
 */
#include "core/lab/challenges.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "core/lab/classroom_digits.h"
#include "core/text/number_text.h"

namespace lab::challenges {

namespace {

// Inherits the call operator of every lambda given, so std::visit picks the one for the
// condition's type, and a type without a matching lambda fails to compile.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::string Number(double value) {
    return numbers::FormatNumber(value);
}

// A rate rounded for reading, as the status line's note on the critical rate writes it.
std::string Readable(double value) {
    return numbers::CompactNumber(value, kClassroomDigits);
}

std::string Count(std::uint64_t count) {
    return std::to_string(count);
}

// A fraction as a percentage to at most three digits ("2", "0.5").
std::string Percent(double fraction) {
    return numbers::CompactNumber(fraction * 100.0, 3);
}

}  // namespace

std::vector<Condition> BuiltIn() {
    return {LargestSettlingRate{}, DrawnAnswer{}, UnfittableSet{}, TssBelow{}};
}

// The two vectors take their size from conditions_ after the move into it, so conditions_ has to
// be declared before them: members are initialised in declaration order.
Tracker::Tracker(std::vector<Condition> conditions)
    : conditions_(std::move(conditions)), outcomes_(conditions_.size()), fewestEpochs_(conditions_.size()) {}

void Tracker::SetAnalysed(std::size_t patterns, bool exactFit) {
    for (std::size_t i = 0; i < conditions_.size(); ++i) {
        const auto* unfittable = std::get_if<UnfittableSet>(&conditions_[i]);
        if (unfittable && !outcomes_[i] && patterns == unfittable->patterns && !exactFit) {
            outcomes_[i] = Caption{TranslatablePhrase("Lab", "Met: no weights fit these %1 patterns exactly."),
                                   {Count(patterns)}};
        }
    }
}

void Tracker::RunEnded(double rate, std::uint64_t epochsAsked, const learning::TssHistory& epochs,
                       double criticalRate) {
    JudgeFewestEpochs(rate, epochs);
    // Without a finite critical rate there is nothing to measure the rate against, but the
    // fewest-epochs challenge above needs none and is judged regardless.
    if (std::isfinite(criticalRate)) JudgeLargestRate(rate, epochsAsked, epochs, criticalRate);
}

void Tracker::JudgeFewestEpochs(double rate, const learning::TssHistory& epochs) {
    for (std::size_t i = 0; i < conditions_.size(); ++i) {
        const auto* below = std::get_if<TssBelow>(&conditions_[i]);
        if (!below) continue;
        const std::optional<std::uint64_t> first = FirstEpochBelow(epochs, below->tss);
        // Epoch indexes start at 0, so index 11 means 12 epochs. A tie does not replace the best:
        // with 12 stored, another run giving index 11 is skipped and the earlier rate stays in the
        // caption.
        if (!first || (fewestEpochs_[i] && *fewestEpochs_[i] <= *first + 1)) continue;
        fewestEpochs_[i] = *first + 1;
        outcomes_[i] = Caption{TranslatablePhrase("Lab", "Best so far: under %1 after %2 epochs, at the rate %3."),
                               {Number(below->tss), Count(*first + 1), Number(rate)}};
    }
}

// A run that completed its epochs and ended finite, at a rate below the critical rate by at most
// the tolerance, settles and is the largest that does to within it.
void Tracker::JudgeLargestRate(double rate, std::uint64_t epochsAsked, const learning::TssHistory& epochs,
                               double criticalRate) {
    for (std::size_t i = 0; i < conditions_.size(); ++i) {
        const auto* largest = std::get_if<LargestSettlingRate>(&conditions_[i]);
        if (!largest || outcomes_[i]) continue;
        // Both counts must match, so neither a run stopped early nor one of another length
        // qualifies.
        const bool completed = epochsAsked == largest->epochs && epochs.Count() == largest->epochs;
        // With a critical rate of 0.5 and a tolerance of 0.02, rates from 0.49 up to but not
        // including 0.5 pass; 0.495 is reported as 1 % below.
        if (completed && std::isfinite(epochs.Last()) && rate < criticalRate &&
            rate >= criticalRate * (1.0 - largest->tolerance)) {
            outcomes_[i] = Caption{TranslatablePhrase("Lab", "Met: %1 settles, %2 % below the critical rate %3."),
                                   {Number(rate), Percent((criticalRate - rate) / criticalRate), Readable(criticalRate)}};
        }
    }
}

void Tracker::Tested(double output) {
    for (std::size_t i = 0; i < conditions_.size(); ++i) {
        const auto* drawn = std::get_if<DrawnAnswer>(&conditions_[i]);
        // A NaN output fails this comparison, so it never meets the condition.
        if (drawn && !outcomes_[i] && std::abs(output - drawn->answer) <= drawn->tolerance) {
            outcomes_[i] = Caption{TranslatablePhrase("Lab", "Met: the unit answered %1."), {Number(output)}};
        }
    }
}

std::size_t Tracker::MetCount() const {
    return static_cast<std::size_t>(std::count_if(outcomes_.begin(), outcomes_.end(), [](const auto& outcome) { return outcome.has_value(); }));
}

// The index is not checked, so it must be below the number of conditions.
Caption Tracker::Task(std::size_t index) const {
    return std::visit(
        Overloaded{
            [](const LargestSettlingRate& c) {
                return Caption{TranslatablePhrase("Lab", "Find the largest rate that still settles in %1 epochs, "
                                                         "at most %2 % below the critical rate."),
                               {Count(c.epochs), Percent(c.tolerance)}};
            },
            [](const DrawnAnswer& c) {
                return Caption{TranslatablePhrase("Lab", "Draw a pattern the trained unit answers about %1 for, "
                                                         "within %2."),
                               {Number(c.answer), Number(c.tolerance)}};
            },
            [](const UnfittableSet& c) {
                return Caption{TranslatablePhrase("Lab", "Make a training set of %1 patterns the unit cannot fit "
                                                         "exactly."),
                               {Count(c.patterns)}};
            },
            [](const TssBelow& c) {
                return Caption{TranslatablePhrase("Lab", "Bring the TSS under %1 in as few epochs as you can."),
                               {Number(c.tss)}};
            },
        },
        conditions_[index]);
}

Caption Tracker::Tally() const {
    return {TranslatablePhrase("Lab", "%1 of %2 challenges met"), {Count(MetCount()), Count(Size())}};
}

std::optional<std::uint64_t> FirstEpochBelow(const learning::TssHistory& epochs, double limit) {
    const auto buckets = epochs.Buckets();
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        // Gives the index of the bucket's first epoch, so the answer is only as fine as the bucket
        // size: with 4 epochs to a bucket, a low anywhere in bucket 2 gives 8.
        if (!buckets[i].empty && buckets[i].min < limit) return i * epochs.BucketSize();
    }
    return std::nullopt;
}

}  // namespace lab::challenges
