/*
 * Keeps a short queue of runs whose last element is always the current one, so the queue is never
 * empty between calls. Records pass through a shared accumulator that turns them into epoch TSS
 * for that last run; whatever replaces or restarts the run also resets the accumulator, so a
 * half-summed epoch cannot leak into the next. The axis and colour queries are worked out from the
 * kept runs on each call.
 */
#include "core/lab/kept_runs.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "core/patterns/digit_set.h"

namespace lab {

namespace {

// A run that is over keeps no more detail than a wide screen shows.
constexpr std::size_t kEarlierRunBuckets = 4096;

}  // namespace

KeptRuns::KeptRuns() : accumulator_(kDigitCount), runs_(1) {}

// The serial counter and the fit-all choice carry on, so a later run does not reuse a serial from
// before the clearing.
void KeptRuns::Clear() {
    accumulator_.Reset();
    runs_.clear();
    runs_.emplace_back();
}

void KeptRuns::Begin(RunLabel label) {
    accumulator_.Reset();
    // A run without a finished epoch is dropped rather than kept, but its serial stays used up, so
    // serials can skip a number.
    if (Current().Count() == 0) {
        runs_.pop_back();
    } else {
        runs_.back().history.Shrink(kEarlierRunBuckets);
    }
    Run run;
    run.label = std::move(label);
    run.serial = ++runSerial_;
    run.begun = true;
    runs_.push_back(std::move(run));
    while (runs_.size() > kCapacity) runs_.pop_front();
}

void KeptRuns::RestartCurrent(RunLabel label) {
    accumulator_.Reset();
    Run& run = runs_.back();
    run.label = std::move(label);
    run.history.Clear();
    run.badRecordEpoch.reset();
    // A run already begun keeps its serial, so its legend number holds still while a preview is
    // redrawn at rate after rate.
    if (!run.begun) run.serial = ++runSerial_;
    run.begun = true;
}

void KeptRuns::SetPatternsPerEpoch(int patterns) {
    accumulator_.SetPatternsPerEpoch(patterns);
}

bool KeptRuns::Add(const StudyDataRecord& record) {
    Run& run = runs_.back();
    bool changed = false;
    if (!run.badRecordEpoch) {
        // The epoch and the pattern index are counters; the values are the rest.
        const auto values = std::next(record.begin(), record_field::kOutput);
        if (!std::all_of(values, record.end(), [](double value) { return std::isfinite(value); })) {
            // The count of finished epochs is the index of the one in progress: after 3 finished
            // epochs, the bad record belongs to epoch 3. This has to come before the append below,
            // or an epoch's last record would be charged to the next epoch.
            run.badRecordEpoch = run.history.Count();
            changed = true;
        }
    }
    if (accumulator_.Add(record[record_field::kPattern], record[record_field::kError])) {
        run.history.Append(accumulator_.Tss());
        changed = true;
    }
    return changed;
}

void KeptRuns::AddEpoch(double tss, bool recordsFinite) {
    Run& run = runs_.back();
    // Read before the append for the same reason as in Add; only the first bad epoch is kept.
    if (!recordsFinite && !run.badRecordEpoch) run.badRecordEpoch = run.history.Count();
    run.history.Append(tss);
}

void KeptRuns::ClearEarlier() {
    // The accumulator is left alone, so the current run can go on in the middle of an epoch.
    runs_.erase(runs_.begin(), std::prev(runs_.end()));
}

void KeptRuns::SetCurrentAside() {
    accumulator_.Reset();
    if (Current().Count() == 0) {
        runs_.pop_back();
    } else {
        runs_.back().history.Shrink(kEarlierRunBuckets);
    }
    runs_.emplace_back();
    while (runs_.size() > kCapacity) runs_.pop_front();
}

bool KeptRuns::SetShown(std::size_t run, bool shown) {
    if (runs_.at(run).shown == shown) return false;
    runs_.at(run).shown = shown;
    return true;
}

std::optional<std::uint64_t> KeptRuns::DivergedAt(std::size_t run) const {
    const Run& kept = runs_.at(run);
    const auto tss = kept.history.FirstNonFinite();
    // A weight or output can stop being finite before the TSS does: a bad record in epoch 12 and a
    // bad TSS in epoch 13 give 12.
    if (tss && kept.badRecordEpoch) return std::min(*tss, *kept.badRecordEpoch);
    return tss ? tss : kept.badRecordEpoch;
}

std::size_t KeptRuns::ShownCount() const {
    const auto shown = std::count_if(runs_.begin(), runs_.end(), [](const Run& run) { return run.shown && run.begun; });
    return static_cast<std::size_t>(shown);
}

Argb KeptRuns::ColourOf(std::size_t run) const {
    if (IsCurrent(run)) return kCurrentColour;
    // Taken from the serial, not the index, which shifts when the oldest run goes; with seven
    // colours, serial 9 takes the one at index 2.
    return kEarlierColours[runs_.at(run).serial % std::size(kEarlierColours)];
}

std::optional<std::size_t> KeptRuns::RunWithSerial(std::size_t serial) const {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (runs_[i].serial == serial) return i;
    }
    return std::nullopt;
}

