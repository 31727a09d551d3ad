/*
 * Sums squared errors from pattern 0 to index patternsPerEpoch - 1, where Add returns true, so an
 * epoch's records must arrive complete and in order.
 */
#include "core/learning/epoch_tss.h"

namespace learning {

EpochTssAccumulator::EpochTssAccumulator(int patternsPerEpoch)
    : lastPattern_(static_cast<double>(patternsPerEpoch - 1)) {}

void EpochTssAccumulator::SetPatternsPerEpoch(int patternsPerEpoch) noexcept {
    lastPattern_ = static_cast<double>(patternsPerEpoch - 1);
    sum_ = 0.0;
}

bool EpochTssAccumulator::Add(double pattern, double error) {
    if (pattern == 0.0) sum_ = 0.0;
    sum_ += error * error;
    return pattern == lastPattern_;
}

}  // namespace learning
