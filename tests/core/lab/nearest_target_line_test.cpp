/*
 * Checks the caption that turns an output into the nearest target and its pattern number, such as
 * 9.81 into 10 and pattern 1. A blank pad gets a fixed text without arguments, and NaN gets no
 * caption at all.
 */
#include "core/lab/nearest_target_line.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

TEST(NearestTargetLineTest, NamesTheNearestTargetOrWhyABlankPadAnswersZero) {
    const patterns::PatternSet digits = patterns::BuiltInDigits();
    const struct {
        bool padBlank;
        double output;
        std::string key;
        std::vector<std::string> args;
    } cases[] = {
        {false, 9.81043521935423, "≈ %1, pattern %2", {"10", "1"}},
        {false, -3.5, "≈ %1, pattern %2", {"0", "0"}},
        {false, 55, "≈ %1, pattern %2", {"50", "5"}},
        {false, 1000, "≈ %1, pattern %2", {"100", "10"}},
        // Whatever the weights, and even where the result is near another target.
        {true, 0, "Blank pad: every input is 0, so 0", {}},
    };
    for (const auto& c : cases) {
        const auto line = lab::NearestTargetLine(digits, c.padBlank, c.output);
        // An empty result ends the test here, because the next checks dereference it.
        ASSERT_TRUE(line) << c.output;
        EXPECT_EQ(line->key, c.key) << c.output;
        EXPECT_EQ(line->args, c.args) << c.output;
    }
    EXPECT_FALSE(lab::NearestTargetLine(digits, false, std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
