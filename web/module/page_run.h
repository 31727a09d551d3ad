#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "core/delta_rule.h"
#include "core/patterns/pattern_set.h"
#include "core/trace/stepped_run.h"

// One training run of the page on a training set: advanced by the page in slices short
// enough to keep it responsive, with any row read back as the trace grid shows it.
class PageRun {
public:
    PageRun(const patterns::PatternSet& set, double learningRate, std::int32_t epochs);

    // Counts are doubles, as the page's numbers are; a run has fewer than 2^53 rows.
    double Advance(double maxRows);
    bool Ended() const { return run_.Ended(); }
    double RowCount() const { return static_cast<double>(run_.RowCount()); }
    // The rows of the run so far that the trace grid holds (trace::RowsTheGridHolds): a count
    // whose rows wrap in 32-bit arithmetic holds fewer rows than the run computes, or none.
    std::uint64_t HeldRowCount() const;
    // The 29 cells of the run's row index (0-based), number text joined by tabs; a "TSS Value"
    // row has 27 empty cells after its TSS.
    std::string RowText(double index) const;
    // The unit's weights after the last row computed; at the end the trained weights.
    const DoubleSeq& Weights() const { return run_.Weights(); }
    // The set's size and the epoch's "TSS Value" row.
    std::size_t RowsPerEpoch() const { return run_.RowsPerEpoch(); }

    // The run itself, for the bindings of the lab's views, which read its rows as they need and
    // follow its epochs as they end.
    const trace::SteppedRun& Stepped() const { return run_; }
    void ObserveEpochs(trace::SteppedRun::EpochObserver observer) { run_.ObserveEpochs(std::move(observer)); }

private:
    trace::SteppedRun run_;
    std::int32_t epochs_;
    std::size_t patterns_;
};
