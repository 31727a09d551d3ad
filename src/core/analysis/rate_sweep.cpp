/*
 * Supplies the rates and epoch counts of a sweep and trains one run per rate to get its final TSS.
 * Each run starts from its own zero weights, so runs share no state and can be made in any order.
 */
#include "core/analysis/rate_sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/analysis/training_set.h"

namespace analysis {

namespace {

// Runs without checking the set; the sweep checks it once for all rates.
double RunTss(const PatternSeq& patterns, const DoubleSeq& targets, double rate, std::uint32_t epochs) {
    DoubleSeq weights(patterns.front().size(), 0.0);
    DoubleSeq deltas(weights.size(), 0.0);
    DoubleSeq errors(patterns.size(), 0.0);
    // Stays NaN when epochs is 0, since the loop then never assigns it.
    double tss = std::numeric_limits<double>::quiet_NaN();
    for (std::uint32_t epoch = 0; epoch < epochs; ++epoch) {
        for (std::size_t p = 0; p < patterns.size(); ++p) {
            // Each error is taken before its own pattern's update but after those of the earlier
            // patterns, so pattern order affects the TSS.
            errors[p] = delta_rule::Step(patterns[p], targets[p], rate, weights, deltas).error;
        }
        tss = delta_rule::SumOfSquares(errors);
        if (delta_rule::EpochEndsRun(tss, weights)) break;
    }
    return tss;
}

}  // namespace

std::vector<double> SweepRates() {
    std::vector<double> rates;
    const double lowest = std::log10(kSweepLowestRate);
    const double span = std::log10(kSweepHighestRate) - lowest;
    for (int k = 0; k < kSweepRateCount; ++k) {
        // The exponent runs from -3 to 0: k = 80 gives -3 + 3 * 80 / 240 = -2, a rate of about
        // 0.01.
        rates.push_back(std::pow(10.0, lowest + span * k / (kSweepRateCount - 1)));
    }
    return rates;
}

std::uint32_t SweepEpochs(std::int32_t epochCount) {
    // The cast comes before the cap, so -1 becomes 4294967295 and yields 1000 epochs, while 0
    // stays 0.
    return std::min(static_cast<std::uint32_t>(epochCount), kSweepMaxEpochs);
}

double TssOfRun(const PatternSeq& patterns, const DoubleSeq& targets, double rate, std::uint32_t epochs) {
    RequireTrainable(patterns, targets);
    return RunTss(patterns, targets, rate, epochs);
}

}  // namespace analysis
