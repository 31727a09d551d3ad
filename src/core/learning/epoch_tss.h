#pragma once

// The exact TSS of each epoch, summed from the records as the engine sums it.

#include "core/patterns/digit_set.h"

namespace learning {

// The TSS of each epoch from the records' errors, summed as the engine sums it: the squares
// in pattern order, starting from 0.0. The result is exact, unlike WM_TSS's truncated integer.
class EpochTssAccumulator {
public:
    explicit EpochTssAccumulator(int patternsPerEpoch = kDigitCount);

    // For a run on a set of another size; drops the sum begun.
    void SetPatternsPerEpoch(int patternsPerEpoch) noexcept;

    // Takes one record's pattern index and error; pattern 0 starts a new sum. True when the
    // pattern is the epoch's last: Tss() is then that epoch's TSS.
    bool Add(double pattern, double error);
    double Tss() const noexcept { return sum_; }
    void Reset() noexcept { sum_ = 0.0; }

private:
    double lastPattern_;
    double sum_ = 0.0;
};

}  // namespace learning
