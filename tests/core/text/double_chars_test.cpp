#include "core/text/double_chars.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace numbers {
namespace {

// The two implementations, called alike.
struct Implementation {
    const char* name;
    char* (*writeScientific)(double, int, char*, char*);
    char* (*writeShortest)(double, char*, char*);
    DoubleParse (*parseDouble)(std::string_view);
};

const Implementation kImplementations[] = {
    {"std", std_chars::WriteScientific, std_chars::WriteShortest, std_chars::ParseDouble},
    {"c", c_chars::WriteScientific, c_chars::WriteShortest, c_chars::ParseDouble},
};
const Implementation& kStd = kImplementations[0];
const Implementation& kC = kImplementations[1];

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

std::string Shortest(const Implementation& implementation, double value) {
    char text[64];
    return std::string(text, implementation.writeShortest(value, text, text + sizeof text));
}

std::string Scientific(const Implementation& implementation, double value, int precision) {
    char text[64];
    return std::string(text, implementation.writeScientific(value, precision, text, text + sizeof text));
}

// The outcome, and the value's bits (the sign of zero matters) when the outcome is Ok.
std::string Parsed(const Implementation& implementation, std::string_view text) {
    const DoubleParse parse = implementation.parseDouble(text);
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
        {-0.0, "-0"},
        {0.0, "0"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
        {5e-324, "5e-324"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {DBL_MIN, "2.2250738585072014e-308"},
        {9007199254740992.0, "9007199254740992"},
        // Beyond 2^53 a whole number in fixed notation has its exact digits.
        {1152921504606846976.0, "1152921504606846976"},
        {1e23, "1e+23"},
        // Powers of two whose shortest digits lie above the correctly rounded ones.
        {std::ldexp(1.0, -1017), "7.120236347223045e-307"},
        {std::ldexp(1.0, -791), "7.678447687145631e-239"},
    };
    for (const Implementation& implementation : kImplementations) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(implementation.name) + " " + c.text);
            EXPECT_EQ(Shortest(implementation, c.value), c.text);
        }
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
        {"1e400", Outcome::Overflow, 0.0},
        {"-1e400", Outcome::Overflow, 0.0},
        {"1.7976931348623157e308", Outcome::Ok, DBL_MAX},
        {"1.7976931348623159e308", Outcome::Overflow, 0.0},
        {"1e1000000000000000000000", Outcome::Overflow, 0.0},
        // Too small: the nearest double, with the sign.
        {"1e-400", Outcome::Ok, 0.0},
        {"-1e-400", Outcome::Ok, -0.0},
        {"-1e-1000000000000000000000", Outcome::Ok, -0.0},
        {"2.4703282292062327e-324", Outcome::Ok, 0.0},
        {"2.4703282292062328e-324", Outcome::Ok, 5e-324},
        {"-3e-324", Outcome::Ok, -5e-324},
        {"1e-310", Outcome::Ok, 1e-310},
        // Halfway between two doubles goes to the even one; any digit beyond decides.
        {"9007199254740993", Outcome::Ok, 9007199254740992.0},
        {"9007199254740993.0000000000000000000001", Outcome::Ok, 9007199254740994.0},
        {"9007199254740995", Outcome::Ok, 9007199254740996.0},
        {"0.1000000000000000055511151231257827021181583404541015625", Outcome::Ok, 0.1},
        {"", Outcome::Invalid, 0.0},
        {"-", Outcome::Invalid, 0.0},
        {"12abc", Outcome::Invalid, 0.0},
        {"1.5.", Outcome::Invalid, 0.0},
        {"1e", Outcome::Invalid, 0.0},
    };
    for (const Implementation& implementation : kImplementations) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(implementation.name) + " " + c.text);
            const DoubleParse parse = implementation.parseDouble(c.text);
            EXPECT_EQ(parse.outcome, c.outcome);
            if (c.outcome == Outcome::Ok) {
                EXPECT_EQ(BitsOf(parse.value), BitsOf(c.value));
            }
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
    };
    for (const Implementation& implementation : kImplementations) {
        for (const auto& c : cases) {
            SCOPED_TRACE(implementation.name);
            const DoubleParse parse = implementation.parseDouble(c.text);
            EXPECT_EQ(parse.outcome, DoubleParse::Outcome::Ok);
            EXPECT_EQ(parse.value, c.value);
        }
    }
}

// The C library form against the standard one over many values: texts written, and texts read
// back, lengthened and pushed out of range.
TEST(DoubleCharsTest, CLibraryFormAgreesWithStandardForm) {
    int compared = 0;
    for (const double value : GeneratedValues()) {
        const std::string shortest = Shortest(kStd, value);
        ASSERT_EQ(Shortest(kC, value), shortest) << std::hex << BitsOf(value);
        if (!std::isfinite(value)) continue;
        for (const int precision : {0, 1, 5, 14, 16, 20}) {
            const std::string scientific = Scientific(kStd, value, precision);
            ASSERT_EQ(Scientific(kC, value, precision), scientific) << std::hex << BitsOf(value);
            ASSERT_EQ(Parsed(kC, scientific), Parsed(kStd, scientific)) << scientific;
        }
        const std::string precise = Scientific(kStd, value, 16);
        for (const std::string& text : {shortest, ShiftedExponent(precise, 300), ShiftedExponent(precise, -300),
                                        ShiftedExponent(precise, -20), Lengthened(precise)}) {
            ASSERT_EQ(Parsed(kC, text), Parsed(kStd, text)) << text;
        }
        ++compared;
    }
    EXPECT_GT(compared, 55000);
}

// The program takes LC_NUMERIC from the environment, and snprintf and strtod follow it.
TEST(DoubleCharsTest, CLibraryFormIgnoresTheLocaleDecimalPoint) {
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool found = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "ps_AF.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            found = true;
            break;
        }
    }
    if (!found) GTEST_SKIP() << "no locale with a decimal comma installed";
    char text[64];
    const std::string scientific(text, kC.writeScientific(1.5, 3, text, text + sizeof text));
    const std::string shortest(text, kC.writeShortest(1.5e-7, text, text + sizeof text));
    const DoubleParse parse = kC.parseDouble("12.75");
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(scientific, "1.500e+00");
    EXPECT_EQ(shortest, "1.5e-07");
    EXPECT_EQ(parse.outcome, DoubleParse::Outcome::Ok);
    EXPECT_EQ(parse.value, 12.75);
}

}  // namespace
}  // namespace numbers
