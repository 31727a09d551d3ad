// number_table: prints the number text of a fixed, large set of doubles and the values read back
// from text, one case per line. Two builds of the core that write the same table convert
// numbers alike: the desktop one with std::to_chars/from_chars and the WebAssembly one with the
// C library.
//
// Lines:
//   v BITS rt=ROUNDTRIP f=FORMAT a=FORMAT_U066B rt>READ f>READ a>READ i=INT
//   c BITS COMPACT_1|COMPACT_2|...|COMPACT_17
//   t "TEXT" i=INT f>READ a>READ
// where BITS is the double's bit pattern in hexadecimal, READ is "ok:BITS", "range" or "nan"
// (ReadFloat), and INT is TextToIntDef with -7 for text that is no integer.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/double_chars.h"
#include "core/text/format_settings.h"
#include "core/text/number_text.h"
#include "core/text/text_conversion.h"

namespace {

constexpr int kRandomBitPatterns = 120000;
constexpr int kRandomShortDecimals = 30000;
constexpr int kRandomLongTexts = 20000;
constexpr int kNeighbours = 40;    // on each side of 1E15, 1E-4 and 1E-5
constexpr int kCompactEvery = 4;  // values that get a line of CompactNumber

const numbers::FormatSettings kPoint;
const numbers::FormatSettings kArabic(std::string_view("\xD9\xAB"));  // U+066B

// splitmix64: the same sequence with every standard library.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. bound-1; the small bias does not matter here.
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }

private:
    std::uint64_t state_;
};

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

std::string Hex(std::uint64_t bits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, bits >>= 4) text[static_cast<std::size_t>(i)] = kDigits[bits & 0xF];
    return text;
}

std::string Reading(std::string_view text, const numbers::FormatSettings& settings) {
    const numbers::FloatReading reading = numbers::ReadFloat(text, settings);
    switch (reading.fault) {
    case numbers::FloatReading::Fault::None:
        return "ok:" + Hex(BitsOf(reading.value));
    case numbers::FloatReading::Fault::OutOfRange:
        return "range";
    case numbers::FloatReading::Fault::NotANumber:
        break;
    }
    return "nan";
}

// Control characters escaped so that every case stays on one line.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\t') {
            quoted += "\\t";
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

void PrintLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

void PrintValue(double value, bool withCompact) {
    const std::string roundTrip = numbers::RoundTripText(value);
    const std::string point = numbers::FormatNumber(value, kPoint);
    const std::string arabic = numbers::FormatNumber(value, kArabic);
    const std::string bits = Hex(BitsOf(value));
    PrintLine("v " + bits + " rt=" + roundTrip + " f=" + point + " a=" + arabic + " rt>" +
              Reading(roundTrip, kPoint) + " f>" + Reading(point, kPoint) + " a>" + Reading(arabic, kArabic) +
              " i=" + std::to_string(numbers::TextToIntDef(point, -7)));
    if (!withCompact) return;
    std::string line = "c " + bits + ' ';
    for (int digits = 1; digits <= 17; ++digits) {
        if (digits > 1) line += '|';
        line += numbers::CompactNumber(value, digits, kPoint);
    }
    PrintLine(line);
}

void PrintText(std::string_view text) {
    PrintLine("t " + Quoted(text) + " i=" + std::to_string(numbers::TextToIntDef(text, -7)) + " f>" +
              Reading(text, kPoint) + " a>" + Reading(text, kArabic));
}

// The given value and its neighbours, count on each side.
void AddNeighbours(std::vector<double>& values, double centre, int count) {
    values.push_back(centre);
    double below = centre;
    double above = centre;
    for (int i = 0; i < count; ++i) {
        below = std::nextafter(below, -std::numeric_limits<double>::infinity());
        above = std::nextafter(above, std::numeric_limits<double>::infinity());
        values.push_back(below);
        values.push_back(above);
    }
}

double Parsed(const std::string& text) { return numbers::ParseDouble(text).value; }

