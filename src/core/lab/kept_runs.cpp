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

void KeptRuns::Clear() {
    accumulator_.Reset();
    runs_.clear();
    runs_.emplace_back();
}

void KeptRuns::Begin(RunLabel label) {
    accumulator_.Reset();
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
    if (!recordsFinite && !run.badRecordEpoch) run.badRecordEpoch = run.history.Count();
    run.history.Append(tss);
}

void KeptRuns::ClearEarlier() {
    runs_.erase(runs_.begin(), std::prev(runs_.end()));
}

void KeptRuns::DropCurrent() {
    accumulator_.Reset();
    runs_.pop_back();
    runs_.emplace_back();
}

bool KeptRuns::SetShown(std::size_t run, bool shown) {
    if (runs_.at(run).shown == shown) return false;
    runs_.at(run).shown = shown;
    return true;
}

std::optional<std::uint64_t> KeptRuns::DivergedAt(std::size_t run) const {
    const Run& kept = runs_.at(run);
    const auto tss = kept.history.FirstNonFinite();
    if (tss && kept.badRecordEpoch) return std::min(*tss, *kept.badRecordEpoch);
    return tss ? tss : kept.badRecordEpoch;
}

std::size_t KeptRuns::ShownCount() const {
    const auto shown = std::count_if(runs_.begin(), runs_.end(), [](const Run& run) { return run.shown && run.begun; });
    return static_cast<std::size_t>(shown);
}

Argb KeptRuns::ColourOf(std::size_t run) const {
    if (IsCurrent(run)) return kCurrentColour;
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
    learning::ValueRange finiteRuns;
    learning::ValueRange allRuns;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (!runs_[i].shown) continue;
        allRuns.Include(runs_[i].history.Positive());
        if (!DivergedAt(i)) finiteRuns.Include(runs_[i].history.Positive());
    }
    return learning::LogAxisFor(finiteRuns.empty ? allRuns : finiteRuns);
}

std::uint64_t KeptRuns::EpochSpan() const {
    std::uint64_t span = 1;
    for (const Run& run : runs_) {
        if (run.shown) span = std::max(span, run.history.Count());
    }
    return span;
}

}  // namespace lab
