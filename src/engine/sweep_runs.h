#pragma once

// The rate sweep's runs shared among threads: one run of the core's TssOfRun per rate.

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

#include "core/analysis/rate_sweep.h"

namespace analysis {

// At most this many threads share a sweep's runs.
inline constexpr std::size_t kSweepMaxThreads = 4;

// TssOfRun for every rate of SweepRates, in increasing order of rate, the runs shared among
// threads; no points when stop is requested (looked at between runs).
std::vector<SweepPoint> SweepRuns(const PatternSeq& patterns, const DoubleSeq& targets, std::uint32_t epochs,
                                  std::stop_token stop = {});

}  // namespace analysis