bool KeptRuns::AnyEpochShown() const {
    return std::any_of(runs_.begin(), runs_.end(), [](const Run& run) { return run.shown && run.history.Count() > 0; });
}

learning::LogAxis KeptRuns::TssAxis() const {
    const auto newest = NewestFiniteShown();
    learning::ValueRange fitted;
    if (!newest) {
        for (const Run& run : runs_) {
            if (run.shown) fitted.Include(run.history.Positive());
        }
        return learning::LogAxisFor(fitted);
    }
    // The newest run's own axis is the fixed yardstick for the others, so the result does not
    // depend on the order in which runs widen the fitted range. The newest run always passes the
    // test against itself, so the fitted range is not empty.
    const learning::LogAxis newestAxis = learning::LogAxisFor(runs_[*newest].history.Positive());
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (!runs_[i].shown) continue;
        const learning::ValueRange& positive = runs_[i].history.Positive();
        if (!DivergedAt(i) && (fitAll_ || SharesRange(newestAxis, positive))) {
            fitted.Include(positive);
            continue;
        }
        // A run that leaves the range is seen to start before it leaves.
        const learning::ValueRange start = StartOf(i);
        if (SharesRange(newestAxis, start)) fitted.Include(start);
    }
    return learning::LogAxisFor(fitted);
}

// The newest shown run that stays finite and has a positive TSS to place.
std::optional<std::size_t> KeptRuns::NewestFiniteShown() const {
    // Counts down with an unsigned index: the test comes before the decrement, so index 0 is still
    // visited and the loop then ends.
    for (std::size_t i = runs_.size(); i-- > 0;) {
        if (runs_[i].shown && !runs_[i].history.Positive().empty && !DivergedAt(i)) return i;
    }
    return std::nullopt;
}

// The first epoch's TSS, when a log axis can show it.
learning::ValueRange KeptRuns::StartOf(std::size_t run) const {
    learning::ValueRange start;
    const auto first = runs_[run].history.SampleAt(0);
    // The sample must be epoch 0 itself, and a TSS of 0 has no place on a log scale.
    if (first && first->epoch == 0 && first->tss > 0.0) start.Include(first->tss);
    return start;
}

bool KeptRuns::SharesRange(const learning::LogAxis& newest, const learning::ValueRange& positive) {
    if (positive.empty) return false;
    const learning::LogAxis own = learning::LogAxisFor(positive);
    // For a newest axis from -3 to 1 the span is 4 decades, so the reach is 8, and a run fits if
    // its own axis lies within -11 to 9.
    const double reach = std::max(kSharedDecades, newest.hi - newest.lo);
    return own.lo >= newest.lo - reach && own.hi <= newest.hi + reach;
}

bool KeptRuns::SetFitAll(bool fitAll) {
    if (fitAll_ == fitAll) return false;
    fitAll_ = fitAll;
    return true;
}

std::uint64_t KeptRuns::EpochSpan() const {
    std::uint64_t span = 1;
    for (const Run& run : runs_) {
        if (run.shown) span = std::max(span, run.history.Count());
    }
    return span;
}

}  // namespace lab
