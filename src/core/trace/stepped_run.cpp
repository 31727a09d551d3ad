/*
 * Advance moves the run forward in its own state and saves the weights as due epochs begin; Row
 * answers the newest row from that state and replays older ones from a saved copy into separate
 * cache buffers, so reading back leaves the run undisturbed. Both paths take their steps from
 * delta_rule::Step with the same patterns, targets and rate, and build rows with the same two
 * helpers. A change to how one path steps or sums has to be made in the other as well, or replayed
 * rows stop matching.
 */
#include "core/trace/stepped_run.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/delta_rule.h"
#include "core/record.h"

namespace trace {

namespace {

// An epoch's rows are all finite when its errors and its last weights are: a weight that leaves
// the doubles never comes back, and an output that does makes its error do so too.
bool AllFinite(const DoubleSeq& values) {
    return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}

// The weights are those after the step, so callers run delta_rule::Step first.
TraceRow PatternRow(std::uint64_t epoch, std::size_t pattern, const delta_rule::StepResult& step,
                    const DoubleSeq& weights) {
    TraceRow row;
    row.kind = TraceRow::Kind::Pattern;
    row.values[record_field::kEpoch] = static_cast<double>(epoch);
    row.values[record_field::kPattern] = static_cast<double>(pattern);
    row.values[record_field::kOutput] = step.output;
    row.values[record_field::kError] = step.error;
    std::copy(weights.begin(), weights.end(), row.values.begin() + record_field::kFirstWeight);
    return row;
}

TraceRow TssRow(double tss) {
    TraceRow row;
    row.kind = TraceRow::Kind::Tss;
    row.values[kTssValueCell] = static_cast<double>(TssParameter(tss));
    return row;
}

}  // namespace

// RowsPerEpoch() reads patterns_, which is declared, and so initialised, before spacing_. The
// division rounds up: with 4 patterns an epoch has 5 rows, and a minimum of 12 rows gives (12 + 4)
// / 5 = 3 epochs.
SteppedRun::SteppedRun(PatternSeq patterns, DoubleSeq targets, double rate, std::int32_t epochs, RunKeeping keeping)
    : patterns_(std::move(patterns)),
      targets_(std::move(targets)),
      rate_(rate),
      // A negative limit counts as the unsigned number of the same bits, as in the engine.
      epochLimit_(static_cast<std::uint32_t>(epochs)),
      maxCheckpoints_(std::max<std::size_t>(keeping.maxCheckpoints, 1)),
      cachedRows_(keeping.cachedRows),
      spacing_(std::max<std::uint64_t>((keeping.minCheckpointRows + RowsPerEpoch() - 1) / RowsPerEpoch(), 1)) {
    if (!delta_rule::TrainingSetIsUsable(patterns_, targets_)) {
        ended_ = true;
        return;
    }
    const std::size_t inputs = patterns_.front().size();
    weights_.assign(inputs, 0.0);
    deltas_.assign(inputs, 0.0);
    errors_.assign(patterns_.size(), 0.0);
    cacheDeltas_.assign(inputs, 0.0);
    cacheErrors_.assign(patterns_.size(), 0.0);
    ended_ = epochLimit_ == 0;
}

// pattern_ runs from 0 to the pattern count, where the last value stands for the TSS row. With 4
// patterns, Advance(7) from the start computes the five rows of epoch 0 and two of epoch 1.
std::uint64_t SteppedRun::Advance(std::uint64_t maxRows) {
    std::uint64_t done = 0;
    for (; done < maxRows && !ended_; ++done) {
        if (pattern_ < patterns_.size()) {
            // This has to come before the step, which changes weights_ in place.
            if (pattern_ == 0) KeepCheckpoint();
            const delta_rule::StepResult step =
                delta_rule::Step(patterns_[pattern_], targets_[pattern_], rate_, weights_, deltas_);
            lastOutput_ = step.output;
            errors_[pattern_] = step.error;
            ++pattern_;
        } else {
            const double tss = delta_rule::SumOfSquares(errors_);
            lastEpochTss_ = tss;
            // The observer runs before epoch_ and rowCount_ move on: LastEpochTss() is already the
            // new one, but RowCount() still gives the count from before this Advance call.
            if (epochObserver_) epochObserver_(tss, AllFinite(errors_) && AllFinite(weights_));
            pattern_ = 0;
            ++epoch_;
            ended_ = epoch_ >= epochLimit_ || delta_rule::EpochEndsRun(tss, weights_);
        }
    }
    rowCount_ += done;
    return done;
}

TraceRow SteppedRun::Next() {
    if (Advance(1) == 0) return {};
    return LastRow();
}

TraceRow SteppedRun::LastRow() const {
    // With at least one row computed, pattern_ is 0 only just after a TSS row, so lastEpochTss_
    // holds a value here.
    if (pattern_ == 0) return TssRow(*lastEpochTss_);
    const std::size_t pattern = pattern_ - 1;
    return PatternRow(epoch_, pattern, {lastOutput_, errors_[pattern]}, weights_);
}

TraceRow SteppedRun::Row(std::uint64_t index) const {
    if (index >= rowCount_) return {};
    // The newest row needs no recomputing: it follows a run as it is computed.
    if (index + 1 == rowCount_) return LastRow();
    const std::uint64_t rowsPerEpoch = RowsPerEpoch();
    const std::uint64_t epoch = index / rowsPerEpoch;
    // The epoch may still be under way in the run. It is replayed whole, and the check against
    // rowCount_ hides its later rows until the run reaches them.
    if (!CacheHolds(epoch)) FillCache(epoch);
    return cacheRows_[static_cast<std::size_t>((epoch - cacheFirst_) * rowsPerEpoch + index % rowsPerEpoch)];
}

void SteppedRun::KeepCheckpoint() {
    // Checkpoints lie at consecutive multiples of spacing_, so their count gives the next epoch
    // due; epoch 0 is the first.
    if (epoch_ != checkpointCount_ * spacing_) return;
    const std::size_t inputs = weights_.size();
    if (checkpointCount_ == maxCheckpoints_) {
        // Full: every other checkpoint goes and the spacing doubles, so that memory stays bounded
        // and the recomputation of a row at most doubles.
        std::size_t kept = 0;
        for (std::size_t c = 0; c < checkpointCount_; c += 2, ++kept) {
            std::copy_n(checkpoints_.begin() + c * inputs, inputs, checkpoints_.begin() + kept * inputs);
        }
        checkpointCount_ = kept;
        checkpoints_.resize(kept * inputs);
        spacing_ *= 2;
        // With room for 4 and spacing 1, epoch 4 finds 0 to 3 stored, keeps 0 and 2, and is itself
        // due at 2 x 2. With room for 3, epoch 3 keeps 0 and 2, and the next one due is 4, so
        // nothing is stored now.
        if (epoch_ != checkpointCount_ * spacing_) return;
    }
    if (checkpoints_.size() == checkpoints_.capacity()) {
        // Grown by an eighth at a time, so that the memory a run reports grows smoothly.
        checkpoints_.reserve(checkpoints_.size() + std::max<std::size_t>(checkpoints_.size() / 8, 64 * inputs));
    }
    checkpoints_.insert(checkpoints_.end(), weights_.begin(), weights_.end());
    ++checkpointCount_;
}

std::size_t SteppedRun::AllocatedBytes() const noexcept {
    std::size_t doubles = targets_.capacity() + weights_.capacity() + deltas_.capacity() + errors_.capacity() +
                          checkpoints_.capacity() + cacheWeights_.capacity() + cacheDeltas_.capacity() +
                          cacheErrors_.capacity();
    for (const DoubleSeq& pattern : patterns_) doubles += pattern.capacity();
    return doubles * sizeof(double) + patterns_.capacity() * sizeof(DoubleSeq) + cacheRows_.size() * sizeof(TraceRow);
}

bool SteppedRun::CacheHolds(std::uint64_t epoch) const noexcept {
    // The first test keeps the unsigned subtraction from wrapping; an empty cache holds no epoch.
    return epoch >= cacheFirst_ && epoch - cacheFirst_ < cacheRows_.size() / RowsPerEpoch();
}

void SteppedRun::FillCache(std::uint64_t epoch) const {
    const std::uint64_t rowsPerEpoch = RowsPerEpoch();
    const std::uint64_t keptEpochs = std::max<std::uint64_t>(cachedRows_ / rowsPerEpoch, 1);
    // The min stops the subtraction at epoch 0. With 5 rows an epoch and 256 cached rows, 51
    // epochs are kept: epoch 120 gives 70, epoch 10 gives 0.
    const std::uint64_t firstKept = epoch + 1 - std::min(epoch + 1, keptEpochs);

    // Every epoch read has started, so its checkpoint or an earlier one is there.
    const std::uint64_t checkpoint = std::min<std::uint64_t>(epoch / spacing_, checkpointCount_ - 1);
    std::uint64_t from = checkpoint * spacing_;
    const std::uint64_t cacheEnd = cacheFirst_ + cacheRows_.size() / rowsPerEpoch;
    if (!cacheRows_.empty() && cacheEnd <= epoch && cacheEnd >= from) {
        // Going on from the cache's weights is no longer than starting over at the checkpoint.
        from = cacheEnd;
        // Epochs before firstKept are stepped without storing rows, which would leave a gap after
        // the old ones. Only the rows go; cacheWeights_ stays as the starting point.
        if (from < firstKept) cacheRows_.clear();
    } else {
        cacheRows_.clear();
        const std::size_t inputs = weights_.size();
        const auto first = checkpoints_.begin() + static_cast<std::ptrdiff_t>(checkpoint * inputs);
        cacheWeights_.assign(first, first + static_cast<std::ptrdiff_t>(inputs));
    }
    for (std::uint64_t e = from; e <= epoch; ++e) {
        const bool keepRows = e >= firstKept;
        if (keepRows && cacheRows_.empty()) cacheFirst_ = e;
        StepCacheEpoch(e, keepRows);
    }
    // Rows are dropped from the front, so cacheWeights_ still belongs to the end of the cache.
    while (cacheRows_.size() > keptEpochs * rowsPerEpoch) {
        cacheRows_.erase(cacheRows_.begin(), cacheRows_.begin() + static_cast<std::ptrdiff_t>(rowsPerEpoch));
        ++cacheFirst_;
    }
}

// cacheWeights_ must stand at the start of this epoch; the epoch number itself only labels the
// rows. Calls therefore go through consecutive epochs.
void SteppedRun::StepCacheEpoch(std::uint64_t epoch, bool keepRows) const {
    for (std::size_t p = 0; p < patterns_.size(); ++p) {
        const delta_rule::StepResult step =
            delta_rule::Step(patterns_[p], targets_[p], rate_, cacheWeights_, cacheDeltas_);
        cacheErrors_[p] = step.error;
        if (keepRows) cacheRows_.push_back(PatternRow(epoch, p, step, cacheWeights_));
    }
    if (keepRows) cacheRows_.push_back(TssRow(delta_rule::SumOfSquares(cacheErrors_)));
}

}  // namespace trace
