#include "core/text/double_chars.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace numbers {
namespace {

std::uint64_t BitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double FromBits(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string Shortest(double value) {
    char text[64];
    return std::string(text, WriteShortest(value, text, text + sizeof text));
}

std::string Scientific(double value, int precision) {
    char text[64];
    return std::string(text, WriteScientific(value, precision, text, text + sizeof text));
}

// The outcome, and the value's bits (the sign of zero matters) when the outcome is Ok.
std::string Described(const DoubleParse& parse) {
    switch (parse.outcome) {
    case DoubleParse::Outcome::Ok:
        return "ok " + std::to_string(BitsOf(parse.value));
    case DoubleParse::Outcome::Overflow:
        return "overflow";
    case DoubleParse::Outcome::Invalid:
        break;
    }
    return "invalid";
}

// The standard library's texts and the C library's reading (correctly rounded in glibc, with
// ERANGE and infinity beyond the largest double), as references.
std::string StdShortest(double value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string StdScientific(double value, int precision) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision).ptr);
}

std::string StrtodParsed(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) return Described({0.0, DoubleParse::Outcome::Invalid});
    if (errno == ERANGE && std::isinf(value)) return Described({0.0, DoubleParse::Outcome::Overflow});
    return Described({value, DoubleParse::Outcome::Ok});
}

// "d.ddde+XX" with the exponent moved by shift.
std::string ShiftedExponent(const std::string& scientific, int shift) {
    const std::size_t e = scientific.find('e');
    return scientific.substr(0, e + 1) + std::to_string(std::stoi(scientific.substr(e + 1)) + shift);
}

// "d.ddde+XX" with more digits than a double holds, so that they decide the rounding.
std::string Lengthened(const std::string& scientific) {
    const std::size_t e = scientific.find('e');
    return scientific.substr(0, e) + "4999999999999999999" + scientific.substr(e);
}

// splitmix64 over raw bits: every kind of double, subnormals and NaN payloads included.
std::vector<double> GeneratedValues() {
    std::vector<double> values;
    std::uint64_t state = 42;
    for (int i = 0; i < 60000; ++i) {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        // One in eight a subnormal, which random bits almost never give.
        values.push_back(FromBits(i % 8 == 0 ? z & 0x800FFFFFFFFFFFFFULL : z));
    }
    // Powers of two and their neighbours: the gap below is half the gap above.
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, DBL_MAX)});
    }
    // Short decimals at every scale, where fixed and scientific notation take turns.
    for (int exponent = -30; exponent <= 30; ++exponent) {
        for (const double mantissa : {1.0, 1.2, 9.5, 12345.0, 1234567.0}) {
            values.push_back(mantissa * std::pow(10.0, exponent));
        }
    }
    return values;
}

TEST(DoubleCharsTest, WriteShortestKnownTexts) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {1e5, "1e+05"},
        {120000.0, "120000"},
        {123456.0, "123456"},
        {1e300, "1e+300"},
        {1e-4, "1e-04"},
        {0.001, "0.001"},
        {1.5e-7, "1.5e-07"},
        // As long in fixed as in scientific notation: fixed.
        {1200000.0, "1200000"},
        {0.00012, "0.00012"},
        {12000000.0, "1.2e+07"},
        {-0.0, "-0"},
        {0.0, "0"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
        {5e-324, "5e-324"},
        {-1e-310, "-1e-310"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {DBL_MIN, "2.2250738585072014e-308"},
        {9007199254740992.0, "9007199254740992"},
        // Beyond 2^53 a whole number in fixed notation has its exact digits, also where fixed
        // and scientific notation are as long (2^70).
        {1152921504606846976.0, "1152921504606846976"},
        {1180591620717411303424.0, "1180591620717411303424"},
        {1e23, "1e+23"},
        {1e22, "1e+22"},
        // Powers of two whose shortest digits lie above the correctly rounded ones.
        {std::ldexp(1.0, -1017), "7.120236347223045e-307"},
        {std::ldexp(1.0, -791), "7.678447687145631e-239"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Shortest(c.value), c.text);
    }
}

