/*
 * Builds the ordered pattern lists used for training and answers questions about them. A set
 * starts either from the digit tables or from a caller's list that has passed the checks in
 * FromPatterns. The accessors copy the patterns out in stored order, so entry i of the inputs
 * belongs to entry i of the targets.
 */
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
    // NaN pixels are rejected as well, because NaN equals neither value. Finite targets keep the
    // distance comparisons in NearestTarget meaningful.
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

std::optional<std::size_t> PatternSet::NearestTarget(double output) const {
    if (std::isnan(output)) return std::nullopt;
    // Every target is infinitely far from an infinite output: the one on its side is nearest.
    const auto nearer = [output](const Pattern& a, const Pattern& b) {
        // Without this branch both distances would be infinite, no pattern would count as nearer
        // and index 0 would win. With targets 0, 10 and 100, positive infinity picks 100.
        if (std::isinf(output)) return output > 0 ? a.target > b.target : a.target < b.target;
        return std::abs(a.target - output) < std::abs(b.target - output);
    };
    // Index 0 exists because a set holds at least one pattern. The strict comparison keeps the
    // earlier of equals: output 5 between targets 0 and 10 stays with 0.
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < patterns_.size(); ++i) {
        if (nearer(patterns_[i], patterns_[nearest])) nearest = i;
    }
    return nearest;
}

PatternSet BuiltInDigits() {
    return PatternSet();
}

}  // namespace patterns
