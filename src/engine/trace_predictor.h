#pragma once

#include <span>

#include "core/delta_rule.h"
#include "platform/row_predictor.h"

// Foretells a run's next pattern row of the trace from the one before, by the delta-rule step
// the engine takes: the pattern after the previous one (the first of the next epoch after the
// last), its output and error with the previous row's weights, and the weights after the
// correction. Handed to the trace grid, it lets each pattern row of a run take about a byte.
class TracePredictor : public platform::RowPredictor {
public:
    // The run's training set and rate, as the engine gets them.
    TracePredictor(PatternSeq patterns, DoubleSeq targets, double learningRate);

    // The 29 cells of a pattern row: epoch, pattern, output, error, 25 weights.
    int Width() const noexcept override;
    // False when the previous row is not a pattern row of this training set.
    bool Predict(std::span<const double> previous, std::span<double> next) const noexcept override;

private:
    PatternSeq Patterns;
    DoubleSeq Targets;
    double LearningRate;
    bool Usable;
};
