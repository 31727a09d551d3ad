#include "core/text/double_chars.h"

#include <dragonbox/dragonbox.h>
#include <fast_float.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

namespace numbers {

namespace {

constexpr int kMaxShortestDigits = 17;  // enough for any double to read back
// Up to this many significant digits the shortest digits decide the correctly rounded ones.
constexpr int kMaxDigitsFromShortest = 15;
constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53

constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL};

// The significant digits of a decimal as one number: significand has count digits, the first
// of which has the decimal exponent exponent.
struct DecimalNumber {
    std::uint64_t significand;
    int count;
    int exponent;
};

// Digits of number (1 .. 10^17 - 1): log10(2) is about 1233 / 4096.
int DigitCount(std::uint64_t number) {
    const int atMost = static_cast<int>((std::bit_width(number) * 1233) >> 12);
    return atMost + (number >= kPowersOfTen[atMost] ? 1 : 0);
}

DecimalNumber ShortestNumber(double magnitude) {
    const auto shortest = jkj::dragonbox::to_decimal(magnitude, jkj::dragonbox::policy::sign::ignore);
    const int count = DigitCount(shortest.significand);
    return {shortest.significand, count, shortest.exponent + count - 1};
}

char* CopyLiteral(char* out, const char* text) {
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

char* CopyDigits(char* out, const char* digits, int count) {
    std::memcpy(out, digits, static_cast<std::size_t>(count));
    return out + count;
}

// "e+05", "e-324": the sign always, at least two digits.
char* WriteExponent(char* out, int exponent) {
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) *out++ = '0';
    return std::to_chars(out, out + 3, magnitude).ptr;
}

// "d.ddde+XX" from count digits.
char* WriteScientificDigits(char* out, const char* digits, int count, int exponent) {
    *out++ = digits[0];
    if (count > 1) {
        *out++ = '.';
        out = CopyDigits(out, digits + 1, count - 1);
    }
    return WriteExponent(out, exponent);
}

// The digits of magnitude (a normal double) correctly rounded to count significant digits
// (count <= 15), from its shortest digits s; none when s does not decide the rounding.
//
// s lies within half a unit in the last place of magnitude, which is below 2^-53 of it, while
// decimals of 15 digits lie more than 8 such units apart: when s has no more than count digits,
// no other decimal of count digits comes as close, and s is the rounding. When s has more, the
// midpoint m between the two decimals of count digits around s decides. Every decimal that reads
// back to magnitude lies on magnitude's side of m unless m reads back to it too; m has
// count + 1 digits, so that happens only when s has as many, and then s, the closest to
// magnitude of those, still lies on its side, unless s is m itself.
std::optional<DecimalNumber> RoundedFromShortest(double magnitude, int count) {
    const DecimalNumber shortest = ShortestNumber(magnitude);
    if (shortest.count <= count) {
        return DecimalNumber{shortest.significand * kPowersOfTen[count - shortest.count], count, shortest.exponent};
    }
    const int cut = shortest.count - count;
    std::uint64_t kept = shortest.significand / kPowersOfTen[cut];
    const std::uint64_t tail = shortest.significand % kPowersOfTen[cut];
    const std::uint64_t half = 5 * kPowersOfTen[cut - 1];
    if (tail == half) return std::nullopt;
    int exponent = shortest.exponent;
    if (tail > half && ++kept == kPowersOfTen[count]) {  // 9.99 -> 10.0
        kept = kPowersOfTen[count - 1];
        ++exponent;
    }
    return DecimalNumber{kept, count, exponent};
}

// The correctly rounded digits from the standard library where it has the floating point
// std::to_chars, else from the C library, whose snprintf rounds correctly (glibc, musl) and,
// in musl, always writes a decimal point.
char* LibraryScientific(double value, int precision, char* first, char* last) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, std::chars_format::scientific, precision).ptr;
#else
    const int length = std::snprintf(first, static_cast<std::size_t>(last - first), "%.*e", precision, value);
    return first + length;
#endif
}

}  // namespace

char* WriteScientific(double value, int precision, char* first, char* last) {
    const double magnitude = std::fabs(value);
    if (precision < 0 || precision >= kMaxDigitsFromShortest || !(magnitude >= DBL_MIN && magnitude <= DBL_MAX)) {
        return LibraryScientific(value, precision, first, last);
    }
    const std::optional<DecimalNumber> rounded = RoundedFromShortest(magnitude, precision + 1);
    if (!rounded) return LibraryScientific(value, precision, first, last);
    char digits[kMaxShortestDigits + 3];
    std::to_chars(digits, digits + sizeof digits, rounded->significand);
    char* out = first;
    if (value < 0) *out++ = '-';
    return WriteScientificDigits(out, digits, rounded->count, rounded->exponent);
}

char* WriteShortest(double value, char* first, char* last) {
    char* out = first;
    if (std::isnan(value)) return CopyLiteral(out, std::signbit(value) ? "-nan" : "nan");
    if (std::signbit(value)) *out++ = '-';
    const double magnitude = std::fabs(value);
    if (std::isinf(magnitude)) return CopyLiteral(out, "inf");
    if (magnitude == 0) return CopyLiteral(out, "0");

    const DecimalNumber decimal = ShortestNumber(magnitude);
    char digits[kMaxShortestDigits + 3];
    std::to_chars(digits, digits + sizeof digits, decimal.significand);
    const int count = decimal.count;
    const int exponent = decimal.exponent;
    const int scientificLength = count + (count > 1 ? 1 : 0) + (std::abs(exponent) >= 100 ? 5 : 4);
    int fixedLength = 0;
    if (exponent < 0) {
        fixedLength = count + 1 - exponent;  // "0.000ddd"
    } else {
        fixedLength = exponent + 1 >= count ? exponent + 1 : count + 1;
    }

    if (fixedLength > scientificLength) return WriteScientificDigits(out, digits, count, exponent);
    if (exponent < 0) {
        out = CopyLiteral(out, "0.");
        for (int i = -1; i > exponent; --i) *out++ = '0';
        return CopyDigits(out, digits, count);
    }
    if (exponent + 1 >= count) {
        if (magnitude < kLargestExactWhole) {
            out = CopyDigits(out, digits, count);
            std::memset(out, '0', static_cast<std::size_t>(exponent + 1 - count));
            return out + (exponent + 1 - count);
        }
        // A whole number: its exact digits, as printf writes it in fixed notation. They differ
        // from the shortest digits padded with zeros beyond 2^53 (2^60 is 1152921504606846976,
        // not 1152921504606847000).
        const int length = std::snprintf(out, static_cast<std::size_t>(last - out), "%.0f", magnitude);
        return out + length;
    }
    const int integerDigits = exponent + 1;
    out = CopyDigits(out, digits, integerDigits);
    *out++ = '.';
    return CopyDigits(out, digits + integerDigits, count - integerDigits);
}

DoubleParse ParseDouble(std::string_view text) {
    if (text.empty()) return {0.0, DoubleParse::Outcome::Invalid};
    const char* end = text.data() + text.size();
    double value = 0;
    const fast_float::from_chars_result result = fast_float::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return {0.0, DoubleParse::Outcome::Invalid};
    if (std::isinf(value)) return {0.0, DoubleParse::Outcome::Overflow};
    return {value, DoubleParse::Outcome::Ok};
}

}  // namespace numbers
