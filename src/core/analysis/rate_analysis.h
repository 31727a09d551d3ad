#pragma once

#include <cstddef>

#include "core/delta_rule.h"

namespace analysis {

// What the exact analysis of the online delta rule says about a training set (patterns in
// training order) and a learning rate. Rates are compared by the contraction: the spectral
// radius of one epoch's map restricted to the span of the patterns (see EpochMap).
struct RateFigures {
    std::size_t patterns = 0;
    // Dimension of the span of the patterns.
    std::size_t rank = 0;
    // Smallest rate above 0 with contraction 1: larger rates diverge for this set and order,
    // smaller ones converge. Infinite when every pattern is all zero (rank 0): no weight ever
    // moves, so no rate diverges.
    double criticalRate = 0.0;
    // The rate between 0 and the critical rate with the smallest contraction, and that
    // contraction. NaN when every pattern is all zero: there is nothing to learn, every rate
    // leaves the weights as they are, and none is fastest.
    double fastestRate = 0.0;
    double fastestContraction = 0.0;
    // The contraction at the rate asked about; infinite where it lies beyond the range of a
    // double (huge rates).
    double rate = 0.0;
    double contraction = 0.0;
    // The textbook bounds: 2 / max ||x_p||^2 (below it each step alone shrinks) and
    // 2 / lambda_max(X^T X) (below it batch learning with the summed step converges).
    double perPatternBound = 0.0;
    double batchBound = 0.0;
    // Where a converging run from all-zero weights goes: the minimum-norm least-squares
    // weights X^+ t, and the TSS they leave. Worked out for the targets scaled to about 1, so
    // huge targets give the right figures; a figure beyond the range of a double is infinite.
    DoubleSeq limitWeights;
    double limitTss = 0.0;
    // Whether the limit meets every target exactly (its TSS is then reported as 0). When not,
    // a run at a fixed rate settles into a cycle near the limit rather than on it.
    bool exactFit = false;
    // The epoch TSS of that cycle at the rate asked about: what a converging run's TSS settles
    // at (above limitTss, the more so the larger the rate); 0 for an exact fit, NaN for a rate
    // whose runs do not converge.
    double settledTss = 0.0;
    // The TSS before any learning: all-zero weights answer 0, so each error is its target.
    double startTss = 0.0;
};

// Throws std::invalid_argument for a set the engine would not train. Only the first target of
// each pattern is used, as in the engine.
RateFigures AnalyseRate(const PatternSeq& patterns, const DoubleSeq& targets, double rate);

}  // namespace analysis