// Rounded to precision digits after the first as the exact value rounds, ties to even.
TEST(DoubleCharsTest, WriteScientificKnownTexts) {
    const struct {
        double value;
        int precision;
        const char* text;
    } cases[] = {
        {1.0, 0, "1e+00"},
        {-1.5, 2, "-1.50e+00"},
        // Halfway between two decimals: to the even one.
        {2.5, 0, "2e+00"},
        {3.5, 0, "4e+00"},
        {0.125, 1, "1.2e-01"},
        {0.375, 1, "3.8e-01"},
        {100000000000000.5, 14, "1.00000000000000e+14"},
        {100000000000001.5, 14, "1.00000000000002e+14"},
        {999999999999999.5, 14, "1.00000000000000e+15"},
        // Rounded up into the next power of ten.
        {9.5, 0, "1e+01"},
        {0.99999999999999989, 14, "1.00000000000000e+00"},
        {0.99999999999999989, 16, "9.9999999999999989e-01"},
        // Digits beyond the shortest ones: those of the exact value.
        {0.1, 16, "1.0000000000000001e-01"},
        {0.3, 16, "2.9999999999999999e-01"},
        {0.1, 20, "1.00000000000000005551e-01"},
        {1e23, 14, "1.00000000000000e+23"},
        {1e23, 16, "9.9999999999999992e+22"},
        {1e22, 0, "1e+22"},
        {DBL_MAX, 14, "1.79769313486232e+308"},
        {DBL_MIN, 14, "2.22507385850720e-308"},
        // Subnormals: the exact value, not the shortest digits padded.
        {5e-324, 14, "4.94065645841247e-324"},
        {5e-324, 0, "5e-324"},
        {-1e-310, 3, "-1.000e-310"},
        {0.0, 3, "0.000e+00"},
        {-0.0, 0, "-0e+00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Scientific(c.value, c.precision), c.text);
    }
}

TEST(DoubleCharsTest, ParseDoubleKnownValues) {
    using Outcome = DoubleParse::Outcome;
    const struct {
        const char* text;
        Outcome outcome;
        double value;
    } cases[] = {
        {"0", Outcome::Ok, 0.0},
        {"-0", Outcome::Ok, -0.0},
        {"0e999999", Outcome::Ok, 0.0},
        {"1.5", Outcome::Ok, 1.5},
        {"-12.5E-1", Outcome::Ok, -1.25},
        {"1.", Outcome::Ok, 1.0},
        {"-.5e1", Outcome::Ok, -5.0},
        {"1e22", Outcome::Ok, 1e22},
        {"1e23", Outcome::Ok, 1e23},
        {"1e400", Outcome::Overflow, 0.0},
        {"-1e400", Outcome::Overflow, 0.0},
        {"1.7976931348623157e308", Outcome::Ok, DBL_MAX},
        {"1.7976931348623158e308", Outcome::Ok, DBL_MAX},
        {"1.7976931348623159e308", Outcome::Overflow, 0.0},
        {"1e1000000000000000000000", Outcome::Overflow, 0.0},
        // Too small: the nearest double, with the sign.
        {"1e-400", Outcome::Ok, 0.0},
        {"-1e-400", Outcome::Ok, -0.0},
        {"-1e-1000000000000000000000", Outcome::Ok, -0.0},
        {"2.4703282292062327e-324", Outcome::Ok, 0.0},
        {"2.4703282292062328e-324", Outcome::Ok, 5e-324},
        {"4.9406564584124654e-324", Outcome::Ok, 5e-324},
        {"-3e-324", Outcome::Ok, -5e-324},
        {"1e-310", Outcome::Ok, 1e-310},
        {"2.2250738585072011e-308", Outcome::Ok, std::nextafter(DBL_MIN, 0.0)},
        {"2.2250738585072012e-308", Outcome::Ok, DBL_MIN},
        // Halfway between two doubles goes to the even one; any digit beyond decides.
        {"9007199254740993", Outcome::Ok, 9007199254740992.0},
        {"9007199254740993.0000000000000000000001", Outcome::Ok, 9007199254740994.0},
        {"9007199254740995", Outcome::Ok, 9007199254740996.0},
        {"0.1000000000000000055511151231257827021181583404541015625", Outcome::Ok, 0.1},
        {"", Outcome::Invalid, 0.0},
        {"-", Outcome::Invalid, 0.0},
        {".", Outcome::Invalid, 0.0},
        {"12abc", Outcome::Invalid, 0.0},
        {"1.5.", Outcome::Invalid, 0.0},
        {"1e", Outcome::Invalid, 0.0},
        {"1e+", Outcome::Invalid, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DoubleParse parse = ParseDouble(c.text);
        EXPECT_EQ(parse.outcome, c.outcome);
        if (c.outcome == Outcome::Ok) {
            EXPECT_EQ(BitsOf(parse.value), BitsOf(c.value));
        }
    }
}

TEST(DoubleCharsTest, ParseDoubleReadsLongDigitStrings) {
    const std::string zeros(400, '0');
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"0." + zeros + "1e401", 1.0},
        {"1" + zeros + "e-400", 1.0},
        {"0.3" + std::string(200, '3'), 1.0 / 3.0},
        {"1" + std::string(300, '0'), 1e300},
        // Exactly halfway between 1 and the next double up, then a digit beyond the 800th.
        {"1.00000000000000011102230246251565404236316680908203125", 1.0},
        {"1.00000000000000011102230246251565404236316680908203125" + std::string(800, '0') + "1",
         std::nextafter(1.0, 2.0)},
    };
    for (const auto& c : cases) {
        const DoubleParse parse = ParseDouble(c.text);
        EXPECT_EQ(parse.outcome, DoubleParse::Outcome::Ok);
        EXPECT_EQ(parse.value, c.value) << c.text.size();
    }
}

