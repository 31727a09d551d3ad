#include "engine/sweep_runs.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>

#include "core/analysis/training_set.h"

namespace analysis {

std::vector<SweepPoint> SweepRuns(const PatternSeq& patterns, const DoubleSeq& targets, std::uint32_t epochs,
                                  std::stop_token stop) {
    RequireTrainable(patterns, targets);
    const std::vector<double> rates = SweepRates();
    std::vector<double> tss(rates.size(), std::numeric_limits<double>::quiet_NaN());
    // Every rate's run is independent of the others: the rates are dealt out in turn to the
    // processor cores, so that slow (converging) and quick (diverging) runs are shared evenly.
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kSweepMaxThreads);
    std::atomic<bool> cut{false};
    {
        std::vector<std::jthread> threads;
        for (std::size_t worker = 0; worker < workers; ++worker) {
            threads.emplace_back([&, worker] {
                for (std::size_t k = worker; k < rates.size(); k += workers) {
                    if (stop.stop_requested()) {
                        cut = true;
                        return;
                    }
                    tss[k] = TssOfRun(patterns, targets, rates[k], epochs);
                }
            });
        }
    }
    std::vector<SweepPoint> points;
    if (cut) return points;
    for (std::size_t k = 0; k < rates.size(); ++k) points.push_back({rates[k], tss[k]});
    return points;
}

}  // namespace analysis
