// The stepped run as a page without threads uses it: rows computed per second in slices, and
// the cost of showing a grid page of 20 consecutive rows anywhere in a long run, recomputed from
// its checkpoints.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "core/patterns/pattern_set.h"
#include "core/trace/stepped_run.h"

namespace {

constexpr double kConvergingRate = 0.05;
constexpr std::uint64_t kPageRows = 20;

trace::SteppedRun DigitsRun(std::int32_t epochs) {
    const patterns::PatternSet digits = patterns::BuiltInDigits();
    return trace::SteppedRun(digits.Inputs(), digits.Targets(), kConvergingRate, epochs);
}

// Argument: the rows computed per call of Advance.
void BM_Advance(benchmark::State& state) {
    const auto slice = static_cast<std::uint64_t>(state.range(0));
    std::uint64_t rows = 0;
    for (auto _ : state) {
        trace::SteppedRun run = DigitsRun(100000);
        while (!run.Ended()) rows += run.Advance(slice);
        benchmark::DoNotOptimize(run.Weights().data());
    }
    state.counters["rows_per_second"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}

void BM_ReadPage(benchmark::State& state) {
    static trace::SteppedRun run = [] {
        trace::SteppedRun made = DigitsRun(1000000);
        made.Advance(UINT64_MAX);
        return made;
    }();
    std::mt19937_64 random(5);
    std::uniform_int_distribution<std::uint64_t> place(0, run.RowCount() - kPageRows);
    for (auto _ : state) {
        const std::uint64_t first = place(random);
        for (std::uint64_t row = first; row < first + kPageRows; ++row) benchmark::DoNotOptimize(run.Row(row));
    }
    state.counters["run_rows"] = static_cast<double>(run.RowCount());
}

}  // namespace

BENCHMARK(BM_Advance)->Name("SteppedRunAdvance")->Arg(1)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPage)->Name("SteppedRunReadPage")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
