/*
 * Checks the colours that stand for signed values and the shares they are used for. ScaleLimit
 * takes the largest finite magnitude of a set of values, and DivergingColour places a value
 * against such a limit, white at 0 and a full end colour at or beyond it. Contributions must add
 * up exactly to the delta rule's output.
 */
#include "core/learning/colour_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "core/delta_rule.h"

namespace {

using learning::Rgb;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ColourScaleTest, RunsFromBlueThroughWhiteToRed) {
    // Red goes from 255 to 178, halfway 216.5, rounded up to 217; green is 139.5, so 140.
    const Rgb kMidPositive{217, 140, 149};  // halfway from (255,255,255) to (178,24,43), rounded
    const Rgb kMidNegative{144, 179, 214};  // halfway to (33,102,172)
    const struct {
        double value;
        double limit;
        Rgb colour;
    } cases[] = {
        {40.0, 40.0, {178, 24, 43}},
        {-40.0, 40.0, {33, 102, 172}},
        {0.0, 40.0, {255, 255, 255}},
        {20.0, 40.0, kMidPositive},
        {-20.0, 40.0, kMidNegative},
        {90.0, 40.0, {178, 24, 43}},
        {-1e300, 40.0, {33, 102, 172}},
        {kInf, 40.0, {178, 24, 43}},
        {-kInf, 40.0, {33, 102, 172}},
        {1.0, kInf, {255, 255, 255}},
        {0.0, 0.0, {255, 255, 255}},
        {kNaN, 40.0, {150, 150, 150}},
    };
    // Zero against a limit of 0 is white, although 0 / 0 would be NAN, which has a grey of its
    // own.
    for (const auto& c : cases) {
        EXPECT_EQ(learning::DivergingColour(c.value, c.limit), c.colour) << c.value << " of " << c.limit;
    }
    EXPECT_EQ(learning::kPositiveEnd, (Rgb{178, 24, 43}));
    EXPECT_EQ(learning::kNegativeEnd, (Rgb{33, 102, 172}));
}

TEST(ColourScaleTest, LimitIsTheLargestFiniteMagnitude) {
    const struct {
        std::vector<double> values;
        double limit;
    } cases[] = {
        {{-3.0, 2.0}, 3.0}, {{kInf, 1.0, -kInf}, 1.0}, {{kNaN}, 0.0}, {{}, 0.0}, {{0.0, -0.0}, 0.0},
    };
    // Infinities and NAN are passed over, and with nothing finite left the limit is 0.
    for (const auto& c : cases) EXPECT_EQ(learning::ScaleLimit(c.values), c.limit);
}

TEST(ContributionsTest, AreWeightTimesPixelAndAddUpToTheOutput) {
    EXPECT_EQ(learning::Contributions(std::vector<double>{1, 0, 1}, std::vector<double>{2, 5, -3}),
              (std::vector<double>{2, 0, -3}));
    // Lengths that differ give no shares at all, not those of the common part.
    EXPECT_TRUE(learning::Contributions(std::vector<double>{1, 0}, std::vector<double>{2}).empty());
    EXPECT_TRUE(learning::Contributions({}, {}).empty());

    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> weight(-1e3, 1e3);
    for (int trial = 0; trial < 100; ++trial) {
        DoubleSeq inputs;
        DoubleSeq weights;
        for (int k = 0; k < 25; ++k) {
            inputs.push_back((random() & 1) ? 1.0 : 0.0);
            weights.push_back(weight(random));
        }
        double sum = 0.0;
        for (const double share : learning::Contributions(inputs, weights)) sum += share;
        // Compared without tolerance: both sides must add the same products in the same order,
        // since another order can round differently.
        ASSERT_EQ(sum, delta_rule::Output(inputs, weights)) << trial;
    }
}

}  // namespace
