#pragma once

// A training run stepped without threads: it advances the run a row or a slice at a time and
// reads back any of its rows, of runs too long to keep every row, by recomputing them. The
// browser page, the trace exporter and the window's trace grid (which keeps only the rows that
// differ from it) all step their runs here.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "core/delta_rule.h"
#include "core/trace/trace_row.h"

namespace trace {

// What a stepped run keeps to read its rows back.
struct RunKeeping {
    // At least 1; about 3 MB of 25-weight checkpoints, after which a full set of them doubles the
    // spacing k: it bounds the memory of long runs.
    std::size_t maxCheckpoints = 16384;
    // The least spacing k in rows (rounded up to whole epochs): it bounds the memory per row of
    // short runs, at the cost of recomputing up to this many rows to read one.
    std::uint64_t minCheckpointRows = 1;
    // Rows of whole epochs (at least one epoch) kept after being recomputed.
    std::uint64_t cachedRows = 256;
};

// A training run advanced row by row exactly as the engine (ThreadMLP::Study) runs it: all-zero
// weights at the start, one delta-rule step a pattern in the set's order, and after each epoch its
// "TSS Value" row; the run ends after the epoch limit, after an epoch whose TSS is exactly 0 and
// after one whose TSS or weights have left the range of a double. An unusable set ends at once,
// with no row and no weights.
//
// Rows are not kept: the weights at the start of every k-th epoch are, and a row is recomputed
// from the nearest of them with the same step, so it reads back bit for bit as it was computed.
// Reading goes through a cache, so one object serves one thread only, even through const.
class SteppedRun {
public:
    // epochs as the window passes it: a negative limit counts as the unsigned number of the same
    // bits.
    SteppedRun(PatternSeq patterns, DoubleSeq targets, double rate, std::int32_t epochs,
               RunKeeping keeping = {});

    // Told at the end of every epoch Advance computes: the epoch's exact TSS (the sum its
    // "TSS Value" row cuts to a whole number) and whether every number of its rows is finite.
    // A view that follows the run takes it from here rather than reading back every row.
    using EpochObserver = std::function<void(double tss, bool finite)>;
    void ObserveEpochs(EpochObserver observer) { epochObserver_ = std::move(observer); }

    // Computes up to maxRows further rows; returns how many it computed (0 once Ended()).
    std::uint64_t Advance(std::uint64_t maxRows);
    // Computes the next row and returns it; Empty once Ended().
    TraceRow Next();
    bool Ended() const noexcept { return ended_; }
    // Rows computed so far: per epoch one pattern row per pattern, then the epoch's "TSS Value" row.
    std::uint64_t RowCount() const noexcept { return rowCount_; }
    // Row index (0-based) as the grid shows it: a Pattern row with its record, or a Tss row with
    // values[kTssValueCell] = TssParameter of its TSS. Rows at or past RowCount() read as Empty.
    TraceRow Row(std::uint64_t index) const;
    // The weights after the last computed row (all zero before the first); at the end the
    // trained weights.
    const DoubleSeq& Weights() const noexcept { return weights_; }
    std::size_t RowsPerEpoch() const noexcept { return patterns_.size() + 1; }
    // The exact TSS of the last epoch computed to its end; none before the first epoch's end.
    std::optional<double> LastEpochTss() const noexcept { return lastEpochTss_; }
    // Bytes the run keeps besides the object itself: the set, the checkpoints and the cache.
    std::size_t AllocatedBytes() const noexcept;

private:
    // The last computed row, from the run's own state (RowCount() at least 1).
    TraceRow LastRow() const;
    // Keeps the weights as epoch epoch_ starts when it is due for a checkpoint.
    void KeepCheckpoint();
    bool CacheHolds(std::uint64_t epoch) const noexcept;
    // Brings the epoch's rows into the cache, with as many of the epochs before it as fit, so
    // that a grid moving a little either way mostly reads from the cache.
    void FillCache(std::uint64_t epoch) const;
    // Steps the cache's weights through one epoch, appending its rows when keepRows.
    void StepCacheEpoch(std::uint64_t epoch, bool keepRows) const;

    PatternSeq patterns_;
    DoubleSeq targets_;
    double rate_;
    std::uint32_t epochLimit_;

    // The run as far as it is computed: the next row is epoch_'s row of pattern pattern_, or
    // its TSS row once pattern_ reaches the pattern count.
    DoubleSeq weights_;
    DoubleSeq deltas_;
    DoubleSeq errors_;
    double lastOutput_ = 0.0;  // of the last pattern row
    std::uint64_t epoch_ = 0;
    std::size_t pattern_ = 0;
    std::uint64_t rowCount_ = 0;
    bool ended_ = false;
    std::optional<double> lastEpochTss_;
    EpochObserver epochObserver_;

    // Checkpoint c, one double an input, holds the weights as epoch c x spacing_ starts.
    std::size_t maxCheckpoints_;
    std::uint64_t cachedRows_;
    std::uint64_t spacing_ = 1;
    std::size_t checkpointCount_ = 0;
    DoubleSeq checkpoints_;

    // The rows of whole epochs from cacheFirst_ on, and the weights after the last of them.
    mutable std::deque<TraceRow> cacheRows_;
    mutable std::uint64_t cacheFirst_ = 0;
    mutable DoubleSeq cacheWeights_;
    mutable DoubleSeq cacheDeltas_;
    mutable DoubleSeq cacheErrors_;
};

}  // namespace trace
