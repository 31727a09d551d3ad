#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/delta_rule.h"

namespace analysis {

// The rates of the sweep: 241 from 0.001 to 1, evenly spread on a logarithmic scale (80 a
// decade, so 0.01 and 0.1 are among them).
inline constexpr int kSweepRateCount = 241;
inline constexpr double kSweepLowestRate = 0.001;
inline constexpr double kSweepHighestRate = 1.0;
// Longer runs would take too long to sweep while the window waits for the picture.
inline constexpr std::uint32_t kSweepMaxEpochs = 1000;

std::vector<double> SweepRates();

// The epochs a sweep runs for the epoch count of the window: read as unsigned, as the engine
// reads it, and capped at kSweepMaxEpochs.
std::uint32_t SweepEpochs(std::int32_t epochCount);

// The TSS of the last epoch of a run as the engine makes it (all-zero weights at the start,
// at most the given epochs, ended early by a TSS of exactly 0 or by numbers leaving the range
// of a double), bit for bit; NaN when no epoch runs. Throws std::invalid_argument for a set the
// engine would not train.
double TssOfRun(const PatternSeq& patterns, const DoubleSeq& targets, double rate, std::uint32_t epochs);

struct SweepPoint {
    double rate;
    double tss;
};

}  // namespace analysis
