/*
 * Trains the same patterns at a range of learning rates and reports the summed squared error each
 * run ends with. SweepRuns checks the set once, then shares the rates among threads that each
 * write to their own slots of one result vector; TssOfRun does a single rate on the calling
 * thread. A stop request can leave the sweep without any points.
 */
#include "analysis/rate_sweep.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "analysis/training_set.h"

namespace analysis {

namespace {

bool AllFinite(const DoubleSeq& values) {
    return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}

// Runs without checking the set; the sweep checks it once for all rates.
double RunTss(const PatternSeq& patterns, const DoubleSeq& targets, double rate, std::uint32_t epochs) {
    // Reads the first pattern's length, so the set must not be empty; both callers run
    // RequireTrainable first.
    DoubleSeq weights(patterns.front().size(), 0.0);
    DoubleSeq deltas(weights.size(), 0.0);
    DoubleSeq errors(patterns.size(), 0.0);
    // Stays NaN when epochs is 0.
    double tss = std::numeric_limits<double>::quiet_NaN();
    for (std::uint32_t epoch = 0; epoch < epochs; ++epoch) {
        for (std::size_t p = 0; p < patterns.size(); ++p) {
            errors[p] = delta_rule::Step(patterns[p], targets[p], rate, weights, deltas).error;
        }
        // Sums the errors the steps returned during the epoch; the patterns are not measured again
        // with the final weights.
        tss = delta_rule::SumOfSquares(errors);
        // The engine's stop rules, in its order.
        if (tss == 0.0) break;
        if (!std::isfinite(tss) || !AllFinite(weights)) break;
    }
    return tss;
}

}  // namespace

std::vector<double> SweepRates() {
    std::vector<double> rates;
    const double lowest = std::log10(kSweepLowestRate);
    const double span = std::log10(kSweepHighestRate) - lowest;
    for (int k = 0; k < kSweepRateCount; ++k) {
        // Evenly spaced exponents give a constant ratio between neighbours: five rates from 0.01
        // to 1 would each be 10^0.5, about 3.16, times the last.
        rates.push_back(std::pow(10.0, lowest + span * k / (kSweepRateCount - 1)));
    }
    return rates;
}

std::uint32_t SweepEpochs(std::int32_t epochCount) {
    // A negative count wraps to a huge unsigned value and so ends up at the cap.
    return std::min(static_cast<std::uint32_t>(epochCount), kSweepMaxEpochs);
}

double TssOfRun(const PatternSeq& patterns, const DoubleSeq& targets, double rate, std::uint32_t epochs) {
    RequireTrainable(patterns, targets);
    return RunTss(patterns, targets, rate, epochs);
}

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
        // The jthreads join at the end of this block, so cut and tss are complete when read below.
        std::vector<std::jthread> threads;
        for (std::size_t worker = 0; worker < workers; ++worker) {
            threads.emplace_back([&, worker] {
                // With 4 workers, worker 1 takes rates 1, 5, 9 and so on; no two share an index,
                // so tss needs no lock.
                for (std::size_t k = worker; k < rates.size(); k += workers) {
                    // Checked between runs only: a run already started finishes first.
                    if (stop.stop_requested()) {
                        cut = true;
                        return;
                    }
                    tss[k] = RunTss(patterns, targets, rates[k], epochs);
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
