#pragma once

// The delta-rule step of the linear unit, written once: the engine, the rate analysis and the
// trace exporter all train with it, so their numbers agree bit for bit.

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "core/record.h"

using DoubleSeq = std::vector<double>;
using PatternSeq = std::vector<DoubleSeq>;

namespace delta_rule {

// Weighted sum accumulated from index 0 upward into a sum that starts at 0.0; the two spans
// have the same length.
inline double Output(std::span<const double> pattern, std::span<const double> weights) {
    double sum = 0.0;
    for (std::size_t i = 0; i < pattern.size(); ++i) sum += weights[i] * pattern[i];
    return sum;
}

// The unit's output as the engine and the recognition test compute it: the weighted sum, or
// -0.1 when the pattern and the weights differ in length.
inline double UnitOutput(std::span<const double> pattern, std::span<const double> weights) {
    if (pattern.size() != weights.size()) return -0.1;
    return Output(pattern, weights);
}

// Sum of the squared errors from index 0 upward; neither halved nor averaged.
inline double SumOfSquares(std::span<const double> errors) {
    double sum = 0.0;
    for (const double error : errors) sum += error * error;
    return sum;
}

struct StepResult {
    double output;
    double error;
};

// One online step for one pattern: the output with the weights as they stand and its error,
// then each weight moves by (error x rate) x its input. The changes are left in deltas.
// pattern, weights and deltas have the same length.
inline StepResult Step(std::span<const double> pattern, double target, double rate, std::span<double> weights,
                       std::span<double> deltas) {
    const double output = Output(pattern, weights);
    const double error = target - output;
    for (std::size_t i = 0; i < pattern.size(); ++i) deltas[i] = (error * rate) * pattern[i];
    for (std::size_t j = 0; j < weights.size(); ++j) weights[j] = deltas[j] + weights[j];
    return {output, error};
}

// The sets a run trains on: at least one pattern, a target for each, every pattern as long as
// the first and no more inputs than a record has weights. Every index of a run relies on it;
// any other set runs no epoch.
inline bool TrainingSetIsUsable(const PatternSeq& patterns, const DoubleSeq& targets) {
    if (patterns.empty() || targets.size() < patterns.size()) return false;
    const std::size_t inputs = patterns.front().size();
    if (inputs > static_cast<std::size_t>(kRecordWeights)) return false;
    for (const DoubleSeq& pattern : patterns) {
        if (pattern.size() != inputs) return false;
    }
    return true;
}

// Whether a run stops after an epoch with this TSS and these weights: every pattern reproduced
// exactly leaves nothing to learn, and once the numbers have left the range of a double they
// mean nothing any more.
inline bool EpochEndsRun(double tss, std::span<const double> weights) {
    if (tss == 0.0 || !std::isfinite(tss)) return true;
    for (const double weight : weights) {
        if (!std::isfinite(weight)) return true;
    }
    return false;
}

}  // namespace delta_rule
