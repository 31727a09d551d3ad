// The learning-rate analysis on the built-in set: the rate sweep, which the window redoes
// whenever the set, the rate or the epoch count changes, must take well under 100 ms; the exact
// figures are computed at the same moments.

#include <benchmark/benchmark.h>

#include "core/analysis/rate_analysis.h"
#include "core/patterns/digit_set.h"
#include "engine/sweep_runs.h"

namespace {

constexpr double kLimitMs = 100.0;

PatternSeq Inputs() {
    PatternSeq inputs;
    for (const auto& pattern : DigitPatterns) inputs.emplace_back(pattern.begin(), pattern.end());
    return inputs;
}

DoubleSeq Targets() {
    return DoubleSeq(DigitTargets.begin(), DigitTargets.end());
}

// Argument: the epoch count of the window (100 by default; the sweep runs at most 1000).
void BM_RateSweep(benchmark::State& state) {
    const PatternSeq inputs = Inputs();
    const DoubleSeq targets = Targets();
    const std::uint32_t epochs = analysis::SweepEpochs(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(analysis::SweepRuns(inputs, targets, epochs));
    state.counters["limit_ms"] = kLimitMs;
}

void BM_RateFigures(benchmark::State& state) {
    const PatternSeq inputs = Inputs();
    const DoubleSeq targets = Targets();
    for (auto _ : state) benchmark::DoNotOptimize(analysis::AnalyseRate(inputs, targets, 0.25));
    state.counters["limit_ms"] = kLimitMs;
}

}  // namespace

// The sweep's runs share the cores: CPU is the whole process's, time the wall clock's.
BENCHMARK(BM_RateSweep)
    ->Name("RateSweep")
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_RateFigures)->Name("RateFigures")->Unit(benchmark::kMillisecond)->MinTime(0.5);

BENCHMARK_MAIN();
