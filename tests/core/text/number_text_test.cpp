/*
 * Checks how doubles become text: 15 significant digits at most, without redundant zeros, in fixed
 * notation from 1E-4 up to but not including 1E15 and in scientific notation outside that. Tables
 * fix the borders and special values, and a random run compares FormatNumber with the C library.
 * FormatNumber has a form that returns a string and one that fills a caller's buffer and returns
 * the end of the text. The tests pass their settings explicitly, except for the fixture that
 * changes the program's current settings and has to put them back.
 */
#include "core/text/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace numbers {
namespace {

struct NumberCase {
    double value;
    const char* text;
};

// The notation is chosen after rounding to 15 digits. 9.999999999999996e-5 has 16 digits and
// rounds up to 1E-4, which is inside the fixed range and gives "0.0001"; 999999999999999.9 rounds
// to 1E15 and leaves it. Negative zero loses its sign.
TEST(FormatNumberTest, FixedAndScientificNotation) {
    const NumberCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {3.0, "3"},
        {100.0, "100"},
        {6192.0, "6192"},
        {12.5, "12.5"},
        {0.25, "0.25"},
        {-0.1, "-0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {2147483647.0, "2147483647"},
        {-2147483648.0, "-2147483648"},
        // Smallest magnitude in fixed notation, and just below it.
        {0.0001, "0.0001"},
        {0.000123, "0.000123"},
        {0.00009999, "9.999E-5"},
        {0.00001, "1E-5"},
        {-0.00001, "-1E-5"},
        {1.5e-6, "1.5E-6"},
        // Rounding to 15 digits can carry into the next power of ten; the notation follows
        // the rounded value.
        {9.999999999999996e-5, "0.0001"},
        {0.99999999999999999, "1"},
        {99999999999999.99, "100000000000000"},
        {999999999999999.9, "1E15"},
        // Largest integer part in fixed notation, and beyond it.
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {-2.5e20, "-2.5E20"},
        {1e100, "1E100"},
        {1e-100, "1E-100"},
        {1.23456789012346e300, "1.23456789012346E300"},
        {1e308, "1E308"},
        {DBL_MAX, "1.79769313486232E308"},
        {DBL_MIN, "2.2250738585072E-308"},
        {5e-324, "4.94065645841247E-324"},
    };
    const FormatSettings dot{'.'};
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatNumber(c.value, dot), c.text);
    }
}

TEST(FormatNumberTest, InfinityAndNaN) {
    const FormatSettings dot{'.'};
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(FormatNumber(inf, dot), "INF");
    EXPECT_EQ(FormatNumber(-inf, dot), "-INF");
    EXPECT_EQ(FormatNumber(nan, dot), "NAN");
    // copysign sets the sign bit of the NaN; the text must not show it, unlike the sign of an
    // infinity.
    EXPECT_EQ(FormatNumber(std::copysign(nan, -1.0), dot), "NAN");
}

TEST(FormatNumberTest, WritesTheGivenSeparator) {
    const FormatSettings comma{','};
    const NumberCase cases[] = {
        {0.25, "0,25"},
        {-0.1, "-0,1"},
        {1234.5, "1234,5"},
        {1.5e-6, "1,5E-6"},
        {1e-5, "1E-5"},
        {42.0, "42"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatNumber(c.value, comma), c.text);
    }
}

TEST(FormatNumberTest, BufferFormStaysWithinCapacity) {
    const double values[] = {-1.23456789012346e-308, -0.000123456789012345,
                             -123456789012345.0, -DBL_MAX, -5e-324};
    // Matched with values by index. The loop runs to the size of values, so a value added there
    // needs its text here.
    const char* texts[] = {"-1.23456789012346E-308", "-0.000123456789012345",
                           "-123456789012345", "-1.79769313486232E308",
                           "-4.94065645841247E-324"};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(texts[i]);
        char buffer[kNumberTextCapacity + 8];
        // The filler shows bytes written beyond the returned end, within the capacity as well as
        // in the 8 bytes after it.
        std::memset(buffer, '#', sizeof buffer);
        char* end = FormatNumber(values[i], buffer, FormatSettings{'.'});
        ASSERT_LE(end - buffer, static_cast<std::ptrdiff_t>(kNumberTextCapacity));
        EXPECT_EQ(std::string(buffer, end), texts[i]);
        for (const char* p = end; p != buffer + sizeof buffer; ++p) ASSERT_EQ(*p, '#');
    }
}

