#pragma once

// A training set of the user's: 5x5 patterns, each with the output the unit should learn for it.

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/delta_rule.h"
#include "core/record.h"

namespace patterns {

inline constexpr std::size_t kPixels = kPixelCount;
inline constexpr std::size_t kMinPatterns = 1;
inline constexpr std::size_t kMaxPatterns = 100;

// Pixel k lies in row k / 5 and column k % 5, as on the pad; each is 0.0 (dark) or 1.0 (lit).
using Pixels = std::array<double, kPixels>;

struct Pattern {
    Pixels pixels{};
    double target = 0.0;
    bool operator==(const Pattern&) const = default;
};

// 1 to 100 patterns with pixels of 0 or 1 and finite targets; the order is the order of
// presentation in an epoch.
class PatternSet {
public:
    // The built-in digits.
    PatternSet();

    // Empty when the patterns break a rule of the set.
    static std::optional<PatternSet> FromPatterns(std::vector<Pattern> patterns);

    const std::vector<Pattern>& Patterns() const noexcept { return patterns_; }
    std::size_t Size() const noexcept { return patterns_.size(); }
    const Pattern& operator[](std::size_t i) const { return patterns_[i]; }

    // The engine's training inputs and targets.
    PatternSeq Inputs() const;
    DoubleSeq Targets() const;
    // The pattern whose target is nearest to an output, the first of equally near ones; none
    // for an output that is no number.
    std::optional<std::size_t> NearestTarget(double output) const;

    bool operator==(const PatternSet&) const = default;

private:
    explicit PatternSet(std::vector<Pattern> patterns) : patterns_(std::move(patterns)) {}

    std::vector<Pattern> patterns_;
};

// The eleven built-in patterns with the targets 0, 10, ..., 100: the default at every start.
PatternSet BuiltInDigits();

}  // namespace patterns
