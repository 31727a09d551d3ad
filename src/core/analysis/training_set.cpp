/*
 * Checks a training set before any computation indexes into it, throwing at the first rule it
 * breaks.
 */
#include "core/analysis/training_set.h"

#include <cstddef>
#include <stdexcept>

#include "core/record.h"

namespace analysis {

void RequireTrainable(const PatternSeq& patterns, const DoubleSeq& targets) {
    // Must come first: front() below needs at least one pattern.
    if (patterns.empty()) throw std::invalid_argument("no pattern");
    // Surplus targets are accepted; callers use only the first patterns.size() of them.
    if (targets.size() < patterns.size()) throw std::invalid_argument("fewer targets than patterns");
    const std::size_t inputs = patterns.front().size();
    if (inputs > static_cast<std::size_t>(kRecordWeights)) throw std::invalid_argument("more than 25 inputs");
    for (const DoubleSeq& pattern : patterns) {
        if (pattern.size() != inputs) throw std::invalid_argument("patterns of different lengths");
    }
}

}  // namespace analysis