// Checks random values across the whole range against the C library's correctly rounded
// "%.14e": same rounded value, at most 15 significant digits, no redundant zeros, and
// scientific notation exactly when the rounded magnitude is below 1E-4 or at least 1E15.
TEST(FormatNumberTest, MatchesCorrectlyRoundedFifteenDigits) {
    // The fixed seed makes a failure repeatable with the same standard library; the distributions
    // may give other values with another one.
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-325, 308);
    const FormatSettings dot{'.'};
    for (int i = 0; i < 20000; ++i) {
        double value = mantissa(random) * std::pow(10.0, exponent(random));
        if (i % 2 == 1) value = -value;
        // The exponent range reaches past both ends of a double on purpose. At -325 pow returns 0,
        // and at 308 a mantissa of 2 gives infinity; neither has digits to compare.
        if (value == 0 || std::isinf(value)) continue;

        char reference[64];
        // One digit before the point and 14 after it make the 15 significant digits that
        // FormatNumber should agree with.
        std::snprintf(reference, sizeof reference, "%.14e", value);
        const double rounded = std::strtod(reference, nullptr);
        const std::string text = FormatNumber(value, dot);
        SCOPED_TRACE(reference);
        SCOPED_TRACE(text);

        EXPECT_EQ(std::strtod(text.c_str(), nullptr), rounded);
        const bool scientific = text.find('E') != std::string::npos;
        // Compared with the rounded value, not the original, because a carry in the rounding may
        // move a number across either border.
        EXPECT_EQ(scientific, std::fabs(rounded) < 1e-4 || std::fabs(rounded) >= 1e15);

        // Without an E, find returns npos and substr takes the whole text, so fixed notation
        // passes through the same checks.
        const std::string mantissaText = text.substr(0, text.find('E'));
        int significant = 0;
        bool leading = true;
        for (const char c : mantissaText) {
            if (c < '0' || c > '9') continue;
            // Zeros before the first other digit carry no precision: "0.000123" counts as 3
            // digits. Later zeros do count, so "100" has 3 as well.
            if (c != '0') leading = false;
            if (!leading) ++significant;
        }
        EXPECT_LE(significant, 15);
        if (mantissaText.find('.') != std::string::npos) {
            EXPECT_NE(mantissaText.back(), '0');
            EXPECT_NE(mantissaText.back(), '.');
        }
        if (scientific) {
            // The exponent has neither a plus sign nor padding: 1E-5 is right where C would write
            // 1e-05.
            EXPECT_EQ(text.find("E+"), std::string::npos);
            EXPECT_EQ(text.find("E0"), std::string::npos);
            EXPECT_EQ(text.find("E-0"), std::string::npos);
        }
    }
}

// The current settings outlive a test, so this fixture saves them before the body and restores
// them afterwards, even when an assertion has failed. A test that calls SetCurrentFormatSettings
// belongs on it, or later tests would see its separator.
class CurrentFormatSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = CurrentFormatSettings(); }
    void TearDown() override { SetCurrentFormatSettings(saved_); }

private:
    FormatSettings saved_;
};

// The settings are looked up at the time of the call: the same FormatNumber(-2.5) changes its text
// as soon as the current settings change.
TEST_F(CurrentFormatSettingsTest, DefaultArgumentFollowsCurrentSettings) {
    SetCurrentFormatSettings(FormatSettings{','});
    EXPECT_EQ(CurrentFormatSettings().DecimalSeparator(), ",");
    EXPECT_EQ(FormatNumber(-2.5), "-2,5");
    SetCurrentFormatSettings(FormatSettings{'.'});
    EXPECT_EQ(FormatNumber(-2.5), "-2.5");
}

// Digits counts significant digits, not decimals, and trailing zeros are dropped. 9.99 to 2 digits
// carries to "10", and the largest double to 3 digits is 1.80E308, written "1.8E308" although no
// finite double has that value.
TEST(CompactNumberTest, RoundsToSignificantDigits) {
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {40.18, 3, "40.2"},   {-26.59, 3, "-26.6"}, {1.88e56, 2, "1.9E56"}, {0.000123456, 2, "0.00012"},
        {9.99, 2, "10"},      {0.0, 3, "0"},        {std::numeric_limits<double>::infinity(), 3, "INF"},       {5.08e153, 3, "5.08E153"},
        {1.7976931348623157e308, 3, "1.8E308"}, {-1.7976931348623157e308, 3, "-1.8E308"},
    };
    for (const auto& c : cases) EXPECT_EQ(CompactNumber(c.value, c.digits, FormatSettings{'.'}), c.text) << c.value;
    EXPECT_EQ(CompactNumber(2.345, 2, FormatSettings{','}), "2,3");
}

}  // namespace
}  // namespace numbers
