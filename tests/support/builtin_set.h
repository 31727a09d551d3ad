#pragma once

// The built-in set for the analysis tests, from the tests' own table of lit pixels.

#include "core/delta_rule.h"
#include "support/reference_run.h"

namespace builtin_set {

inline PatternSeq Patterns() {
    PatternSeq patterns;
    for (const auto& lit : reference_run::LitPixels()) {
        DoubleSeq pattern(25, 0.0);
        for (const int k : lit) pattern[static_cast<std::size_t>(k)] = 1.0;
        patterns.push_back(pattern);
    }
    return patterns;
}

inline DoubleSeq Targets() {
    DoubleSeq targets;
    for (int i = 0; i < 11; ++i) targets.push_back(10.0 * i);
    return targets;
}

}  // namespace builtin_set
