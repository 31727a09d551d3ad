/*
 * Checks how text is read as an integer or a double. TextToIntDef answers a bad text with the
 * caller's default, while TextToFloat throws EConvertError and ReadFloat tells a malformed text
 * from a number too large. Spaces and tabs around a number are skipped, but a line feed is not.
 * Underflow is no error and gives a zero with the sign of the text. The error message quotes the
 * text through the escaping and shortening of outside_text.
 */
#include "core/text/text_conversion.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/errors.h"
#include "core/text/outside_text.h"

namespace numbers {
namespace {

struct IntCase {
    const char* text;
    std::int32_t expected;
};

TEST(TextToIntDefTest, ReadsValidIntegers) {
    const IntCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"-0", 0},
        {"007", 7},
        {"  17", 17},
        {"17\t ", 17},
        {"\t -3 \t", -3},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"00000000000000000002147483647", 2147483647},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The default of -99 is the result of no row, so a text wrongly rejected cannot pass as
        // read.
        EXPECT_EQ(TextToIntDef(c.text, -99), c.expected);
    }
}

// The numbers just past either end of 32 bits must be noticed, not wrapped: 4294967296 is 2 to the
// 32nd and would turn into 0. The 20-digit one is past 64 bits too.
TEST(TextToIntDefTest, GivesDefaultForAnythingElse) {
    const char* texts[] = {
        "", "   ", "\t", "+", "-", "abc", "1.5", "1e3", "12abc", "abc12", "--1", "+-1",
        "- 1", "1 2", "0x10", "2147483648", "-2147483649", "99999999999999999999",
        "4294967296", "1\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TextToIntDef(text, -99), -99);
    }
}

TEST(TextToIntDefTest, StopsAtTheGivenLength) {
    // The view covers "123" of a longer literal. A reader that ran on to the terminating zero
    // would give 123456.
    const std::string_view text("123456", 3);
    EXPECT_EQ(TextToIntDef(text, 0), 123);
}

struct FloatCase {
    const char* text;
    double expected;
};

TEST(TextToFloatTest, ReadsValidNumbers) {
    const FloatCase cases[] = {
        {"0", 0.0},
        {"3", 3.0},
        {"-0.5", -0.5},
        {"+2.5", 2.5},
        {"  0.25  ", 0.25},
        {"\t7\t", 7.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"007.50", 7.5},
        {"1E3", 1000.0},
        {"1e-3", 0.001},
        {"1E+2", 100.0},
        {"-1.5e-2", -0.015},
        {"0.1", 0.1},
        {"1e308", 1e308},
        {"1.7976931348623157e308", DBL_MAX},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"1e-320", 1e-320},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"0e99999", 0.0},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Compared exactly, without tolerance: the text must give the same double as the literal
        // in the source, down to the subnormal numbers. A zero mantissa stays 0 however large its
        // exponent is.
        EXPECT_EQ(TextToFloat(c.text, FormatSettings{'.'}), c.expected);
    }
}

TEST(TextToFloatTest, AcceptsPointAndLocaleSeparator) {
    const FormatSettings comma{','};
    const FloatCase cases[] = {
        {"0,25", 0.25},
        {"0.25", 0.25},
        {"-1,5e2", -150.0},
        {",5", 0.5},
        {"5,", 5.0},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToFloat(c.text, comma), c.expected);
    }
}

