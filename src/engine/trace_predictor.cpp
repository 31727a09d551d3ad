#include "engine/trace_predictor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/delta_rule.h"
#include "engine/notifications.h"

namespace {

constexpr double kEpochLimit = 4294967296.0;  // 2^32: the engine counts epochs in 32 bits

// A whole number in [0, limit), as the epoch and pattern cells of a pattern row are.
bool IsIndex(double value, double limit) noexcept {
    return value >= 0.0 && value < limit && value == std::floor(value);
}

}  // namespace

TracePredictor::TracePredictor(PatternSeq patterns, DoubleSeq targets, double learningRate)
    : Patterns(std::move(patterns)), Targets(std::move(targets)), LearningRate(learningRate) {
    // The same set the engine would train on; anything else gets no prediction.
    const std::size_t inputs = Patterns.empty() ? 0 : Patterns.front().size();
    Usable = !Patterns.empty() && Targets.size() >= Patterns.size() && inputs <= kRecordWeights &&
             std::all_of(Patterns.begin(), Patterns.end(),
                         [inputs](const DoubleSeq& pattern) { return pattern.size() == inputs; });
}

int TracePredictor::Width() const noexcept {
    return static_cast<int>(std::tuple_size_v<StudyDataRecord>);
}

bool TracePredictor::Predict(std::span<const double> previous, std::span<double> next) const noexcept {
    const auto patternCount = static_cast<double>(Patterns.size());
    if (!Usable || !IsIndex(previous[record_field::kEpoch], kEpochLimit) ||
        !IsIndex(previous[record_field::kPattern], patternCount)) return false;
    double epoch = previous[record_field::kEpoch];
    double pattern = previous[record_field::kPattern] + 1.0;
    if (pattern == patternCount) {
        pattern = 0.0;
        epoch += 1.0;
    }
    const DoubleSeq& inputs = Patterns[static_cast<std::size_t>(pattern)];
    // The record's weights past the pattern's inputs are never written by the engine: they stay.
    std::copy(previous.begin() + record_field::kFirstWeight, previous.end(), next.begin() + record_field::kFirstWeight);
    std::array<double, kRecordWeights> deltas{};
    const std::span<double> weights = next.subspan(record_field::kFirstWeight, inputs.size());
    const delta_rule::StepResult step = delta_rule::Step(inputs, Targets[static_cast<std::size_t>(pattern)],
                                                         LearningRate, weights, std::span(deltas).first(inputs.size()));
    next[record_field::kEpoch] = epoch;
    next[record_field::kPattern] = pattern;
    next[record_field::kOutput] = step.output;
    next[record_field::kError] = step.error;
    return true;
}
