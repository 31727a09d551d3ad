/*
 * Checks which texts can serve as a decimal separator and that numbers written with one read back.
 * A separator is one UTF-8 character held as a byte string, and FormatSettings falls back to the
 * point when it cannot use the text it is given. The same settings object then goes to
 * FormatNumber and CompactNumber for writing and to ReadFloat and TextToFloat for reading.
 * ReadFloat reports a bad text as a fault, TextToFloat throws for it.
 */
#include "core/text/format_settings.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>

#include "core/errors.h"
#include "core/text/number_text.h"
#include "core/text/text_conversion.h"

namespace numbers {
namespace {

// U+066B ARABIC DECIMAL SEPARATOR and a four-byte character, U+1D7CE MATHEMATICAL BOLD DIGIT ZERO
// being no ASCII digit: only ASCII digits make number text.
const std::string kArabic = "\xD9\xAB";
// Four bytes is the longest form UTF-8 has, so this separator also gives the longest number text.
const std::string kFourBytes = "\xF0\x9D\x9F\x8E";

TEST(FormatSettingsTest, UsableSeparatorsAreKeptOthersFallBackToThePoint) {
    const struct {
        const char* name;
        std::string separator;
        std::string kept;
    } cases[] = {
        {"point", ".", "."},
        {"comma", ",", ","},
        {"Arabic decimal separator", kArabic, kArabic},
        {"middle dot", "\xC2\xB7", "\xC2\xB7"},
        {"four bytes", kFourBytes, kFourBytes},
        {"empty", "", "."},
        {"two characters", ",,", "."},
        {"longer than a character", kArabic + ",", "."},
        {"cut short", "\xD9", "."},
        {"stray continuation byte", "\xAB", "."},
        {"overlong point", "\xC0\xAE", "."},
        {"surrogate", "\xED\xA0\x80", "."},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "."},
        {"five bytes", "\xF8\x88\x80\x80\x80", "."},
        {"digit", "5", "."},
        {"plus", "+", "."},
        {"minus", "-", "."},
        {"exponent", "E", "."},
        {"small exponent", "e", "."},
        {"space", " ", "."},
        {"tab", "\t", "."},
        {"line feed", "\n", "."},
        {"zero byte", std::string(1, '\0'), "."},
        {"no-break space", "\xC2\xA0", "."},
        {"narrow no-break space", "\xE2\x80\xAF", "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatSettings(c.separator).DecimalSeparator(), c.kept);
        // A separator is usable exactly when the settings keep it unchanged. "5" becomes "." and
        // so must be reported unusable, while "." equals its own fallback and must be reported
        // usable.
        EXPECT_EQ(IsUsableDecimalSeparator(c.separator), c.kept == c.separator);
    }
}

// The same numbers with each separator: written with it, compacted with it, and read back
// from both forms of it and from the point.
TEST(FormatSettingsTest, NumberTextRoundTripsWithEverySeparator) {
    const struct {
        double value;
        const char* pointText;
        const char* compactText;  // to 4 digits
    } numbers[] = {
        {-2.5, "-2.5", "-2.5"},
        {0.000123456789012345, "0.000123456789012345", "0.0001235"},
        {1.5e-6, "1.5E-6", "1.5E-6"},
        {-1.23456789012346e-308, "-1.23456789012346E-308", "-1.235E-308"},
        {DBL_MAX, "1.79769313486232E308", "1.798E308"},
        {42.0, "42", "42"},
    };
    for (const std::string& separator : {std::string("."), std::string(","), kArabic, kFourBytes}) {
        SCOPED_TRACE(separator);
        const FormatSettings settings(separator);
        for (const auto& n : numbers) {
            SCOPED_TRACE(n.pointText);
            std::string expected = n.pointText;
            std::string compact = n.compactText;
            // The expected text comes from the point form by swapping its one point for the
            // separator's bytes: "-2.5" becomes "-2,5" with a comma. "42" has no point and must
            // come out the same with each separator.
            if (const auto point = expected.find('.'); point != std::string::npos) expected.replace(point, 1, separator);
            if (const auto point = compact.find('.'); point != std::string::npos) compact.replace(point, 1, separator);
            const std::string text = FormatNumber(n.value, settings);
            EXPECT_EQ(text, expected);
            EXPECT_EQ(CompactNumber(n.value, 4, settings), compact);
            // The largest doubles round to 15 digits past the range of a double.
            if (n.value == DBL_MAX) {
                EXPECT_EQ(ReadFloat(text, settings).fault, FloatReading::Fault::OutOfRange);
                // The compact text is skipped too, because 1.798E308 is also past the largest
                // double and would not read back.
                continue;
            }
            // Both sides are read from text instead of being compared with n.value, since rounding
            // has already dropped digits. The right side also shows that the point is accepted
            // whatever separator is set.
            EXPECT_EQ(TextToFloat(text, settings), TextToFloat(n.pointText, settings));
            EXPECT_EQ(TextToFloat(compact, settings), TextToFloat(n.compactText, settings));
        }
    }
}

// DBL_MAX to 2 digits is 1.8E308, which no finite double can hold, so this text cannot be had by
// rounding to a double and formatting that. The two-byte separator shows that the digits after it
// are placed by its real length.
TEST(FormatSettingsTest, CompactNumberPastTheLargestDoubleKeepsTheWholeSeparator) {
    EXPECT_EQ(CompactNumber(DBL_MAX, 2, FormatSettings(kArabic)), "1" + kArabic + "8E308");
}

TEST(FormatSettingsTest, LongestTextWithTheLongestSeparatorFitsTheBuffer) {
    // The 8 extra bytes give a small overrun a place to land inside the array, where the loop
    // below finds it.
    char buffer[kNumberTextCapacity + 8];
    std::memset(buffer, '#', sizeof buffer);
    char* end = FormatNumber(-1.23456789012346e-308, buffer, FormatSettings(kFourBytes));
    // The longest text is a sign, one digit, the 4-byte separator, 14 digits and "E-308", 25 bytes
    // together. This has to be an ASSERT, as the lines below rely on end lying inside the buffer.
    ASSERT_LE(end - buffer, static_cast<std::ptrdiff_t>(kNumberTextCapacity));
    EXPECT_EQ(std::string(buffer, end), "-1" + kFourBytes + "23456789012346E-308");
    // From the returned end on the filler must be intact, so the buffer form writes no terminating
    // zero and callers have to use the returned pointer.
    for (const char* p = end; p != buffer + sizeof buffer; ++p) ASSERT_EQ(*p, '#');
}

TEST(FormatSettingsTest, OnlyTheWholeSeparatorIsReadAsOne) {
    const FormatSettings arabic(kArabic);
    EXPECT_EQ(TextToFloat(" 0" + kArabic + "25 ", arabic), 0.25);
    EXPECT_EQ(TextToFloat("-1" + kArabic + "5e2", arabic), -150.0);
    EXPECT_EQ(TextToFloat(kArabic + "5", arabic), 0.5);
    EXPECT_EQ(TextToFloat("5" + kArabic, arabic), 5.0);
    EXPECT_EQ(TextToFloat("0.25", arabic), 0.25);
    // The literals are split after the byte because a hex escape takes in the hex digits that
    // follow it: "\xD925" would be one escape, not a byte and "25".
    const std::string wrong[] = {
        "0\xD9" "25",                // its first byte alone
        "0\xAB" "25",                // its last byte alone
        "0" + kArabic + "2.5",       // two separators
        "0" + kArabic + kArabic + "5",
        "0,25",                      // another locale's separator
        "1e" + kArabic + "5",        // none in the exponent
    };
    for (const std::string& text : wrong) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadFloat(text, arabic).fault, FloatReading::Fault::NotANumber);
        EXPECT_THROW(TextToFloat(text, arabic), core::EConvertError);
    }
}

}  // namespace
}  // namespace numbers