// Over many values against the standard library's texts and the C library's reading: texts
// written, and texts read back, lengthened and pushed out of range.
TEST(DoubleCharsTest, AgreesWithTheStandardLibrary) {
    int compared = 0;
    for (const double value : GeneratedValues()) {
        const std::string shortest = StdShortest(value);
        ASSERT_EQ(Shortest(value), shortest) << std::hex << BitsOf(value);
        if (!std::isfinite(value)) continue;
        for (const int precision : {0, 1, 2, 5, 9, 13, 14, 15, 16, 20}) {
            const std::string scientific = StdScientific(value, precision);
            ASSERT_EQ(Scientific(value, precision), scientific) << std::hex << BitsOf(value);
            ASSERT_EQ(Described(ParseDouble(scientific)), StrtodParsed(scientific)) << scientific;
        }
        const std::string precise = StdScientific(value, 16);
        for (const std::string& text : {shortest, ShiftedExponent(precise, 300), ShiftedExponent(precise, -300),
                                        ShiftedExponent(precise, -20), Lengthened(precise)}) {
            ASSERT_EQ(Described(ParseDouble(text)), StrtodParsed(text)) << text;
        }
        ++compared;
    }
    EXPECT_GT(compared, 55000);
}

// The program takes LC_NUMERIC from the environment; number text keeps its decimal point.
TEST(DoubleCharsTest, IgnoresTheLocaleDecimalPoint) {
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool found = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "ps_AF.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            found = true;
            break;
        }
    }
    if (!found) GTEST_SKIP() << "no locale with a decimal comma installed";
    const std::string scientific = Scientific(1.5, 3);
    const std::string wholeScientific = Scientific(1.5, 16);
    const std::string shortest = Shortest(1.5e-7);
    const std::string wholeNumber = Shortest(1152921504606846976.0);
    const DoubleParse parse = ParseDouble("12.75");
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(scientific, "1.500e+00");
    EXPECT_EQ(wholeScientific, "1.5000000000000000e+00");
    EXPECT_EQ(shortest, "1.5e-07");
    EXPECT_EQ(wholeNumber, "1152921504606846976");
    EXPECT_EQ(parse.outcome, DoubleParse::Outcome::Ok);
    EXPECT_EQ(parse.value, 12.75);
}

}  // namespace
}  // namespace numbers
