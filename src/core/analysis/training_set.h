#pragma once

#include "core/delta_rule.h"

namespace analysis {

// Throws std::invalid_argument unless the engine would train on the set: at least one pattern,
// every pattern as long as the first and at most 25 inputs, a target for every pattern.
void RequireTrainable(const PatternSeq& patterns, const DoubleSeq& targets);

}  // namespace analysis