std::vector<double> Values(Generator& generator) {
    using Limits = std::numeric_limits<double>;
    std::vector<double> values = {
        0.0, -0.0, Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN(), -Limits::quiet_NaN(),
        FromBits(0x7FF0000000000001ULL), FromBits(0xFFF8000000000001ULL), FromBits(0x7FFFFFFFFFFFFFFFULL),
        Limits::max(), -Limits::max(), Limits::min(), -Limits::min(), Limits::denorm_min(), -Limits::denorm_min(),
        std::nextafter(Limits::min(), 0.0), std::nextafter(Limits::max(), 0.0), 999999999999999.5,
        999999999999999.9, 99999999999999.99, 9.999999999999996e-5, 0.99999999999999999, 0.1, 0.2, 0.3,
        0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 123456789012345.0, 1234567890123456.0, 2147483647.0, 2147483648.0,
        -2147483648.0, -2147483649.0, 9007199254740992.0, 9007199254740993.0, 18446744073709551616.0,
        9223372036854775808.0, 1e21, 1e22, 1e23, 5e-324, 1.7976931348623157e308};

    for (const double centre : {1e15, 1e-4, 1e-5, 1e14, 1e16, 1e-3, 1e21, 1e22}) {
        AddNeighbours(values, centre, kNeighbours);
        AddNeighbours(values, -centre, 2);
    }
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        AddNeighbours(values, std::ldexp(1.0, exponent), 1);
    }
    for (int exponent = -323; exponent <= 308; ++exponent) {
        AddNeighbours(values, Parsed("1e" + std::to_string(exponent)), 2);
        values.push_back(Parsed("5e" + std::to_string(exponent)));
        values.push_back(Parsed("9.99999999999999e" + std::to_string(exponent)));
        values.push_back(Parsed("9.999999999999995e" + std::to_string(exponent)));
    }
    for (int i = -2000; i <= 2000; ++i) values.push_back(i / 10.0);
    // Few decimal digits at every scale: where fixed and scientific notation take turns.
    for (int i = 0; i < kRandomShortDecimals; ++i) {
        const int digits = 1 + generator.Below(7);
        std::string text = generator.Below(2) == 0 ? "" : "-";
        for (int d = 0; d < digits; ++d) {
            text += static_cast<char>('0' + (d == 0 ? 1 + generator.Below(9) : generator.Below(10)));
        }
        text += 'e' + std::to_string(generator.Below(80) - 40);
        values.push_back(Parsed(text));
    }
    // Every kind of bit pattern, subnormals and NaN payloads included.
    for (int i = 0; i < kRandomBitPatterns; ++i) {
        const std::uint64_t bits = generator.Next();
        // One in eight a subnormal or a NaN/infinity, which are rare among random bits.
        switch (i % 16) {
        case 0:
            values.push_back(FromBits(bits & 0x800FFFFFFFFFFFFFULL));
            break;
        case 1:
            values.push_back(FromBits(bits | 0x7FF0000000000000ULL));
            break;
        default:
            values.push_back(FromBits(bits));
        }
    }
    return values;
}

std::vector<std::string> Texts(Generator& generator) {
    std::vector<std::string> texts = {
        "0", "-0", "+0", "0.0", "-0.0", "", " ", ".", "-", "+", "1.", ".5", "-.5", "1e", "1e+", "e5", "1e5",
        "1E5", "1e+5", "1e-5", "1,5", "1\xD9\xAB" "5", "1\xD9\xAB" "5\xD9\xAB", "1.5\xD9\xAB" "5", " 7 ", "\t-3\t",
        " 7 8 ", "abc", "12abc", "--1", "+-1", "0x10", "0x1p3", "inf", "-inf", "nan", "INF", "NAN", "1e400",
        "-1e400", "1e-400", "-1e-400", "2.4703282292062328e-324", "2.4703282292062327e-324",
        "-2.4703282292062328e-324", "4.9406564584124654e-324", "2.2250738585072011e-308",
        "2.2250738585072014e-308", "1.7976931348623157e308", "1.7976931348623158e308",
        "1.7976931348623159e308", "-1.7976931348623159e308", "9007199254740993", "9007199254740993.0000000001",
        "9007199254740995", "-9007199254740993", "1e1000000000000000000000", "1e-1000000000000000000000",
        "0e999999", "0.000e-999999", "2147483647", "2147483648", "-2147483648", "-2147483649", "+2147483647",
        "00000000000000000002147483647", "1e15", "1E15", "999999999999999.5", "0.0001", "1E-5"};

    // Long digit strings: more digits than a double holds, far beyond its range, or both.
    texts.push_back("1" + std::string(400, '0'));
    texts.push_back("0." + std::string(400, '0') + "1");
    texts.push_back("0." + std::string(320, '0') + "247032822920623272088284396434110686182529901307162382");
    std::string digits;
    for (int i = 0; i < 800; ++i) digits += static_cast<char>('0' + (i * 7 + 3) % 10);
    texts.push_back(digits);
    texts.push_back("0." + digits + "e-20");
    texts.push_back(digits.substr(0, 30) + "." + digits.substr(30, 300) + "e-330");

    for (int i = 0; i < kRandomLongTexts; ++i) {
        std::string text = generator.Below(2) == 0 ? "" : "-";
        const int count = 1 + generator.Below(40);
        const int point = generator.Below(count + 1);
        for (int d = 0; d < count; ++d) {
            if (d == point && d > 0) text += '.';
            text += static_cast<char>('0' + generator.Below(10));
        }
        if (generator.Below(4) != 0) text += 'e' + std::to_string(generator.Below(700) - 350);
        texts.push_back(text);
    }
    return texts;
}

}  // namespace

int main() {
    Generator generator(20240229);
    const std::vector<double> values = Values(generator);
    for (std::size_t i = 0; i < values.size(); ++i) PrintValue(values[i], i % kCompactEvery == 0);
    for (const std::string& text : Texts(generator)) PrintText(text);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
