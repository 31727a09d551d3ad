#include "core/text/double_chars.h"

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// snprintf and strtod round correctly (glibc, musl), so rounded digits and read-back values are
// the same as those of std::to_chars and std::from_chars. Both follow LC_NUMERIC, which the
// program sets from the environment: the locale's decimal point is replaced both ways.

namespace numbers::c_chars {

namespace {

constexpr int kMaxDigits = 17;  // enough for any double to read back

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char* CopyLiteral(char* out, const char* text) {
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

// Copies snprintf's "%e" text, with '.' for the locale's decimal point.
char* CopyWithPoint(const char* text, char* out) {
    if (*text == '-') *out++ = *text++;
    if (IsDigit(*text)) {
        *out++ = *text++;
        if (*text != '\0' && *text != 'e') {
            *out++ = '.';
            while (*text != '\0' && !IsDigit(*text)) ++text;
        }
    }
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

// Significant decimal digits and the decimal exponent of the first one.
struct Decimal {
    char digits[kMaxDigits];
    int count;
    int exponent;
};

// magnitude (finite, > 0) correctly rounded to count digits.
Decimal Rounded(double magnitude, int count) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", count - 1, magnitude);
    Decimal decimal{};
    const char* p = text;
    while (*p != 'e') {
        if (IsDigit(*p)) decimal.digits[decimal.count++] = *p;
        ++p;
    }
    decimal.exponent = std::atoi(p + 1);
    return decimal;
}

// The next decimal up with as many digits: 1.99 -> 2.00, 9.99 -> 10.0.
Decimal NextUp(Decimal decimal) {
    int i = decimal.count - 1;
    while (i >= 0 && decimal.digits[i] == '9') decimal.digits[i--] = '0';
    if (i >= 0) {
        ++decimal.digits[i];
    } else {
        decimal.digits[0] = '1';
        ++decimal.exponent;
    }
    return decimal;
}

// Whether the digits read back to magnitude. Written as an integer and an exponent, which has
// no decimal point and so no locale.
bool ReadsBack(const Decimal& decimal, double magnitude) {
    char text[64];
    std::memcpy(text, decimal.digits, static_cast<std::size_t>(decimal.count));
    std::snprintf(text + decimal.count, sizeof text - static_cast<std::size_t>(decimal.count), "e%d",
                  decimal.exponent - decimal.count + 1);
    return std::strtod(text, nullptr) == magnitude;
}

// The shortest digits that read back to magnitude (finite, > 0), the closest of them to it.
//
// Normal doubles lie more than 40 times closer together than decimals of 15 digits, so of those
// (and so of all shorter ones) only the correctly rounded one can read back, and its trailing
// zeros give the shortest. With 16 and 17 digits the closest may miss: below a power of two the
// neighbour beneath is nearer than the one above, so digits that round down may miss it while
// those one step up still read back. Subnormals lie further apart and are tried length by length.
Decimal Shortest(double magnitude) {
    int count = 1;
    if (magnitude >= DBL_MIN) {
        Decimal rounded = Rounded(magnitude, 15);
        if (ReadsBack(rounded, magnitude)) {
            while (rounded.count > 1 && rounded.digits[rounded.count - 1] == '0') --rounded.count;
            return rounded;
        }
        count = 16;
    }
    for (; count < kMaxDigits; ++count) {
        const Decimal closest = Rounded(magnitude, count);
        if (ReadsBack(closest, magnitude)) return closest;
        const Decimal above = NextUp(closest);
        if (ReadsBack(above, magnitude)) return above;
    }
    return Rounded(magnitude, kMaxDigits);
}

int ExponentDigits(int exponent) { return std::abs(exponent) >= 100 ? 3 : 2; }

}  // namespace

char* WriteScientific(double value, int precision, char* first, char* /*last*/) {
    char shortText[64];
    std::string longText;
    const char* text = shortText;
    const int length = std::snprintf(shortText, sizeof shortText, "%.*e", precision, value);
    if (length >= static_cast<int>(sizeof shortText)) {
        longText.resize(static_cast<std::size_t>(length) + 1);
        std::snprintf(longText.data(), longText.size(), "%.*e", precision, value);
        text = longText.data();
    }
    return CopyWithPoint(text, first);
}

char* WriteShortest(double value, char* first, char* /*last*/) {
    char* out = first;
    if (std::isnan(value)) return CopyLiteral(out, std::signbit(value) ? "-nan" : "nan");
    if (std::signbit(value)) *out++ = '-';
    const double magnitude = std::fabs(value);
    if (std::isinf(magnitude)) return CopyLiteral(out, "inf");
    if (magnitude == 0) return CopyLiteral(out, "0");

    const Decimal decimal = Shortest(magnitude);
    const int count = decimal.count;
    const int exponent = decimal.exponent;
    const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + ExponentDigits(exponent);
    int fixedLength = 0;
    if (exponent < 0) {
        fixedLength = count + 1 - exponent;  // "0.000ddd"
    } else {
        fixedLength = exponent + 1 >= count ? exponent + 1 : count + 1;
    }

    if (fixedLength > scientificLength) {
        *out++ = decimal.digits[0];
        if (count > 1) {
            *out++ = '.';
            std::memcpy(out, decimal.digits + 1, static_cast<std::size_t>(count - 1));
            out += count - 1;
        }
        char text[16];
        std::snprintf(text, sizeof text, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return CopyLiteral(out, text);
    }
    if (exponent < 0) {
        out = CopyLiteral(out, "0.");
        for (int i = -1; i > exponent; --i) *out++ = '0';
        std::memcpy(out, decimal.digits, static_cast<std::size_t>(count));
        return out + count;
    }
    if (exponent + 1 >= count) {
        // A whole number: its exact digits, as printf writes it in fixed notation. They differ
        // from the shortest digits padded with zeros beyond 2^53 (2^60 is 1152921504606846976,
        // not 1152921504606847000).
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", magnitude);
        return CopyLiteral(out, text);
    }
    const int integerDigits = exponent + 1;
    std::memcpy(out, decimal.digits, static_cast<std::size_t>(integerDigits));
    out += integerDigits;
    *out++ = '.';
    std::memcpy(out, decimal.digits + integerDigits, static_cast<std::size_t>(count - integerDigits));
    return out + (count - integerDigits);
}

DoubleParse ParseDouble(std::string_view text) {
    if (text.empty()) return {0.0, DoubleParse::Outcome::Invalid};
    const std::lconv* conventions = std::localeconv();
    const std::string_view point =
        conventions != nullptr && conventions->decimal_point != nullptr && *conventions->decimal_point != '\0'
            ? std::string_view(conventions->decimal_point)
            : std::string_view(".");

    // strtod needs terminated text.
    char shortText[64];
    std::string longText;
    char* copy = shortText;
    const std::size_t capacity = text.size() * point.size() + 1;
    if (capacity > sizeof shortText) {
        longText.resize(capacity);
        copy = longText.data();
    }
    std::size_t length = 0;
    for (const char c : text) {
        if (c == '.') {
            std::memcpy(copy + length, point.data(), point.size());
            length += point.size();
        } else {
            copy[length++] = c;
        }
    }
    copy[length] = '\0';

    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy, &end);
    if (end != copy + length) return {0.0, DoubleParse::Outcome::Invalid};
    // Underflow sets ERANGE too, with the nearest double, zero or subnormal.
    if (errno == ERANGE && std::isinf(value)) return {0.0, DoubleParse::Outcome::Overflow};
    return {value, DoubleParse::Outcome::Ok};
}

}  // namespace numbers::c_chars
