#include "core/patterns/pattern_set.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/patterns/digit_set.h"

namespace patterns {

namespace {

std::vector<Pattern> DigitPatternList() {
    std::vector<Pattern> digits;
    for (int i = 0; i < kDigitCount; ++i) digits.push_back({DigitPatterns[i], DigitTargets[i]});
    return digits;
}

bool IsValid(const Pattern& pattern) {
    return std::isfinite(pattern.target) &&
           std::all_of(pattern.pixels.begin(), pattern.pixels.end(), [](double v) { return v == 0.0 || v == 1.0; });
}

}  // namespace

PatternSet::PatternSet() : patterns_(DigitPatternList()) {}

std::optional<PatternSet> PatternSet::FromPatterns(std::vector<Pattern> patterns) {
    if (patterns.size() < kMinPatterns || patterns.size() > kMaxPatterns) return std::nullopt;
    if (!std::all_of(patterns.begin(), patterns.end(), IsValid)) return std::nullopt;
    // A dark pixel of -0.0 would be written and compared as 0 anyway; keep one spelling.
    for (Pattern& pattern : patterns) {
        for (double& pixel : pattern.pixels) pixel = pixel == 1.0 ? 1.0 : 0.0;
    }
    return PatternSet(std::move(patterns));
}

PatternSeq PatternSet::Inputs() const {
    PatternSeq inputs;
    inputs.reserve(patterns_.size());
    for (const Pattern& pattern : patterns_) inputs.emplace_back(pattern.pixels.begin(), pattern.pixels.end());
    return inputs;
}

DoubleSeq PatternSet::Targets() const {
    DoubleSeq targets;
    targets.reserve(patterns_.size());
    for (const Pattern& pattern : patterns_) targets.push_back(pattern.target);
    return targets;
}

PatternSet BuiltInDigits() {
    return PatternSet();
}

}  // namespace patterns
