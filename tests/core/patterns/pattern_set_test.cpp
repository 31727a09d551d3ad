/*
 * Checks the rules that a set of patterns keeps, and what it hands on to its users. The built-in
 * set is compared with reference data from the test support code, FromPatterns is tried on both
 * sides of each limit, and the last test maps outputs to the index of the nearest target. Sets are
 * made through FromPatterns, which returns an empty optional when a rule is broken.
 */
#include "core/patterns/pattern_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/pattern_sets.h"
#include "support/reference_run.h"

namespace {

using patterns::Pattern;
using patterns::PatternSet;
using support::Lit;
using support::SetOf;

TEST(PatternSetTest, BuiltInDigitsAreTheElevenReferencePatterns) {
    const PatternSet digits = patterns::BuiltInDigits();
    EXPECT_EQ(digits, SetOf(reference_run::BuiltInSet()));
    // A default-constructed set is the built-in one, not an empty one.
    EXPECT_EQ(PatternSet(), digits);

    // What the engine is handed: one sequence of 25 pixels per pattern and the targets.
    const PatternSeq inputs = digits.Inputs();
    ASSERT_EQ(inputs.size(), 11u);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_EQ(inputs[i], DoubleSeq(digits[i].pixels.begin(), digits[i].pixels.end()));
    }
    EXPECT_EQ(digits.Targets(), reference_run::BuiltInSet().targets);
}

TEST(PatternSetTest, OnlySetsThatKeepTheRulesAreMade) {
    const Pattern dot = Lit({12}, 1.0);
    Pattern half = dot;
    half.pixels[3] = 0.5;
    Pattern two = dot;
    two.pixels[3] = 2.0;
    Pattern minusOne = dot;
    minusOne.pixels[0] = -1.0;
    // The 0.5 pixel sits in the second pattern, so checking only the first would not be enough.
    // Repeated patterns are allowed, as the 100 copies show.
    const struct {
        const char* name;
        std::vector<Pattern> patterns;
        bool made;
    } cases[] = {
        {"no pattern", {}, false},
        {"one pattern", {dot}, true},
        {"100 patterns", std::vector<Pattern>(100, dot), true},
        {"101 patterns", std::vector<Pattern>(101, dot), false},
        {"a pixel of 0.5", {dot, half}, false},
        {"a pixel of 2", {two}, false},
        {"a pixel of -1", {minusOne}, false},
        {"target NaN", {Lit({1}, std::numeric_limits<double>::quiet_NaN())}, false},
        {"target infinite", {Lit({1}, -std::numeric_limits<double>::infinity())}, false},
        {"largest target", {Lit({1}, std::numeric_limits<double>::max())}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(PatternSet::FromPatterns(c.patterns).has_value(), c.made) << c.name;
}

TEST(PatternSetTest, DarkPixelsAreWrittenAsPositiveZero) {
    Pattern pattern = Lit({0}, 1.0);
    pattern.pixels[1] = -0.0;
    const auto set = PatternSet::FromPatterns({pattern});
    ASSERT_TRUE(set.has_value());
    // Reads the sign bit because -0.0 == 0.0 holds, so an ordinary comparison would pass either
    // way.
    EXPECT_FALSE(std::signbit((*set)[0].pixels[1]));
}

// The result of a recognition test next to the target it is nearest to.
TEST(PatternSetTest, NearestTargetOfAnOutput) {
    const PatternSet digits = patterns::BuiltInDigits();
    const double inf = std::numeric_limits<double>::infinity();
    // A tie goes to the lower index: 15.0 still gives 1, while 15.1 gives 2. For an infinite
    // output every distance is infinite, so the sign has to decide between the last pattern, 10,
    // and the first, 0. NaN is near nothing and gives no index.
    const struct {
        double output;
        std::optional<std::size_t> pattern;
    } cases[] = {{10.0, 1}, {14.9, 1}, {15.0, 1}, {15.1, 2}, {-3.0, 0}, {250.0, 10}, {inf, 10}, {-inf, 0},
                 {std::numeric_limits<double>::quiet_NaN(), std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(digits.NearestTarget(c.output), c.pattern) << c.output;
}

}  // namespace
