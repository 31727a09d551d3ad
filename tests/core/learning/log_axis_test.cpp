/*
 * Checks the arithmetic of a logarithmic axis whose ends are exponents of ten, so {-2, 6} runs
 * from 0.01 to 1e6. LogAxisFor and LogAxisUpTo turn a range of positive values into an axis;
 * LogPosition, OnAxis and LogTickExponents then take an axis as input, and DecadeLabel spells a
 * single exponent. Each test works through its own table of cases and shares no state with the
 * others, and the tick rules are also swept over many generated axes.
 */
#include "core/learning/log_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using learning::LogAxis;
using learning::ValueRange;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The foot is the smallest value's exponent rounded down and the top is the largest value's
// rounded up: 0.5 to 2 has exponents of about -0.3 and 0.3 and gives {-1, 1}. A lone 1.0 would
// leave no span, so its top rises to 1, and an empty range falls back to {0, 1}.
TEST(LogAxisTest, SpansTheWholeDecadesAroundThePositiveValues) {
    const struct {
        ValueRange positive;
        LogAxis axis;
    } cases[] = {
        {{1.52e-27, 6160.39, false}, {-27, 4}},
        {{6192.37, 8.26e116, false}, {3, 117}},
        {{5.0, 5.0, false}, {0, 1}},
        {{1.0, 1.0, false}, {0, 1}},
        {{0.5, 2.0, false}, {-1, 1}},
        {{1e300, std::numeric_limits<double>::max(), false}, {300, 309}},
        {{std::numeric_limits<double>::denorm_min(), 1.0, false}, {-324, 0}},
        {{}, {0, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(learning::LogAxisFor(c.positive), c.axis) << c.positive.min;
}

TEST(LogAxisTest, AnAxisUpToAValueEndsThereWithWholeDecadesBelow) {
    const struct {
        ValueRange positive;
        // An exponent, like the ends of the axis, and not a value. It comes back unchanged as the
        // axis top, which is why exact comparison works below. For 5000 to 6000 the foot would be
        // 3, less than a decade under 3.9, so it drops to 2.
        double top;
        LogAxis axis;
    } cases[] = {
        {{2.5e-3, 40.0, false}, 4.5, {-3, 4.5}},
        {{500.0, 900.0, false}, 3.2, {2, 3.2}},
        // At least a decade, and whole below it.
        {{5000.0, 6000.0, false}, 3.9, {2, 3.9}},
        {{}, 4.5, {3, 4.5}},
        {{std::numeric_limits<double>::denorm_min(), 1.0, false}, 1.0, {-324, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(learning::LogAxisUpTo(c.positive, c.top), c.axis) << c.top;
    // Ticks only at the whole decades within it.
    EXPECT_EQ(learning::LogTickExponents({-0.5, 2.7}, 10), (std::vector<int>{0, 1, 2}));
}

TEST(LogAxisTest, PositionRunsFromTheBottomDecadeToTheTop) {
    const LogAxis axis{-2, 6};
    const struct {
        double value;
        double position;
    } cases[] = {
        {0.01, 0.0}, {1e6, 1.0}, {100.0, 0.5}, {1.0, 0.25},
        {1e-9, 0.0}, {1e9, 1.0}, {0.0, 0.0}, {-5.0, 0.0}, {kInf, 1.0},
    };
    // The value 100 has exponent 2, so on {-2, 6} it sits at (2 + 2) / 8 = 0.5. Zero and negative
    // values have no logarithm and go to the foot.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(learning::LogPosition(c.value, axis), c.position) << c.value;
    // NaN is passed through rather than clamped. It can't be a row of the table because NaN never
    // compares equal to itself.
    EXPECT_TRUE(std::isnan(learning::LogPosition(kNaN, axis)));
}

// A point beyond the axis is not drawn on its edge: the curves know it is off the axis.
TEST(LogAxisTest, OnTheAxisFromItsFootToItsTopInclusive) {
    const LogAxis axis{-2, 6};
    const struct {
        double value;
        bool on;
    } cases[] = {
        {0.01, true}, {1e6, true}, {100.0, true}, {0.0099, false}, {1.01e6, false},
        {0.0, false}, {-5.0, false}, {kInf, false}, {kNaN, false},
    };
    for (const auto& c : cases) EXPECT_EQ(learning::OnAxis(c.value, axis), c.on) << c.value;
}

TEST(LogAxisTest, TicksArePowersOfTenWithinTheAxisEvenlySpacedAndFewEnough) {
    // Ticks are multiples of a step that grows until they fit: {3, 117} has 11 multiples of 10 but
    // may show 10, so the step becomes 20 and gives 20 to 100.
    const struct {
        LogAxis axis;
        int maxTicks;
        std::vector<int> expected;
    } cases[] = {
        {{-27, 4}, 8, {-25, -20, -15, -10, -5, 0}},
        {{-27, 4}, 40, {-27, -26, -25, -24, -23, -22, -21, -20, -19, -18, -17, -16, -15, -14, -13, -12,
                        -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4}},
        {{-27, 4}, 16, {-26, -24, -22, -20, -18, -16, -14, -12, -10, -8, -6, -4, -2, 0, 2, 4}},
        {{0, 1}, 5, {0, 1}},
        {{0, 1}, 1, {0}},
        {{3, 117}, 10, {20, 40, 60, 80, 100}},
        // Only powers a double holds: 1E-323 up to 1E308.
        {{-324, 309}, 6, {-200, 0, 200}},
        {{-324, -322}, 5, {-323, -322}},
        {{305, 309}, 9, {305, 306, 307, 308}},
    };
    for (const auto& c : cases) {
        const std::vector<int> ticks = learning::LogTickExponents(c.axis, c.maxTicks);
        EXPECT_EQ(ticks, c.expected) << c.axis.lo << ".." << c.axis.hi << " max " << c.maxTicks;
    }
    // The same rules over many axes, checked by property.
    for (int lo = -330; lo < 320; lo += 7) {
        // Some of these axes lie wholly outside the exponents a double can hold, such as -330 to
        // -329. The list of ticks must then be empty, so nothing here demands at least one tick.
        for (int span = 1; span < 700; span += 37) {
            for (const int maxTicks : {1, 2, 5, 11}) {
                const LogAxis axis{static_cast<double>(lo), static_cast<double>(lo + span)};
                const std::vector<int> ticks = learning::LogTickExponents(axis, maxTicks);
                ASSERT_LE(ticks.size(), static_cast<std::size_t>(maxTicks));
                for (std::size_t i = 0; i < ticks.size(); ++i) {
                    ASSERT_GE(ticks[i], axis.lo);
                    ASSERT_LE(ticks[i], axis.hi);
                    const double power = std::pow(10.0, ticks[i]);
                    ASSERT_TRUE(std::isfinite(power) && power > 0.0) << ticks[i];
                    // The first gap sets the spacing, so only the third tick and later ones have
                    // something to be compared with.
                    if (i >= 2) {
                        ASSERT_EQ(ticks[i] - ticks[i - 1], ticks[1] - ticks[0]);
                    }
                }
            }
        }
    }
}

// Exponents from -3 to 3 are spelled as plain numbers and those outside as powers. The decimal
// mark comes from the settings, so -2 with a comma reads 0,01.
TEST(LogAxisTest, DecadeLabels) {
    const struct {
        int exponent;
        const char* label;
    } cases[] = {
        {-27, "1E-27"}, {-4, "1E-4"}, {-3, "0.001"}, {-1, "0.1"}, {0, "1"},
        {2, "100"},     {3, "1000"},  {4, "1E4"},    {300, "1E300"},
    };
    for (const auto& c : cases) EXPECT_EQ(learning::DecadeLabel(c.exponent, numbers::FormatSettings{'.'}), c.label) << c.exponent;
    EXPECT_EQ(learning::DecadeLabel(-2, numbers::FormatSettings{','}), "0,01");
}

}  // namespace
