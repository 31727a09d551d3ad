#pragma once

// Pattern sets of the core made from the tests' own description of a set.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "core/patterns/pattern_set.h"
#include "support/reference_run.h"

namespace support {

inline patterns::Pattern Lit(const std::vector<int>& pixels, double target) {
    patterns::Pattern pattern{{}, target};
    for (const int k : pixels) pattern.pixels.at(static_cast<std::size_t>(k)) = 1.0;
    return pattern;
}

inline patterns::PatternSet SetOf(const reference_run::Set& set) {
    std::vector<patterns::Pattern> list;
    for (std::size_t i = 0; i < set.lit.size(); ++i) list.push_back(Lit(set.lit[i], set.targets[i]));
    const auto made = patterns::PatternSet::FromPatterns(list);
    EXPECT_TRUE(made.has_value());
    return made.value_or(patterns::PatternSet());
}

}  // namespace support
