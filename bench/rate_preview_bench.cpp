// The Rate slider's preview: the run of the built-in digits at the slider's rate and its epochs
// put into the learning curve's runs, which every move of the slider computes before the views
// repaint. At 30 redraws a second a move has about 33 ms.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/lab/kept_runs.h"
#include "core/lab/rate_preview.h"
#include "core/patterns/pattern_set.h"

namespace {

// Arguments: the epochs, and the rate in thousandths (50: settles; 300: leaves the doubles after
// about 170 epochs).
void BM_PreviewRun(benchmark::State& state) {
    const patterns::PatternSet digits = patterns::BuiltInDigits();
    const PatternSeq inputs = digits.Inputs();
    const DoubleSeq targets = digits.Targets();
    const auto epochs = static_cast<std::int32_t>(state.range(0));
    const double rate = static_cast<double>(state.range(1)) / 1000.0;
    lab::KeptRuns runs;
    for (auto _ : state) {
        const lab::RatePreview preview = lab::PreviewRun(inputs, targets, rate, epochs);
        lab::ShowPreview(runs, preview, "built-in digits");
        benchmark::DoNotOptimize(runs.Current().Last());
    }
    state.counters["previews_per_second"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_PreviewRun)
    ->Name("RatePreviewRun")
    ->Args({100, 50})
    ->Args({100, 300})
    ->Args({10000, 50})
    ->Args({10000, 300})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