TEST(TextToFloatTest, UnderflowGivesZeroWithSign) {
    const FormatSettings dot{'.'};
    // 400 zeros after the point and then a 1 make 1e-401, an underflow that comes from the digits
    // alone, without an exponent.
    const std::string tinyLong = "0." + std::string(400, '0') + "1";
    const struct {
        std::string text;
        bool negative;
    } cases[] = {
        {"1e-400", false},
        {"-1e-400", true},
        {"2e-324", false},  // below half the smallest subnormal
        {tinyLong, false},
        {"-" + tinyLong, true},
        {"1e-99999999999999999999999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const double value = TextToFloat(c.text, dot);
        EXPECT_EQ(value, 0.0);
        // Needed beside the comparison above, because -0.0 == 0.0 holds and would hide a lost
        // sign.
        EXPECT_EQ(std::signbit(value), c.negative);
    }
}

TEST(TextToFloatTest, ReadsLongTexts) {
    const FormatSettings comma{','};
    EXPECT_EQ(TextToFloat("1" + std::string(100, '0'), comma), 1e100);
    // The long fraction and the exponent cancel out: 5 in the 101st decimal place times 1E101 is
    // 5. Cutting the digits short would give 0.
    EXPECT_EQ(TextToFloat("  0," + std::string(100, '0') + "5E+101  ", comma), 5.0);
}

// Returns the message of the conversion error, or nullopt when the text was read. Other exceptions
// pass through and fail the test.
std::optional<std::string> ConvertErrorOf(const std::string& text, const FormatSettings& settings) {
    try {
        TextToFloat(text, settings);
    } catch (const core::EConvertError& error) {
        return error.Message();
    }
    return std::nullopt;
}

TEST(TextToFloatTest, RejectsTextOutsideTheGrammar) {
    const FormatSettings dot{'.'};
    const std::string texts[] = {
        "", "   ", ".", "-", "+", "-.", "abc", "1.2.3", "1,5", "1e", "1e+", "1E-", "e5",
        ".e5", "1e5.0", "1e5e5", "--1", "+-1", "1.5f", "inf", "-INF", "nan", "infinity",
        "0x1p3", "0x10", "1 2", "1. 5", "- 1", "1e 5", "1\n", "1,5.3",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Visible matters for "1\n", which the message quotes as "1<U+000A>". The texts are short,
        // so none of them is cut.
        EXPECT_EQ(ConvertErrorOf(text, dot), "'" + outside_text::Visible(text) + "' is not a valid floating point value");
        EXPECT_EQ(ReadFloat(text, dot).fault, FloatReading::Fault::NotANumber);
    }
    EXPECT_EQ(ConvertErrorOf("1,5.3", FormatSettings{','}),
              "'1,5.3' is not a valid floating point value");
}

// Digits and exponent count together: 0.0001e400 is 1e396, and a 1 with 400 zeros and e-5 is
// 1e395. 1.7976931348623159e308 lies just past the point up to which a number still rounds to
// DBL_MAX.
TEST(TextToFloatTest, RejectsOverflow) {
    const FormatSettings dot{'.'};
    const std::string texts[] = {
        "1e309",
        "-1e309",
        "1.7976931348623159e308",
        "1e99999999999999999999999",
        "0.0001e400",
        "1" + std::string(400, '0') + "e-5",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ConvertErrorOf(text, dot).has_value());
        // The message has the same wording for both faults, so a caller who must tell overflow
        // from malformed text needs ReadFloat.
        EXPECT_EQ(ReadFloat(text, dot).fault, FloatReading::Fault::OutOfRange);
    }
}

TEST(TextToFloatTest, MessageQuotesTheUntrimmedText) {
    EXPECT_EQ(ConvertErrorOf(" abc ", FormatSettings{'.'}),
              "' abc ' is not a valid floating point value");
    EXPECT_EQ(ConvertErrorOf("  1e309", FormatSettings{'.'}),
              "'  1e309' is not a valid floating point value");
}

// A pasted page is quoted by its first 60 characters; what would not show is escaped.
TEST(TextToFloatTest, MessageQuotesABoundedVisibleExcerpt) {
    // The x is the 60th character, so the expected text fits a cut at 60 and neither one earlier
    // nor one later.
    const std::string pasted = std::string(59, '7') + "x" + std::string(10'000'000, '7');
    EXPECT_EQ(ConvertErrorOf(pasted, FormatSettings{'.'}),
              "'" + std::string(59, '7') + "x...' is not a valid floating point value");
    EXPECT_EQ(ConvertErrorOf("0.1\x1B]0;title\x07", FormatSettings{'.'}),
              "'0.1<U+001B>]0;title<U+0007>' is not a valid floating point value");
}

}  // namespace
}  // namespace numbers
